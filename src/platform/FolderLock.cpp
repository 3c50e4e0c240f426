#include "platform/FolderLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
std::unique_ptr<QLockFile>& Held()
{
    static std::unique_ptr<QLockFile> held;
    return held;
}

// A lock file is made in two steps: it is created empty, then locked and
// written. One that names no process is taken for one still being made
// until it has been in that state this long.
constexpr qint64 kMakingMs = 5000;
// How often a lock file still being made is looked at again.
constexpr unsigned long kLookAgainMs = 20;
// The longest a start waits for a lock file to be made or to go: past it
// the lock counts as held.
constexpr qint64 kLongestWaitMs = kMakingMs + 2000;

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The process a lock file's bytes name on this machine, as the lock file
// writes them: its ID, the program's name and the host's name on lines of
// their own. 0 when they name none (the file was cut short as it was made);
// -1 when they name a process of another host.
qint64 NamedProcess(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3)
        return 0;
    bool ok = false;
    const qint64 pid = lines.at(0).toLongLong(&ok);
    if (!ok || pid <= 0)
        return 0;
    return QString::fromUtf8(lines.at(2)) == QSysInfo::machineHostName() ? pid : -1;
}

// The bytes of the open file, from its start: a lock file is a few lines.
QByteArray ReadAll(int fd)
{
    QByteArray bytes(4096, '\0');
    const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(n > 0 ? n : 0);
    return bytes;
}

// True when a process holds the open file locked, as a lock file's owner
// does; on success the caller holds it locked instead, so that no other
// copy removes it meanwhile.
bool LockedByAnother(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return true;
    // Locks of network file systems are record locks.
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    return ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// How long this start has seen the file now under the lock's name.
class Watch {
public:
    qint64 Since(const struct stat& file)
    {
        if (!m_timer.isValid() || file.st_dev != m_dev || file.st_ino != m_ino) {
            m_dev = file.st_dev;
            m_ino = file.st_ino;
            m_timer.start();
        }
        return m_timer.elapsed();
    }

private:
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    QElapsedTimer m_timer;
};

enum class Left {
    Again,    // the file went or changed: try to take the lock again
    Waiting,  // still being made: look again shortly
    Held,     // held by a process that runs, or it cannot be removed
};

// Judges the lock file that the lock could not be taken from, when the lock
// file's own check did not find it stale (that one takes over the file of a
// process that has ended). A file that names no process is removed once it
// has been in that state for kMakingMs (by its time stamp, or, when that
// lies ahead of the clock, as long as this start has watched it) and no
// process holds it locked. One that names this very process was left by an
// earlier process that had the same ID (process IDs repeat in a container)
// and is removed unless a process holds it locked. Any other is held. The
// file is removed only while this process holds it locked and it is still
// the file under the lock's name, so that a lock file another copy has just
// made is never removed.
Left JudgeLeftLock(const QString& lockFile, Watch& watch)
{
    const QByteArray path = QFile::encodeName(lockFile);
    Fd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0)
        return errno == ENOENT ? Left::Again : Left::Held;
    const qint64 named = NamedProcess(ReadAll(fd.get()));
    if (named != 0 && named != QCoreApplication::applicationPid())
        return Left::Held;
    struct stat opened = {};
    if (::fstat(fd.get(), &opened) != 0)
        return Left::Held;
    const qint64 watchedMs = watch.Since(opened);
    if (named == 0) {
        const qint64 ageMs = QDateTime::currentMSecsSinceEpoch()
                             - (qint64{opened.st_mtim.tv_sec} * 1000 + opened.st_mtim.tv_nsec / 1000000);
        if ((ageMs >= 0 ? ageMs : watchedMs) < kMakingMs)
            return Left::Waiting;
    }
    if (LockedByAnother(fd.get()))
        return named == 0 ? Left::Waiting : Left::Held;
    // Locked now: the file under the name is this one, and it still says
    // what it said when it was judged.
    struct stat current = {};
    if (::stat(path.constData(), &current) != 0 || current.st_dev != opened.st_dev
        || current.st_ino != opened.st_ino || NamedProcess(ReadAll(fd.get())) != named)
        return Left::Again;
    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        return Left::Held;
    return Left::Again;
}
} // namespace

FolderLockResult LockFolder(const QString& lockFile)
{
    ReleaseFolderLock();
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Only a lock whose process is gone is stale: a copy left running for
    // days keeps its folder.
    lock->setStaleLockTime(0);
    QElapsedTimer waited;
    waited.start();
    Watch watch;
    while (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError)
            return FolderLockResult::NotMade;
        if (waited.elapsed() > kLongestWaitMs)
            return FolderLockResult::HeldByAnother;
        switch (JudgeLeftLock(lockFile, watch)) {
        case Left::Again: break;
        case Left::Waiting: QThread::msleep(kLookAgainMs); break;
        case Left::Held: return FolderLockResult::HeldByAnother;
        }
    }
    Held() = std::move(lock);
    return FolderLockResult::Taken;
}

void ReleaseFolderLock() { Held().reset(); }

} // namespace platform
