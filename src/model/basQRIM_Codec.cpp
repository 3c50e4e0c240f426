#include "model/basQRIM_Codec.h"

#include "foundation/basErrLog.h"
#include "platform/vbrt.h"

#include <QByteArray>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {

const QLatin1Char kQuote('"');
const QLatin1Char kBackslash('\\');
const QLatin1Char kComma(',');

// The 1-based position of c in s from index from, as the 16-bit position the
// field reader keeps: beyond 32767 it overflows; 0 when not found.
qsizetype FindPosition(const QString& s, QChar c, qsizetype from)
{
    const qsizetype i = s.indexOf(c, from);
    if (i < 0)
        return 0;
    if (i + 1 > 32767)
        vb::Raise(vb::ErrOverflow);
    return i + 1;
}

// The escape that Quote writes for the character at i ("\\\\", "\\q", "\\n"),
// empty when it is written as it is. A CR LF is one line break: i is moved
// onto its LF.
QLatin1String EscapeAt(const QString& s, qsizetype& i)
{
    const QChar c = s[i];
    if (c == kBackslash)
        return QLatin1String("\\\\");
    if (c == kQuote)
        return QLatin1String("\\q");
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
        if (c == QLatin1Char('\r') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
            ++i;
        return QLatin1String("\\n");
    }
    return QLatin1String();
}

// A field is taken only when it could be read back once written: its quoted
// form must end by character 32767, as the reader's positions are 16-bit.
void RequireReadableOnceWritten(const QString& sField)
{
    constexpr qsizetype kLast = 32767;
    qsizetype n = 2;   // the quotes
    for (qsizetype i = 0; n <= kLast && i < sField.size(); ++i) {
        const qsizetype escaped = EscapeAt(sField, i).size();
        n += escaped != 0 ? escaped : 1;
    }
    if (n > kLast)
        vb::Raise(vb::ErrOverflow);
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Text to double in the C locale whatever the process's locale: infinite
// when the value is beyond the range of a double.
double ParseNumber(const QString& sField)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const QByteArray bytes = sField.toLatin1();
    return strtod_l(bytes.constData(), nullptr, cLocale);
}

} // namespace

namespace basQRIM {

QString TrimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString Quote(const QString& s)
{
    return Trap(QStringLiteral("basQRIM!"), QStringLiteral("Quote"), ErrArgs(s), [&] {
        QString out;
        out.reserve(s.size() + 8);
        out += kQuote;
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QLatin1String escape = EscapeAt(s, i);
            if (escape.isEmpty())
                out += s[i];
            else
                out += escape;
        }
        out += kQuote;
        return out;
    });
}

QString GetNextField(QString& sLine)
{
    sLine = TrimBlanks(sLine);
    if (sLine.isEmpty())
        return QString();

    if (sLine[0] != kQuote) {
        const qsizetype comma = FindPosition(sLine, kComma, 0);
        QString result = comma == 0 ? sLine : TrimBlanks(sLine.left(comma - 1));
        RequireReadableOnceWritten(result);
        sLine = comma == 0 ? QString() : TrimBlanks(sLine.mid(comma));
        return result;
    }

    const qsizetype close = FindPosition(sLine, kQuote, 1);
    QString body;
    QString rest;
    if (close != 0) {
        body = sLine.mid(1, close - 2);
        rest = sLine.mid(close);
    } else {
        body = sLine.mid(1);
    }
    QString result = basCommon::InsertLineBreaks(body);
    RequireReadableOnceWritten(result);
    if (rest.isEmpty()) {
        sLine.clear();
    } else {
        const qsizetype comma = FindPosition(rest, kComma, 0);
        sLine = TrimBlanks(comma != 0 ? rest.mid(comma) : rest);
    }
    return result;
}

bool IsNumericField(const QString& sField)
{
    const qsizetype n = sField.size();
    qsizetype i = 0;
    if (i < n && (sField[i] == QLatin1Char('+') || sField[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && IsDigit(sField[i])) {
        ++i;
        ++digits;
    }
    if (i < n && sField[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && IsDigit(sField[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (sField[i] == QLatin1Char('E') || sField[i] == QLatin1Char('e'))) {
        ++i;
        if (i < n && (sField[i] == QLatin1Char('+') || sField[i] == QLatin1Char('-')))
            ++i;
        int expDigits = 0;
        while (i < n && IsDigit(sField[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

int16_t IntegerField(const QString& sField) { return vb::CInt(ParseNumber(sField)); }

float SingleField(const QString& sField)
{
    const double v = ParseNumber(sField);
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        vb::Raise(vb::ErrOverflow);
    return static_cast<float>(v);
}

QString NumberField(int32_t v) { return QString::number(v); }
QString NumberField(float v) { return vb::NumberText(v); }

} // namespace basQRIM

namespace basCommon {

QString InsertLineBreaks(const QString& s)
{
    return Trap(QStringLiteral("basCommon!"), QStringLiteral("InsertLineBreaks"), ErrArgs(s), [&] {
        if (!s.contains(kBackslash))
            return s;
        QString out;
        out.reserve(s.size());
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c != kBackslash || i + 1 >= s.size()) {
                out += c;
                continue;
            }
            const QChar d = s[i + 1];
            if (d == kBackslash) {
                out += kBackslash;
                ++i;
            } else if (d == QLatin1Char('n')) {
                out += vb::vbCrLf;
                ++i;
            } else if (d == QLatin1Char('q')) {
                out += kQuote;
                ++i;
            } else {
                out += c;  // the next character is taken as it is on the next turn
            }
        }
        return out;
    });
}

} // namespace basCommon
