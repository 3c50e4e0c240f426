#include "printing/GamePlay.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/ProfileFile.h"
#include "platform/vbrt.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace GamePlay {

QString GamePlayFilePath()
{
    const QString folder = platform::ProgramFolder();
    const QString sPath = folder + QStringLiteral("/GamePlay.dat");
    if (basCommon::DoesFileExist(sPath))
        return sPath;
    return folder + QStringLiteral("/GamePlay_US.dat");
}

namespace {

constexpr qint64 kChunkSize = 1 << 16;

// The position of the first CR or LF of bytes from position from on, or
// the size of bytes when there is none.
qsizetype LineEnd(const QByteArray& bytes, qsizetype from)
{
    const char* begin = bytes.constData();
    const char* p = begin + from;
    const char* end = begin + bytes.size();
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    const char* before = lf ? lf : end;
    const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(before - p)));
    return (cr ? cr : before) - begin;
}

// The bytes at the end of a piece of UTF-8 that begin a character whose
// other bytes are not there yet (none when the piece ends with a whole
// character, or with bytes that are no UTF-8 at all).
qsizetype OpenCharacterBytes(const QByteArray& bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype back = 1; back <= 4 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80)
            continue;   // a continuation byte: look further back
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

} // namespace

LineReader::LineReader(QIODevice& device) : m_device(device) {}

bool LineReader::Start()
{
    // One text file, one encoding: the whole file is looked at before its
    // first line is given. Each piece is checked whole, a character cut at
    // its end being carried over to the next piece.
    m_size = m_device.isSequential() ? 0 : m_device.size();
    const auto validUtf8 = [](QByteArrayView bytes) { return bytes.isValidUtf8(); };
    QByteArray piece;
    m_bUtf8 = true;
    while (m_bUtf8 && Fill()) {
        piece += m_chunk;
        const qsizetype open = OpenCharacterBytes(piece);
        m_bUtf8 = validUtf8(QByteArrayView(piece).first(piece.size() - open));
        piece = piece.right(open);
    }
    if (m_bFailed)
        return false;
    if (m_bUtf8 && !piece.isEmpty())
        m_bUtf8 = validUtf8(piece);
    m_chunk.clear();
    m_next = 0;
    m_read = 0;
    if (!m_device.seek(0)) {
        m_bFailed = true;
        return false;
    }
    return true;
}

bool LineReader::Fill()
{
    m_chunk.resize(kChunkSize);
    const qint64 n = m_device.read(m_chunk.data(), kChunkSize);
    m_chunk.resize(n > 0 ? n : 0);
    m_next = 0;
    if (n < 0)
        m_bFailed = true;
    m_read += n > 0 ? n : 0;
    return n > 0;
}

