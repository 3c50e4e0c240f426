/*
 * Reads and writes initialisation files by loading the whole file as text, working on its lines in
 * memory and storing the result in one step. Lookup and update share Lines, IsSectionLine and
 * IsKeyLine, so both see sections and keys alike. Updated text is written as UTF-8 through
 * WriteFileAtomic, always with CR LF line ends.
 */
#include "platform/ProfileFile.h"

#include "platform/SafeFile.h"

#include <QFile>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

namespace platform {
namespace {

// Splits into lines, accepting CR LF, LF alone and CR alone.
QStringList Lines(const QString& text)
{
    // CR LF is replaced first; replacing lone CR first would turn each CR LF into two line breaks.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // A final line break leaves one empty item, which is dropped here: "a\nb\n" gives two lines,
    // and empty text gives none.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool IsSectionLine(const QString& line, QString* name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    // Text after the first ']' is ignored and the name is trimmed, so "[ Main ] ;x" names "Main";
    // a line without ']' is then tried as a key line.
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool IsKeyLine(const QString& line, const QString& key, QString* value)
{
    // Only the first '=' splits the line: "a=b=c" has key "a" and value "b=c".
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (value) {
        QString v = line.mid(eq + 1).trimmed();
        // The same quote mark must open and close a value of two or more characters: 'x' gives x,
        // while "x' stays as it is.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
            && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *value = v;
    }
    return true;
}

} // namespace

QString DecodeWindows1252(const QByteArray& bytes)
{
    // Latin-1 but for 0x80..0x9F.
    static const char16_t high[32] = {0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F,
                                      0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Bytes 0x80..0x9F take table entry u - 0x80 (0x85 takes entry 5); any other byte keeps
        // its own value as the code point.
        out.append(u >= 0x80 && u < 0xA0 ? QChar(high[u - 0x80]) : QChar(u));
    }
    return out;
}

QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Any invalid sequence anywhere sets hasError, and the whole input is then decoded as
    // Windows-1252; a byte order mark is dropped only on the UTF-8 path.
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return DecodeWindows1252(bytes);
}

bool ReadTextFile(const QString& path, QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    text = DecodeText(f.readAll());
    return f.error() == QFileDevice::NoError;
}

bool WriteTextFileAtomic(const QString& path, const QString& text) { return WriteFileAtomic(path, text.toUtf8()); }

QString ProfileLookup(const QString& text, const QString& section, const QString& key, const QString& def)
{
    bool inSection = false;
    for (const QString& line : Lines(text)) {
        QString name;
        if (IsSectionLine(line, &name)) {
            // Recomputed at each header, so every section of that name is searched in turn; lines
            // before the first header never match.
            inSection = name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        QString value;
        if (inSection && IsKeyLine(line, key, &value))
            return value;
    }
    return def;
}

QString ProfileUpdate(const QString& text, const QString& section, const QString& key, const QString& value)
{
    QStringList lines = Lines(text);
    const QString newLine = key + QLatin1Char('=') + value;
    int sectionAt = -1;
    int lastInSection = -1;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (IsSectionLine(lines[i], &name)) {
            if (inSection)
                break;  // only the first section of that name is used
            inSection = name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionAt = i;
                lastInSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (IsKeyLine(lines[i], key, nullptr)) {
            // Only the first matching key is replaced, and the line is rebuilt from key and value
            // as given.
            lines[i] = newLine;
            return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
        }
        // Blank lines do not move lastInSection, so a new key lands after the section's content:
        // ["[A]", "x=1", "", "[B]"] gets it at index 2.
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
    }
    if (sectionAt < 0) {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << newLine;
    } else {
        lines.insert(lastInSection + 1, newLine);
    }
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const QString& file)
{
    QString text;
    if (!ReadTextFile(file, text))
        return def;
    return ProfileLookup(text, section, key, def);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file)
{
    QString text;
    // An existing file that cannot be read ends the call, so it is never replaced by a file
    // holding only the new key.
    if (QFile::exists(file) && !ReadTextFile(file, text))
        return false;
    return WriteTextFileAtomic(file, ProfileUpdate(text, section, key, value));
}

} // namespace platform
