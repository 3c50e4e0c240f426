// Starts several copies of the games-folder lock step at the same instant,
// round after round, while every core is kept busy, and counts the rounds in
// which more than one process held the folder, or none did. Not part of the
// test run.
//
//   lock_race [rounds] [copies] [--no-load]
//
// Each copy is a process of its own (this program with --worker) that runs
// the program's lock step, LockFolder on the folder's lock file, once all
// copies of the round have started and are waiting on one signal. A copy
// that takes the lock holds it until every copy of the round has answered;
// then the copies end and the next round begins. The rounds take turns
// between the ways the lock file can be found:
//   none        no lock file;
//   ended       the lock file of a process that has ended;
//   cut short   an empty lock file left a minute ago;
//   being made  a lock file another process has just created empty and
//               writes and locks 300 ms later (that process holds the
//               folder: no copy may take it);
//   own ID      a left lock file naming the ID of one of the copies (as
//               after a crash in a container that reuses IDs): that copy
//               may take it, or another one, but only one.
// Each round must end with exactly one holder. The counts are printed per
// way; the exit status is 0 only when every round had one holder. Rounds
// default to 1000, copies to 8; one busy process per core runs throughout
// unless --no-load is given.

#include "platform/FolderLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

enum Way { kNone, kEnded, kCutShort, kBeingMade, kOwnId, kWays };
const char* const kWayNames[kWays] = {"none", "ended", "cut short", "being made", "own ID"};

constexpr int kMakingMs = 300;

// The worker: says it is ready, waits for the start, takes the lock and
// says what came of it; a holder keeps the lock until told to let go.
int Worker(int argc, char** argv)
{
    if (argc < 6)
        return 2;
    QCoreApplication app(argc, argv);
    const QString lockFile = QString::fromLocal8Bit(argv[2]);
    const int status = std::atoi(argv[3]);
    const int go = std::atoi(argv[4]);
    const int release = std::atoi(argv[5]);
    char c = 'r';
    if (::write(status, &c, 1) != 1)
        return 1;
    while (::read(go, &c, 1) > 0) {
    }
    switch (platform::LockFolder(lockFile)) {
    case platform::FolderLockResult::Taken: c = 'T'; break;
    case platform::FolderLockResult::HeldByAnother: c = 'H'; break;
    case platform::FolderLockResult::NotMade: c = 'N'; break;
    }
    if (::write(status, &c, 1) != 1)
        return 1;
    if (c == 'T') {
        while (::read(release, &c, 1) > 0) {
        }
        platform::ReleaseFolderLock();
    }
    return 0;
}

// The lines a lock file of a process named "lock_race" holds after its ID.
QByteArray LockLinesAfterTheId(const QString& folder)
{
    const QString path = folder + QStringLiteral("/probe.lock");
    QByteArray bytes;
    {
        QLockFile probe(path);
        if (probe.tryLock(0)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        }
    }
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 3)
        return QByteArray();
    QByteArray rest = "lock_race";
    for (qsizetype i = 2; i < lines.size(); ++i)
        rest += '\n' + lines.at(i);
    return rest;
}