bool LineReader::Next(QString& sLine)
{
    QByteArray bytes;
    bool begun = false;   // a byte of this line was read
    while (true) {
        if (m_next >= m_chunk.size() && (m_bFailed || !Fill())) {
            if (!begun || m_bFailed)
                return false;
            break;
        }
        // The LF of a CR LF that the last piece ended inside.
        if (m_bAfterCR && !begun && m_chunk[m_next] == '\n') {
            m_bAfterCR = false;
            ++m_next;
            continue;
        }
        m_bAfterCR = false;
        qsizetype end = LineEnd(m_chunk, m_next);
        begun = true;
        const qsizetype room = kMaxLineLength - bytes.size();
        if (room > 0)
            bytes.append(m_chunk.constData() + m_next, std::min(room, end - m_next));
        if (end < m_chunk.size()) {
            m_bAfterCR = m_chunk[end] == '\r';
            if (m_bAfterCR && end + 1 < m_chunk.size() && m_chunk[end + 1] == '\n') {
                ++end;
                m_bAfterCR = false;
            }
            m_next = end + 1;
            break;
        }
        m_next = end;
    }
    // A line cut short ends before the character it would have cut.
    if (bytes.size() == kMaxLineLength && m_bUtf8)
        bytes.chop(OpenCharacterBytes(bytes));
    if (m_bFirst && m_bUtf8 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    m_bFirst = false;
    sLine = m_bUtf8 ? QString::fromUtf8(bytes) : platform::DecodeWindows1252(bytes);
    return true;
}

int32_t LineReader::PerMille() const
{
    if (m_size <= 0)
        return 0;
    return static_cast<int32_t>(std::min<int64_t>(1000, m_read * 1000 / m_size));
}

QString MakeSubstitutions(const QString& sLine, const QString& sTag, const QString& sValue, qsizetype maxLength)
{
    qsizetype at = sTag.isEmpty() ? -1 : sLine.indexOf(sTag, 0, Qt::CaseSensitive);
    if (at < 0)
        return sLine.left(maxLength);
    // Replacing goes on after the inserted value, never inside it, and
    // stops once the line is as long as a line is kept.
    const QStringView line(sLine);
    QString out;
    qsizetype from = 0;
    while (at >= 0 && out.size() < maxLength) {
        out += line.sliced(from, at - from);
        out += sValue;
        from = at + sTag.size();
        at = sLine.indexOf(sTag, from, Qt::CaseSensitive);
    }
    if (out.size() < maxLength)
        out += line.sliced(from);
    out.truncate(maxLength);
    return out;
}

std::vector<std::pair<QString, QString>> GameTags()
{
    using basPosit::CRLF2Space;
    // The board shows the game name and the title word apart; the title
    // keeps them apart with one blank.
    const QString name = TrimBlanks(CRLF2Space(basPosit::SpecialTexts[1].Text));
    const QString word = TrimBlanks(CRLF2Space(basPosit::SpecialTexts[0].Text));
    const QString title = name.isEmpty() || word.isEmpty() ? name + word : name + QLatin1Char(' ') + word;
    return {
        {QStringLiteral("<VELMORA>"), title},
        {QStringLiteral("<GOOD NEWS>"), CRLF2Space(basPosit::Spaces(3).TextAll())},
        {QStringLiteral("<BAD NEWS>"), CRLF2Space(basPosit::Spaces(17).TextAll())},
        {QStringLiteral("<START>"), CRLF2Space(basPosit::Corners(0).TextAll(0))},
        {QStringLiteral("<DETENTION>"), CRLF2Space(basPosit::Corners(1).TextAll(0))},
        {QStringLiteral("<REST STOP>"), CRLF2Space(basPosit::Corners(2).TextAll(0))},
        {QStringLiteral("<FATE>"), CRLF2Space(basPosit::Corners(3).TextAll(0))},
    };
}

QString SubstituteTags(const QString& sLine, const std::vector<std::pair<QString, QString>>& tags)
{
    // A line without the first character of any tag is not searched.
    if (std::none_of(tags.begin(), tags.end(),
                     [&](const auto& tag) { return !tag.first.isEmpty() && sLine.contains(tag.first[0]); }))
        return sLine.left(kMaxLineLength);
    QString out = sLine;
    for (const auto& [tag, value] : tags)
        out = MakeSubstitutions(out, tag, value);
    return out;
}

bool RegionCommand(const QString& sLine, Region& region)
{
    if (sLine == QLatin1String("<Head>"))
        region = {1.0, 0.75, 6.0, 1.375, true};
    else if (sLine == QLatin1String("<Col1>"))
        region = {1.0, 1.375, 2.75, 0, false};
    else if (sLine == QLatin1String("<Col2>"))
        region = {4.25, 1.375, 2.75, 0, false};
    else
        return false;
    return true;
}

bool IsBlankLine(const QString& sLine)
{
    for (const QChar c : sLine)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QString TrimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QString PrintableText(const QString& sText)
{
    QString text = sText;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return TrimBlanks(text);
}

namespace {

// Takes the field before the first sep of sLine, trimmed, and leaves the
// trimmed rest in sLine; false (sLine unchanged) when there is no sep.
bool TakeField(QString& sLine, QChar sep, QString& sField)
{
    const qsizetype at = sLine.indexOf(sep);
    if (at < 0)
        return false;
    sField = TrimBlanks(sLine.left(at));
    sLine = TrimBlanks(sLine.mid(at + 1));
    return true;
}

} // namespace

bool ParseGamePlayLine(QString& sLine, QString& sFont, int32_t& lSize, QString& sJ, bool& bBold, bool& bItalic)
{
    bool bad = false;
    QString field;

    // Font; the two short names cross over, as the file format has them.
    if (TakeField(sLine, QLatin1Char(','), field)) {
        if (field.compare(QLatin1String("times"), Qt::CaseInsensitive) == 0)
            sFont = QStringLiteral("Arial");
        else if (field.compare(QLatin1String("arial"), Qt::CaseInsensitive) == 0)
            sFont = QStringLiteral("Times New Roman");
        else
            sFont = field;
    } else {
        bad = true;
    }

    // Size in whole points. A negative size would move the text upward over
    // what was printed before, so it is a bad field like one that is no
    // number.
    if (TakeField(sLine, QLatin1Char(','), field)) {
        double value = 0;
        if (vb::IsNumeric(field, &value) && std::floor(value) >= 0 && std::floor(value) <= 32767)
            lSize = static_cast<int32_t>(std::floor(value));
        else
            bad = true;
    } else {
        bad = true;
    }

    // Alignment, capital letters only.
    if (TakeField(sLine, QLatin1Char(','), field)) {
        if (field == QLatin1String("L") || field == QLatin1String("C") || field == QLatin1String("R"))
            sJ = field;
        else
            bad = true;
    } else {
        bad = true;
    }

    // Style, only when the line holds a colon; else the style stays.
    if (sLine.contains(QLatin1Char(':'))) {
        TakeField(sLine, QLatin1Char(':'), field);
        if (field == QLatin1String("R") || field == QLatin1String("B") || field == QLatin1String("I")
            || field == QLatin1String("BI")) {
            bBold = field.contains(QLatin1Char('B'));
            bItalic = field.contains(QLatin1Char('I'));
        } else {
            bad = true;
        }
    }
    return bad;
}

} // namespace GamePlay
