// Fuzzes the settings-file reader and writer: any bytes as a settings file,
// a section, a key and a value taken from the input. Beyond not crashing:
// a key written is read back as written, and every other key reads as
// before the write.

#include "platform/ProfileFile.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

QString Text(FuzzedDataProvider& in, size_t maxLength)
{
    const std::string s = in.ConsumeRandomLengthString(maxLength);
    return platform::DecodeText(QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}

// A name or value that a settings line can hold as it is: one line, no
// blanks around it, no quotes around it, and for names none of "=[]".
bool Plain(const QString& s, bool name)
{
    if (s.isEmpty() || s != s.trimmed())
        return false;
    if (s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')))
        return false;
    if (name && (s.contains(QLatin1Char('=')) || s.contains(QLatin1Char('[')) || s.contains(QLatin1Char(']'))))
        return false;
    if (!name && s.size() >= 2 && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')) && s.back() == s.front())
        return false;
    return true;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString section = Text(in, 16);
    const QString key = Text(in, 16);
    const QString value = Text(in, 32);
    const std::string rest = in.ConsumeRemainingBytesAsString();
    const QString file = platform::DecodeText(QByteArray(rest.data(), static_cast<qsizetype>(rest.size())));

    const QString other = QStringLiteral("GameName");
    const QString missing = QStringLiteral("\x01missing");
    const QString before = platform::ProfileLookup(file, section, other, missing);
    const QString elsewhere = platform::ProfileLookup(file, QStringLiteral("Other"), key, missing);
    platform::ProfileLookup(file, section, key, missing);

    const QString updated = platform::ProfileUpdate(file, section, key, value);
    if (Plain(section, true) && Plain(key, true) && Plain(value, false)) {
        Check(platform::ProfileLookup(updated, section, key, missing) == value);
        if (key.compare(other, Qt::CaseInsensitive) != 0)
            Check(platform::ProfileLookup(updated, section, other, missing) == before);
        if (section.compare(QStringLiteral("Other"), Qt::CaseInsensitive) != 0)
            Check(platform::ProfileLookup(updated, QStringLiteral("Other"), key, missing) == elsewhere);
    }
    return 0;
}
