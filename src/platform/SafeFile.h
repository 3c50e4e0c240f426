#pragma once
// Files that matter are written whole or not at all. A SafeFile writes into
// a temporary file of the program's own beside its target and puts it in the
// target's place by rename only once every byte is written and on disk; a
// failure, or a file never committed, leaves the target as it was and removes
// the temporary file. The temporary name is plainly the program's, in the
// target's folder:
//   .~velmora-<process id>-<six letters or digits>.tmp
// so that one left behind by a run that was killed can be told from any
// other file and removed at the next start (RemoveStaleWriteFiles). It does
// not grow with the target's name, so that a target whose name is as long
// as the file system allows can still be written.
//
// Every step that changes a file (opening, writing, syncing, renaming,
// removing) can be made to fail under test (SetFileFaultHook).
//
// A failure keeps the system's reason ("Permission denied", "No space left
// on device"), so that the message can name the file and say why.

#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <cerrno>
#include <cstdint>
#include <functional>

namespace platform {

class SafeFile final : public QIODevice {
public:
    // A scratch file (a picture made to be painted and deleted) is not synced
    // to disk before it takes the target's place: losing it to a power
    // failure costs nothing, and syncing each one costs a disk round trip.
    enum class Durability { Synced, Scratch };
    explicit SafeFile(const QString& path, Durability durability = Durability::Synced);
    ~SafeFile() override;   // a file not committed is cancelled

    // WriteOnly (Unbuffered writes each block through at once; else blocks
    // are gathered and written 64 KiB at a time).
    bool open(OpenMode mode) override;
    // Writes what is buffered and syncs the temporary file to disk, then
    // closes it; the target is not touched yet. False when a byte could not
    // be written.
    bool finishWriting();
    // finishWriting, then puts the temporary file in the target's place.
    // False, with the target unchanged and the temporary file removed, when
    // anything failed.
    bool commit();
    // Drops what was written and removes the temporary file.
    void cancelWriting();

    QString fileName() const { return m_target; }
    QString temporaryName() const { return m_temp; }
    // Bytes that reached the temporary file (not those still buffered): on a
    // failed write, the offset of the first byte that could not be written.
    qint64 writtenBytes() const { return m_written; }
    QFileDevice::FileError error() const { return m_error; }
    // The system's reason for the first failure ("" when none failed).
    QString reason() const { return m_sReason; }
    // Moving within the file writes what is buffered first.
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool Flush();
    // Keeps the system's reason for the first failure (err, else errno).
    void NoteReason(int err = errno);
    void Fail(QFileDevice::FileError error);
    void CloseTemporary();

    QString m_target;
    Durability m_durability;
    QString m_temp;
    int m_fd = -1;
    QByteArray m_buffer;
    qint64 m_written = 0;
    bool m_finished = false;
    QFileDevice::FileError m_error = QFileDevice::NoError;
    QString m_sReason;
};

// The program's temporary name for a file that is to take target's place
// (the name SafeFile writes under), in target's folder: removed at the next
// start when the run that made it ended without putting it in place.
QString TemporaryNameFor(const QString& target);
// The longest file name the file system holds, in bytes of the name as the
// system is given it (UTF-8).
constexpr qsizetype kMaxFileNameBytes = 255;
// The file name head + tail, with head cut at its end, on a character
// boundary, as far as needed for the name to fit kMaxFileNameBytes; tail is
// kept whole, and a head that fits is kept whole. A cut head loses the blanks
// it ends with.
QString FitFileName(const QString& head, const QString& tail);
// Makes a new empty file of such a name, open for writing: its descriptor
// (its name in temp), or -1 with errno set when it could not.
int CreateTemporaryFor(const QString& target, QString& temp);
// Puts the written file temp in target's place: on disk first, then renamed
// over it. False, with temp removed and the system's reason in *reason, when
// it could not.
bool PutInPlace(const QString& temp, const QString& target, QString* reason = nullptr);

// The system's text for an error number ("Permission denied").
QString SystemReason(int err);
// "The file '<path>' could not be written: <reason>".
QString FileNotWrittenText(const QString& path, const QString& reason);
// Raises error number for a file that could not be written: the run time's
// description, then on a line of its own the file and the system's reason.
[[noreturn]] void RaiseNotWritten(int32_t number, const SafeFile& file);

// Writes bytes to path whole or not at all; false when it could not.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes);

// Renames a file, replacing any file of the new name (one step: the new name
// always names a whole file). False when it could not.
bool RenameFile(const QString& from, const QString& to);
// Removes a file. False when it could not.
bool RemoveFile(const QString& path);

// Removes from folder the temporary files of SafeFile left by runs of the
// program that have ended (also those of the earlier form, the target's name
// followed by ".~velmora-<process id>-<six letters or digits>.tmp"); the files
// of a running program and every file of another name are left alone.
// Answers how many were removed.
int RemoveStaleWriteFiles(const QString& folder);

// Tests: before each step the hook is asked whether the step fails; a step
// made to fail fails as the system would refuse it: with the error number
// the hook set in errno, else a write as on a full disk and any other step
// as on a failing device. nullptr removes the hook.
enum class FileStep { Open, Write, Sync, Rename, Remove };
void SetFileFaultHook(std::function<bool(FileStep step, const QString& path)> hook);

} // namespace platform
