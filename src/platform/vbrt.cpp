/*
 * Implements the run time's error object and its number/text conversions. DefaultDescription
 * supplies a text for each error number. Raise throws an Error with that number. CurrentAsError
 * turns whatever exception is being handled into an Error. CInt and CLng round to nearest before
 * checking their range. NumberText, FormatGrouped and IsNumeric convert between numbers and the
 * run time's texts.
 */
#include "platform/vbrt.h"

#include <QFileDevice>
#include <QRegularExpression>
#include <QLocale>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

namespace vb {

QString DefaultDescription(int32_t number)
{
    // Numbers not listed here, ErrAssertion among them, get the generic application-defined text.
    switch (number) {
    case ErrInvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrOverflow: return QStringLiteral("Overflow");
    case ErrOutOfMemory: return QStringLiteral("Out of memory");
    case ErrSubscript: return QStringLiteral("Subscript out of range");
    case ErrDivByZero: return QStringLiteral("Division by zero");
    case ErrTypeMismatch: return QStringLiteral("Type mismatch");
    case ErrBadFileName: return QStringLiteral("Bad file name or number");
    case ErrFileNotFound: return QStringLiteral("File not found");
    case ErrBadFileMode: return QStringLiteral("Bad file mode");
    case ErrFileAlreadyOpen: return QStringLiteral("File already open");
    case ErrDeviceIO: return QStringLiteral("Device I/O error");
    case ErrFileExists: return QStringLiteral("File already exists");
    case ErrDiskFull: return QStringLiteral("Disk full");
    case ErrInputPastEnd: return QStringLiteral("Input past end of file");
    case ErrDeviceUnavailable: return QStringLiteral("Device unavailable");
    case ErrPermissionDenied: return QStringLiteral("Permission denied");
    case ErrPathFileAccess: return QStringLiteral("Path/File access error");
    case ErrPathNotFound: return QStringLiteral("Path not found");
    case ErrInvalidPicture: return QStringLiteral("Invalid picture");
    case ErrDialogCancel: return QStringLiteral("Cancel was selected.");
    case ErrPathFormat: return QStringLiteral("Path has illegal format");
    case ErrColorText: return QStringLiteral("Illegal value for Color");
    case ErrUnexpectedValue: return QStringLiteral("Internal variable not within expected range");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

// m_what is built once from the description, so the pointer what() returns stays valid as long as
// the Error lives.
Error::Error(int32_t number, QString description)
    : m_number(number), m_description(std::move(description)), m_what(m_description.toStdString())
{
}

Error::Error(int32_t number) : Error(number, DefaultDescription(number)) {}

void Raise(int32_t number, const QString& description)
{
    // An empty description means the number's default text.
    throw Error(number, description.isEmpty() ? DefaultDescription(number) : description);
}

Error CurrentAsError()
{
    try {
        // Rethrows the exception being handled; with none active, a bare throw calls
        // std::terminate, so this only works inside a catch block.
        throw;
    } catch (const Error& e) {
        // Error must be caught first, and the standard types before std::exception, since each
        // derives from it; an exception not derived from std::exception passes straight through.
        return e;
    } catch (const std::bad_alloc&) {
        return Error(ErrOutOfMemory);
    } catch (const std::out_of_range&) {
        return Error(ErrSubscript);
    } catch (const std::overflow_error&) {
        return Error(ErrOverflow);
    } catch (const std::exception& e) {
        // Any other standard exception keeps its own text under Device I/O error.
        return Error(ErrDeviceIO, QString::fromLocal8Bit(e.what()));
    }
}

double Nearest(double v) { return std::nearbyint(v); }
double RoundDown(double v) { return std::floor(v); }

int16_t CInt(double v)
{
    // Rounding comes before the range check: in the default rounding mode 32767.4 gives 32767 and
    // passes, while 32767.5 rounds to 32768 and overflows; 2.5 gives 2. NaN and infinities fail
    // the isfinite test.
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        Raise(ErrOverflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double v)
{
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
        Raise(ErrOverflow);
    return static_cast<int32_t>(r);
}

namespace {
// Tries one digit of precision, then two, and so on, until the text reads back to the same value.
// For float the read-back is compared after casting to float, so 0.1f gives "0.1", not
// "0.100000001".
template <class T> QString ShortestText(T v, int maxDigits)
{
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Whole numbers below 1e15 print as integers: 12.0 gives "12", and -0.0 gives "0".
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<long long>(v));
    for (int digits = 1; digits <= maxDigits; ++digits) {
        const QString s = QString::number(v, 'g', digits);
        if (static_cast<T>(s.toDouble()) == v) {
            QString out = s;
            out.replace(QLatin1String("e"), QLatin1String("E"));
            // "1E-05" as the run time writes exponents with two digits.
            return out;
        }
    }
    // Used only when no precision up to maxDigits reads back exactly.
    return QString::number(v, 'g', maxDigits);
}
} // namespace

QString FormatGrouped(int64_t v, const QString& sPrefix)
{
    const QString sep = QLocale::system().groupSeparator();
    // Negating in uint64_t keeps the magnitude of the most negative int64_t, which int64_t
    // negation cannot hold.
    const QString digits = QString::number(v < 0 ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits left form whole groups of three. For "1234567", i=1
        // leaves 6 and i=4 leaves 3, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += sep;
        grouped += digits[i];
    }
    // The sign precedes the prefix: -1234 with "$" gives "-$1,234".
    return (v < 0 ? QStringLiteral("-") : QString()) + sPrefix + grouped;
}

QString NumberText(double v) { return ShortestText<double>(v, 17); }

bool IsNumeric(const QString& text, double* value)
{
    const QString t = text.trimmed();
    // Size above two requires at least one digit after "&H" or "&O".
    if (t.size() > 2 && t[0] == QLatin1Char('&')) {
        const QChar kind = t[1].toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base == 0)
            return false;
        const QString digits = t.mid(2);
        // Only digits below the base pass, plus a–f for hex, so signs, blanks and an 8 or 9 in
        // octal fail here.
        for (const QChar c : digits)
            if (!(c.isDigit() && c.unicode() < '0' + base) && !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
                return false;
        bool ok = false;
        const qulonglong u = digits.toULongLong(&ok, base);
        // A 16-bit value for short texts, else 32 bits; more does not fit.
        if (!ok || u > 0xFFFFFFFFull)
            return false;
        // Hex length decides the width, octal the value: "&HFFFF" and "&O177777" give -1, while
        // "&H0000FFFF" gives 65535.
        const bool shortText = base == 16 ? digits.size() <= 4 : u <= 0xFFFFull;
        const double v = shortText ? static_cast<int16_t>(static_cast<uint16_t>(u))
                                   : static_cast<int32_t>(static_cast<uint32_t>(u));
        if (value)
            *value = v;
        return true;
    }
    // Plain decimal: sign, digits, optional point, optional exponent; no
    // letters other than the exponent's, so "inf", "nan" and "0x10" fail.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return false;
    QString c = t;
    c.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double v = c.toDouble(&ok);
    // An exponent too large for a double, such as "1E400", is rejected here.
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}
QString NumberText(float v) { return ShortestText<float>(v, 9); }

} // namespace vb
