/*
 * Fills a FileStamp from one stat call that follows links, and keeps the program's note as UTF-8
 * bytes in the file's extended attribute named kNoteName.
 */
#include "platform/FileStamp.h"

#include <QFile>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace platform {

namespace {
constexpr const char* kNoteName = "user.velmora.note";
}

// Worked example: -1500000 ns gives -((1500000 + 999999) / 1000000) = -2 ms.
int64_t FileStamp::ModifiedMs() const
{
    // Rounded down, also before 1970.
    return modifiedNs >= 0 ? modifiedNs / 1000000 : -((-modifiedNs + 999999) / 1000000);
}

QString FileStamp::Text() const
{
    if (!exists)
        return QString();
    return QStringLiteral("%1 %2 %3").arg(size).arg(modifiedNs).arg(fileNumber);
}

FileStamp StampOf(const QString& path)
{
    FileStamp s;
    struct stat st {};
    // An empty path, a failed stat or anything but a regular file leaves the default stamp, with
    // exists false.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.size = static_cast<int64_t>(st.st_size);
    // Seconds and nanoseconds joined into one count of nanoseconds.
    s.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.fileNumber = static_cast<uint64_t>(st.st_ino);
    return s;
}

QString FileNote(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    char buffer[4096];
    const ssize_t n = ::getxattr(name.constData(), kNoteName, buffer, sizeof buffer);
    // Also taken when getxattr fails, so a note longer than the 4096-byte buffer reads as empty,
    // like a missing one.
    if (n <= 0)
        return QString();
    return QString::fromUtf8(buffer, n);
}

bool SetFileNote(const QString& path, const QString& note)
{
    const QByteArray value = note.toUtf8();
    return ::setxattr(QFile::encodeName(path).constData(), kNoteName, value.constData(),
                      static_cast<size_t>(value.size()), 0)
           == 0;
}

} // namespace platform
