#pragma once
// Initialisation (profile) files: "[Section]" lines, then "key=value" lines.
// Section and key names match without regard to case; every other line of
// the file is kept as it is when a key is written.

#include <QString>

namespace platform {

// The value of key in section, or def when the file, section or key is
// missing. Values are trimmed of surrounding blanks, and a value enclosed in
// one pair of double or single quotes loses them.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const QString& file);

// Writes key=value into section, creating the file, the section or the key as
// needed. Returns false when the file could not be written; the old file is
// then left as it was.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);

// The same rules on text held in memory (the file reader uses them).
QString ProfileLookup(const QString& text, const QString& section, const QString& key, const QString& def);
QString ProfileUpdate(const QString& text, const QString& section, const QString& key, const QString& value);

// Reads a text file as UTF-8 when it is valid UTF-8, else as Windows-1252.
// Returns false when the file cannot be read.
bool ReadTextFile(const QString& path, QString& text);
// Decodes bytes as ReadTextFile does.
QString DecodeText(const QByteArray& bytes);
// Decodes bytes as Windows-1252.
QString DecodeWindows1252(const QByteArray& bytes);
// Writes text as UTF-8 whole or not at all.
bool WriteTextFileAtomic(const QString& path, const QString& text);

} // namespace platform
