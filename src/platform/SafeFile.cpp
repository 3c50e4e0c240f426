/*
 * Writes a file by way of a temporary sibling made with O_EXCL: writes are gathered in memory and
 * flushed with write, finishWriting may sync and then closes, and commit renames the temporary
 * over the target. Creating the temporary, flushing, syncing, RenameFile and RemoveFile each ask
 * Injected first, so a test hook can fail them. The first failure sets m_error and m_sReason,
 * after which writeData and seek refuse. cancelWriting, called by a failed commit or the
 * destructor, removes the temporary.
 */
#include "platform/SafeFile.h"

#include "platform/vbrt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::function<bool(FileStep, const QString&)> g_faultHook;

// True when the test hook makes this step fail; errno is then set as the
// system would set it (the hook may have chosen it).
bool Injected(FileStep step, const QString& path)
{
    // errno is cleared first so that a hook which set it can be told from one that did not.
    errno = 0;
    if (!g_faultHook || !g_faultHook(step, path))
        return false;
    if (errno == 0)
        errno = step == FileStep::Write ? ENOSPC : EIO;
    return true;
}

constexpr qsizetype kBufferSize = 64 * 1024;
const QString kTempMark = QStringLiteral(".~velmora-");

// .~velmora-<pid>-<six letters or digits>.tmp, the process id captured; the
// earlier form put a target's name in front of it.
const QRegularExpression& TempNamePattern()
{
    // Group 1 is the process id; the leading .* also admits names with text before the mark, and
    // [0-9a-z]{6} matches what RandomTag makes.
    static const QRegularExpression pattern(QStringLiteral("^.*\\.~velmora-(\\d{1,10})-[0-9a-z]{6}\\.tmp$"));
    return pattern;
}

QString RandomTag()
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(digits[QRandomGenerator::global()->bounded(36)]);
    return tag;
}

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// A process that still runs (or that this one may not signal).
bool ProcessRuns(qint64 pid)
{
    // Zero and negative ids are refused because kill addresses process groups with them, and the
    // cap keeps the id within pid_t.
    if (pid <= 0 || pid > 0x7FFFFFFF)
        return false;
    // Signal 0 only checks; EPERM means a process of that id exists but belongs to another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

SafeFile::SafeFile(const QString& path, Durability durability) : m_target(path), m_durability(durability) {}

SafeFile::~SafeFile()
{
    if (isOpen() || !m_temp.isEmpty())
        cancelWriting();
}

bool SafeFile::open(OpenMode mode)
{
    // Read modes are refused because readData always fails; so is a second open.
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly) || m_target.isEmpty()) {
        m_error = QFileDevice::OpenError;
        return false;
    }
    m_error = QFileDevice::NoError;
    m_sReason.clear();
    m_written = 0;
    m_finished = false;
    m_buffer.clear();

    // A link is followed: the file it names is the one replaced.
    QFileInfo target(m_target);
    QString sFinal = m_target;
    if (target.isSymLink()) {
        // The link's target becomes m_target, so the temporary is made in that file's folder and
        // the rename replaces the file, leaving the link as it is.
        sFinal = target.symLinkTarget();
        target = QFileInfo(sFinal);
    }
    // A missing target is accepted; a directory or a read-only file is refused before any
    // temporary exists.
    if (target.exists() && (target.isDir() || !target.isWritable())) {
        NoteReason(target.isDir() ? EISDIR : EACCES);
        m_error = target.isDir() ? QFileDevice::OpenError : QFileDevice::WriteError;
        return false;
    }
    m_target = sFinal;

    m_fd = CreateTemporaryFor(m_target, m_temp);
    if (m_fd < 0) {
        const int err = errno;
        NoteReason(err);
        m_error = (err == EACCES || err == EPERM || err == EROFS) ? QFileDevice::PermissionsError
                                                                   : QFileDevice::OpenError;
        return false;
    }
    // A file that is replaced keeps its permissions.
    struct stat old {};
    if (::stat(Native(m_target).constData(), &old) == 0)
        ::fchmod(m_fd, old.st_mode & 07777);
    QIODevice::open(mode);
    return true;
}