bool WriteLockFile(const QString& path, const QByteArray& bytes, qint64 ageSeconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return ageSeconds == 0
           || file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

// Reads one byte from fd, waiting at most timeoutMs; 0 when none came.
char ReadByte(int fd, int timeoutMs)
{
    pollfd p = {fd, POLLIN, 0};
    char c = 0;
    if (::poll(&p, 1, timeoutMs) <= 0 || ::read(fd, &c, 1) != 1)
        return 0;
    return c;
}

// Starts this program with args. Every pipe end is closed on exec; those
// in pass are kept open in it. Its ID; -1 on failure.
pid_t StartSelf(const std::string& self, const std::vector<std::string>& args, std::initializer_list<int> pass)
{
    std::vector<const char*> argv{self.c_str()};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const int fd : pass)
            ::fcntl(fd, F_SETFD, 0);
        ::execv(self.c_str(), const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    return pid;
}

// The slow maker: creates the lock file empty and says so, then writes and
// locks it kMakingMs later, as a copy would that was slow between the two,
// and holds it until it is killed.
int Maker(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    QCoreApplication app(argc, argv);
    QTemporaryDir probe;
    const QByteArray bytes = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                             + LockLinesAfterTheId(probe.path());
    const int status = std::atoi(argv[3]);
    const int fd = ::open(argv[2], O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const char c = fd >= 0 ? 'm' : 'f';
    if (::write(status, &c, 1) != 1 || fd < 0)
        return 1;
    ::close(status);
    ::usleep(kMakingMs * 1000);
    if (::write(fd, bytes.constData(), bytes.size()) != bytes.size() || ::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return 1;
    for (;;)
        ::pause();
}

// Starts the slow maker of lockFile. Its ID once it has made the file; -1
// on failure.
pid_t StartSlowMaker(const std::string& self, const std::string& lockFile)
{
    int made[2];
    if (::pipe2(made, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = StartSelf(self, {"--maker", lockFile, std::to_string(made[1])}, {made[1]});
    ::close(made[1]);
    const bool started = pid > 0 && ReadByte(made[0], 30000) == 'm';
    ::close(made[0]);
    if (!started && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return started ? pid : -1;
}

struct Tally {
    int rounds = 0;
    int twoHolders = 0;
    int noHolder = 0;
    int failed = 0;   // a round that could not be set up or did not answer
};

// One round: the holders it ended with (copies that took the lock, and the
// slow maker once it has made its file); -1 when the round failed.
int Round(Way way, const QString& folder, int copies, const std::string& self, const QByteArray& rest)
{
    const QString lockFile = folder + QStringLiteral("/~Velmora.lock");
    QFile::remove(lockFile);
    int status[2], go[2], release[2];
    if (::pipe2(status, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0)
        return -1;
    const std::string lockArg = QFile::encodeName(lockFile).toStdString();
    std::vector<pid_t> workers;
    for (int i = 0; i < copies; ++i) {
        const pid_t pid = StartSelf(self,
                                    {"--worker", lockArg, std::to_string(status[1]), std::to_string(go[0]),
                                     std::to_string(release[0])},
                                    {status[1], go[0], release[0]});
        if (pid > 0)
            workers.push_back(pid);
    }
    ::close(status[1]);
    ::close(go[0]);
    ::close(release[0]);
    bool ok = static_cast<int>(workers.size()) == copies;
    for (int i = 0; ok && i < copies; ++i)
        ok = ReadByte(status[0], 30000) == 'r';

    pid_t maker = -1;
    if (ok) {
        switch (way) {
        case kNone: break;
        case kEnded: {
            const pid_t ended = ::fork();
            if (ended == 0)
                ::_exit(0);
            ::waitpid(ended, nullptr, 0);
            ok = WriteLockFile(lockFile, QByteArray::number(ended) + '\n' + rest, 0);
            break;
        }
        case kCutShort: ok = WriteLockFile(lockFile, QByteArray(), 60); break;
        case kBeingMade: ok = (maker = StartSlowMaker(self, lockArg)) > 0; break;
        case kOwnId: ok = WriteLockFile(lockFile, QByteArray::number(workers.front()) + '\n' + rest, 0); break;
        case kWays: break;
        }
    }
    ::close(go[1]);   // every copy starts now

    int taken = 0;
    for (int i = 0; ok && i < copies; ++i) {
        const char c = ReadByte(status[0], 30000);
        ok = c == 'T' || c == 'H';
        taken += c == 'T' ? 1 : 0;
    }
    ::close(release[1]);
    ::close(status[0]);
    for (const pid_t pid : workers) {
        if (!ok)
            ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    int holders = taken;
    if (maker > 0) {
        // The maker holds the folder once its file names it.
        QElapsedTimer waited;
        waited.start();
        qint64 owner = 0;
        while (waited.elapsed() < 5000 && owner != maker) {
            QLockFile(lockFile).getLockInfo(&owner, nullptr, nullptr);
            if (owner != maker)
                ::usleep(10000);
        }
        holders += owner == maker ? 1 : 0;
        ::kill(maker, SIGKILL);
        ::waitpid(maker, nullptr, 0);
    }
    return ok ? holders : -1;
}

// Keeps one core busy until it is killed.
pid_t StartLoad()
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        volatile unsigned long spin = 0;
        for (;;)
            spin = spin + 1;
    }
    return pid;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--worker")
        return Worker(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--maker")
        return Maker(argc, argv);
    int rounds = 1000;
    int copies = 8;
    bool load = true;
    std::vector<int> numbers;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-load")
            load = false;
        else
            numbers.push_back(std::atoi(argv[i]));
    }
    if (!numbers.empty())
        rounds = numbers[0];
    if (numbers.size() > 1)
        copies = numbers[1];
    if (rounds < 1 || copies < 2) {
        std::fprintf(stderr, "usage: lock_race [rounds >= 1] [copies >= 2] [--no-load]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::string self = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/My Games");
    QDir().mkpath(folder);
    const QByteArray rest = LockLinesAfterTheId(dir.path());
    if (rest.isEmpty()) {
        std::fprintf(stderr, "no lock file could be made in %s\n", qPrintable(dir.path()));
        return 1;
    }

    std::vector<pid_t> busy;
    const long cores = load ? ::sysconf(_SC_NPROCESSORS_ONLN) : 0;
    for (long i = 0; i < cores; ++i)
        busy.push_back(StartLoad());

    Tally tally[kWays];
    QElapsedTimer took;
    took.start();
    for (int r = 0; r < rounds; ++r) {
        const Way way = static_cast<Way>(r % kWays);
        const int holders = Round(way, folder, copies, self, rest);
        Tally& t = tally[way];
        ++t.rounds;
        if (holders < 0)
            ++t.failed;
        else if (holders == 0)
            ++t.noHolder;
        else if (holders > 1)
            ++t.twoHolders;
    }
    for (const pid_t pid : busy) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }

    std::printf("%d rounds of %d copies started at once, %ld busy processes, %.1f s\n", rounds, copies, cores,
                static_cast<double>(took.elapsed()) / 1000.0);
    std::printf("%-12s %8s %20s %10s %8s\n", "lock file", "rounds", "two or more holders", "no holder", "failed");
    Tally all;
    for (int w = 0; w < kWays; ++w) {
        const Tally& t = tally[w];
        std::printf("%-12s %8d %20d %10d %8d\n", kWayNames[w], t.rounds, t.twoHolders, t.noHolder, t.failed);
        all.rounds += t.rounds;
        all.twoHolders += t.twoHolders;
        all.noHolder += t.noHolder;
        all.failed += t.failed;
    }
    std::printf("%-12s %8d %20d %10d %8d\n", "all", all.rounds, all.twoHolders, all.noHolder, all.failed);
    const bool good = all.twoHolders == 0 && all.noHolder == 0 && all.failed == 0;
    std::printf(good ? "every round had one holder\n" : "FAILED: a round had no holder or more than one\n");
    return good ? 0 : 1;
}
