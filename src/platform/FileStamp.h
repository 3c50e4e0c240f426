#pragma once
// What one look at a file tells: whether it is there, its size, its
// modification time to the nanosecond and its file number. Two stamps of a
// file are equal only when nothing has written or replaced it in between
// (as far as the file system's clock can tell).
//
// A file can also carry a short note of the program's own beside its
// contents (an extended attribute): the bytes of the file stay as they are,
// and a file system without such notes simply keeps none.

#include <QString>
#include <cstdint>

namespace platform {

struct FileStamp {
    bool exists = false;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    uint64_t fileNumber = 0;

    // The modification time in whole milliseconds, as file dialogs show it.
    int64_t ModifiedMs() const;
    // One line: size, time and number (empty for a missing file).
    QString Text() const;
    bool operator==(const FileStamp&) const = default;
};

// One status query of the file at path (links followed).
FileStamp StampOf(const QString& path);

// The program's note on the file, or "" when it has none.
QString FileNote(const QString& path);
// Puts the note on the file; false when the file system keeps no notes.
bool SetFileNote(const QString& path, const QString& note);

} // namespace platform