qint64 SafeFile::readData(char*, qint64) { return -1; }

bool SafeFile::seek(qint64 pos)
{
    // Buffered bytes belong at the old position; flushed after the lseek, they would land at the
    // new one.
    if (m_fd < 0 || m_finished || m_error != QFileDevice::NoError || !Flush())
        return false;
    if (::lseek(m_fd, static_cast<off_t>(pos), SEEK_SET) < 0) {
        NoteReason();
        Fail(QFileDevice::PositionError);
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 SafeFile::writeData(const char* data, qint64 size)
{
    if (m_fd < 0 || m_error != QFileDevice::NoError || m_finished)
        return -1;
    m_buffer.append(data, size);
    if ((openMode() & Unbuffered) || m_buffer.size() >= kBufferSize) {
        if (!Flush())
            return -1;
    }
    // The full size is reported even when it is only buffered; a later flush failure shows in
    // error(). Example: eight 8 KiB writes reach 64 KiB and are flushed on the eighth.
    return size;
}

bool SafeFile::Flush()
{
    if (m_buffer.isEmpty())
        return true;
    if (Injected(FileStep::Write, m_target)) {
        NoteReason();
        Fail(QFileDevice::ResourceError);
        return false;
    }
    qsizetype done = 0;
    while (done < m_buffer.size()) {
        // write may take only part of the buffer, so the loop goes on from done; EINTR retries,
        // and a return of 0 counts as a full disk.
        const ssize_t n = ::write(m_fd, m_buffer.constData() + done, static_cast<size_t>(m_buffer.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n == 0 ? ENOSPC : errno;
            NoteReason(err);
            Fail(err == ENOSPC ? QFileDevice::ResourceError : QFileDevice::WriteError);
            return false;
        }
        done += n;
        m_written += n;
    }
    m_buffer.clear();
    return true;
}

void SafeFile::NoteReason(int err)
{
    // Only the first failure's reason is kept, as Fail keeps only the first error.
    if (m_sReason.isEmpty())
        m_sReason = SystemReason(err);
}

void SafeFile::Fail(QFileDevice::FileError error)
{
    if (m_error == QFileDevice::NoError)
        m_error = error;
    m_buffer.clear();
}

void SafeFile::CloseTemporary()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool SafeFile::finishWriting()
{
    if (m_finished)
        return m_error == QFileDevice::NoError;
    if (m_fd < 0)
        return false;
    bool ok = Flush();
    // On disk before it takes the target's place, so that a power failure
    // cannot leave an empty file under the target's name.
    if (ok && m_durability == Durability::Synced
        && (Injected(FileStep::Sync, m_target) || (::fdatasync(m_fd) != 0 && errno != EINVAL))) {
        NoteReason();
        Fail(QFileDevice::WriteError);
        ok = false;
    }
    const int fd = m_fd;
    // m_fd is cleared before close, so a failed close is never retried and CloseTemporary has
    // nothing left to close.
    m_fd = -1;
    if (::close(fd) != 0 && ok) {
        NoteReason();
        Fail(QFileDevice::WriteError);
        ok = false;
    }
    m_finished = true;
    return ok;
}

bool SafeFile::commit()
{
    if (!isOpen() || m_temp.isEmpty()) {
        m_error = QFileDevice::WriteError;
        return false;
    }
    if (!finishWriting() || !RenameFile(m_temp, m_target)) {
        // A failed rename leaves m_error unset, so it is recorded here as RenameError with the
        // reason from errno; the target stays as it was.
        if (m_error == QFileDevice::NoError) {
            NoteReason();
            m_error = QFileDevice::RenameError;
        }
        cancelWriting();
        return false;
    }
    // Cleared so that the destructor does not unlink what is now the target.
    m_temp.clear();
    QIODevice::close();
    return true;
}

void SafeFile::cancelWriting()
{
    CloseTemporary();
    if (!m_temp.isEmpty())
        ::unlink(Native(m_temp).constData());
    m_temp.clear();
    m_buffer.clear();
    m_finished = true;
    if (isOpen())
        QIODevice::close();
}

QString TemporaryNameFor(const QString& target)
{
    const QString folder = target.left(target.lastIndexOf(QLatin1Char('/')) + 1);
    return folder + kTempMark + QString::number(::getpid()) + QLatin1Char('-') + RandomTag() + QStringLiteral(".tmp");
}

QString FitFileName(const QString& head, const QString& tail)
{
    // room counts bytes in the system's encoding: a ".txt" tail leaves 251 for head, so a head of
    // 300 ASCII letters is cut to 251.
    const qsizetype room = kMaxFileNameBytes - Native(tail).size();
    if (Native(head).size() <= room)
        return head + tail;
    // Whole characters (a letter with its accents, a pair of surrogates) up
    // to the last one that still fits.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, head);
    qsizetype cut = 0;
    qsizetype bytes = 0;
    // Cutting on grapheme boundaries never splits a multi-byte character; a tail longer than the
    // limit makes room negative and leaves the head empty.
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        bytes += Native(head.mid(cut, at - cut)).size();
        if (bytes > room)
            break;
        cut = at;
    }
    while (cut > 0 && head.at(cut - 1).isSpace())
        --cut;
    return head.left(cut) + tail;
}

int CreateTemporaryFor(const QString& target, QString& temp)
{
    temp.clear();
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (Injected(FileStep::Open, target))
            return -1;
        const QString name = TemporaryNameFor(target);
        // O_EXCL fails with EEXIST on a clash, and a fresh random tag is then tried, up to 100
        // times; any other error is returned at once.
        const int fd = ::open(Native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temp = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;   // errno is EEXIST
}

QString SystemReason(int err)
{
    if (err == 0)
        err = EIO;
    return QString::fromLocal8Bit(::strerror(err));
}

QString FileNotWrittenText(const QString& path, const QString& reason)
{
    return QStringLiteral("The file '") + path + QStringLiteral("' could not be written: ") + reason;
}

void RaiseNotWritten(int32_t number, const SafeFile& file)
{
    vb::Raise(number, vb::DefaultDescription(number) + vb::vbCrLf
                          + FileNotWrittenText(file.fileName(), file.reason().isEmpty() ? SystemReason(EIO)
                                                                                        : file.reason()));
}

bool PutInPlace(const QString& temp, const QString& target, QString* reason)
{
    // Each failure path goes through here, so temp never outlives a failed call.
    auto failed = [&](int err) {
        if (reason)
            *reason = SystemReason(err);
        ::unlink(Native(temp).constData());
        return false;
    };
    const int fd = ::open(Native(temp).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    // On disk before it takes the target's place.
    if (Injected(FileStep::Sync, target) || (::fdatasync(fd) != 0 && errno != EINVAL)) {
        // errno is kept before close, which can change it.
        const int err = errno;
        ::close(fd);
        return failed(err);
    }
    if (::close(fd) != 0)
        return failed(errno);
    if (!RenameFile(temp, target))
        return failed(errno);
    return true;
}

bool WriteFileAtomic(const QString& path, const QByteArray& bytes)
{
    SafeFile file(path);
    // On a short write or a failed commit the SafeFile is cancelled, by commit or by its
    // destructor, and the temporary is removed.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool RenameFile(const QString& from, const QString& to)
{
    if (Injected(FileStep::Rename, to))
        return false;
    // The temporary sits in the target's folder, so rename can replace the target in one step.
    return ::rename(Native(from).constData(), Native(to).constData()) == 0;
}

bool RemoveFile(const QString& path)
{
    if (Injected(FileStep::Remove, path))
        return false;
    return ::unlink(Native(path).constData()) == 0;
}

int RemoveStaleWriteFiles(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = TempNamePattern().match(name);
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        // This run's own files are still in use; an id too large for pid_t fails ProcessRuns's
        // range check, and the file counts as stale.
        if (pid == ::getpid() || ProcessRuns(pid))
            continue;
        if (RemoveFile(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

// An empty function turns the hook off, since Injected tests it before calling.
void SetFileFaultHook(std::function<bool(FileStep, const QString&)> hook) { g_faultHook = std::move(hook); }

} // namespace platform
