// One running copy per games folder: a copy started while another runs with
// the same games folder, whichever paper kit either runs as, says so and
// ends without touching a file; a copy that was killed does not keep the
// folder from the next start; a normal end frees it.

#include "MainWindowFixture.h"

#include "platform/App.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace testsupport;

namespace {

const QString kLockName = QStringLiteral("~Velmora.lock");

// What a file looks like from outside: its bytes and its time stamp.
struct FileState {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const FileState&) const = default;
};

// Every file and folder below folder, the folder itself included.
std::map<QString, FileState> Snapshot(const QString& folder)
{
    std::map<QString, FileState> files;
    files[folder] = {QByteArray(), QFileInfo(folder).lastModified()};
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QByteArray bytes = it.fileInfo().isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        files[path] = {bytes, it.fileInfo().lastModified()};
    }
    return files;
}

// The process a lock file names; 0 when there is none to read.
qint64 LockOwner(const QString& lockFile)
{
    qint64 pid = 0;
    return QLockFile(lockFile).getLockInfo(&pid, nullptr, nullptr) ? pid : 0;
}

// Another process, forked, that runs body(fd) and then waits until it is
// killed, when the test ends. The body says through fd, with Say, whether
// it did its part; the parent waits for that answer.
class ForkedProcess {
public:
    template <class Body> explicit ForkedProcess(Body body)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            body(fds[1]);
            for (;;)
                ::pause();
        }
        ::close(fds[1]);
        char done = 0;
        m_done = m_pid > 0 && ::read(fds[0], &done, 1) == 1 && done == 1;
        ::close(fds[0]);
    }
    ~ForkedProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    ForkedProcess(const ForkedProcess&) = delete;
    ForkedProcess& operator=(const ForkedProcess&) = delete;
    static void Say(int fd, bool done)
    {
        const char c = done ? 1 : 0;
        (void)!::write(fd, &c, 1);
    }
    bool Done() const { return m_done; }
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    bool m_done = false;
};

// Another process holding a games folder's lock as the program does, until
// it is killed.
class LockHolder : public ForkedProcess {
public:
    explicit LockHolder(const QString& lockFile)
        : ForkedProcess([&lockFile](int fd) {
              QLockFile lock(lockFile);
              lock.setStaleLockTime(0);
              Say(fd, lock.tryLock(0));
              for (;;)   // the lock is held while the body runs
                  ::pause();
          })
    {
    }
    bool Taken() const { return Done(); }
};

// The lines a lock file of this process holds after its ID: the program's
// name, the host's and what else the lock file writes.
QByteArray LockLinesAfterTheId()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/probe.lock");
    QLockFile probe(path);
    if (!probe.tryLock(0))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    return bytes.mid(bytes.indexOf('\n') + 1);
}

// Another process making a lock file as the lock file does it, but slowly:
// it creates the file, leaves it empty for makingMs, then writes its ID and
// the other lines and locks it, and holds it until it is killed.
class SlowLockMaker : public ForkedProcess {
public:
    SlowLockMaker(const QString& lockFile, int makingMs)
        : ForkedProcess([path = QFile::encodeName(lockFile), rest = LockLinesAfterTheId(), makingMs](int fd) {
              // Only calls that are safe in the child of a process with threads.
              const int lock =
                  rest.isEmpty() ? -1 : ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
              Say(fd, lock >= 0);
              const timespec pause = {makingMs / 1000, (makingMs % 1000) * 1000000L};
              ::nanosleep(&pause, nullptr);
              char id[24];
              int n = 0;
              char digits[24];
              for (long v = ::getpid(); v > 0; v /= 10)
                  digits[n++] = static_cast<char>('0' + v % 10);
              for (int i = 0; i < n; ++i)
                  id[i] = digits[n - 1 - i];
              id[n++] = '\n';
              (void)!::write(lock, id, n);
              (void)!::write(lock, rest.constData(), rest.size());
              ::flock(lock, LOCK_EX | LOCK_NB);
          })
    {
    }
    bool Made() const { return Done(); }
};

// The built program running as one paper kit, with its documents folder in
// home/Documents; it waits in its Welcome dialog until it is killed.
class RunningCopy {
public:
    RunningCopy(const QString& kitPath, const QString& home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(VELMORA_PROGRAM_DIR "/") + kitPath);
        m_process.start();
        m_process.waitForStarted();
    }
    ~RunningCopy() { Kill(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // Waits until the lock file names this copy; false when it never does.
    bool WaitForLock(const QString& lockFile)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000 && m_process.state() == QProcess::Running) {
            if (LockOwner(lockFile) == m_process.processId())
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    // SIGKILL: the copy ends without a step of its own.
    void Kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    QProcess m_process;
};

class OneCopyPerGamesFolderTest : public MainWindowTest {
protected:
    QString LockFile() const { return GamesFolder() + QLatin1Char('/') + kLockName; }

    // The refusal: one box naming the folder, then the end, before the
    // Welcome dialog or anything else of start-up.
    void ExpectRefused(const QString& games)
    {
        boxes.shown.clear();
        modals.shown.clear();
        boxes.Queue(platform::vbOK);
        EXPECT_THROW(StartProgram(), platform::ProgramEnded);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].prompt.startsWith("Velmora is already running with the games folder '" + games
                                                     + "'."))
            << boxes.shown[0].prompt.toStdString();
        EXPECT_EQ(boxes.shown[0].style, platform::vbExclamation | platform::vbOKOnly);
        EXPECT_TRUE(modals.shown.empty());
    }
};

TEST_F(OneCopyPerGamesFolderTest, ASecondCopyIsRefusedNamingTheFolderAndTouchesNoFile)
{
    // The folder of a first copy with unsaved work: a game, its autosave
    // copies, settings, a log long enough to be trimmed at a start, and a
    // sample game of the program folder not copied yet.
    const QString games = GamesFolder();
    WriteIni(("ShowSplash=True\r\nGameName=" + games + "/Town.gam\r\n").toUtf8());
    WriteIni("ShowSplash=True\r\n", "Bordane5");
    WriteFile(games + "/Town.gam", "the first copy's saved game");
    WriteFile(games + "/~AutoSave.dat", "the first copy's unsaved work");
    WriteFile(games + "/~AutoSave.bak", "the first copy's earlier unsaved work");
    WriteFile(games + "/velmora.log", QByteArray(70000, 'x'));
    WriteFile(ProgramFolder() + "/Blank.gam", "a sample game");
    LockHolder first(LockFile());
    ASSERT_TRUE(first.Taken());

    for (const char* kit : {"velmora", "Bordane5", "Bordane2A"}) {
        SCOPED_TRACE(kit);
        platform::SetExeName(kit);
        const auto before = Snapshot(DocumentsFolder());
        QThread::msleep(20);   // a file touched now gets another time stamp
        ExpectRefused(games);
        EXPECT_TRUE(before == Snapshot(DocumentsFolder()));
    }
}

// Real copies of the program, each kit of a pair on the same games folder:
// the second is refused while the first runs; once the first is killed its
// lock file is left behind, and the next start takes it over.
TEST_F(OneCopyPerGamesFolderTest, KitsExcludeEachOtherAndAKilledCopysLockIsTakenOver)
{
    const QString home = DocumentsFolder() + "/home";
    const QString games = home + "/Documents/My Games";
    const QString lockFile = games + QLatin1Char('/') + kLockName;
    QDir().mkpath(home);
    platform::SetDocumentsFolder(home + "/Documents");
    struct Case { const char* first; const char* second; };
    const Case cases[] = {
        {"Bordane5/Bordane5", "velmora"},
        {"velmora", "Bordane2A"},
        {"Bordane2/Bordane2", "Bordane5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        ResetModuleState();   // this process holds no lock from the case before
        platform::SetDocumentsFolder(home + "/Documents");
        RunningCopy first(QString::fromLatin1(c.first), home);
        ASSERT_TRUE(first.WaitForLock(lockFile));
        platform::SetExeName(c.second);
        ExpectRefused(games);

        first.Kill();
        ASSERT_NE(LockOwner(lockFile), 0);   // left behind, naming the killed copy
        boxes.shown.clear();
        QueueWelcomeNotNow();
        StartProgram();
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(LockOwner(lockFile), ::getpid());
        EXPECT_EQ(window->m_fZoom, 1.0f);   // start-up went on to the game
    }
}

// Lock files of copies that are gone: one naming a process that has ended,
// one cut short before it named any. Each is taken over; the end of the run
// removes the lock file.
TEST_F(OneCopyPerGamesFolderTest, LeftLockFilesAreTakenOverAndTheEndFreesTheFolder)
{
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    struct Case { const char* what; QByteArray content; };
    const Case cases[] = {
        {"a process that has ended", QByteArray::number(ended) + "\nvelmora\n" + QSysInfo::machineHostName().toUtf8()
                                         + "\n"},
        {"no process", QByteArray()},
        {"no process, cut short after the ID", QByteArray::number(ended) + "\nvelm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(LockFile(), c.content);
        // Left a minute ago: a lock file being made is younger.
        QFile lock(LockFile());
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        lock.close();
        boxes.shown.clear();
        QueueWelcomeNotNow();
        StartProgram();
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(LockOwner(LockFile()), ::getpid());
        int16_t cancel = 0;
        EXPECT_THROW(window->Form_Unload(cancel), platform::ProgramEnded);
        EXPECT_FALSE(QFileInfo::exists(LockFile()));
    }
}

// A lock file is created empty, then written and locked: a copy started in
// between waits for it and is refused, and the file stays its maker's.
TEST_F(OneCopyPerGamesFolderTest, ALockFileStillBeingMadeIsHeld)
{
    SlowLockMaker maker(LockFile(), 2000);
    ASSERT_TRUE(maker.Made());
    ExpectRefused(GamesFolder());
    EXPECT_EQ(LockOwner(LockFile()), maker.Pid());
}

// After a crash a container may start the program again under the same
// process ID: the lock file left then names the new copy itself, and the
// new copy takes it over and opens its game.
TEST_F(OneCopyPerGamesFolderTest, ALeftLockNamingTheStartingProcessIsTakenOver)
{
    const QString home = DocumentsFolder() + "/home";
    const QString games = home + "/Documents/My Games";
    const QString lockFile = games + QLatin1Char('/') + kLockName;
    QDir().mkpath(games);
    WriteFile(games + "/velmora.ini", "[velmora]\r\nShowSplash=False\r\nGameName=Town.gam\r\n");

    // Everything the child needs is made before the fork.
    const QByteArray program = QByteArrayLiteral(VELMORA_PROGRAM_DIR "/velmora");
    std::vector<QByteArray> env;
    for (const QString& entry : QProcessEnvironment::systemEnvironment().toStringList())
        if (!entry.startsWith("HOME=") && !entry.startsWith("XDG_CONFIG_HOME=") && !entry.startsWith("QT_QPA_PLATFORM=")
            && !entry.startsWith("VELMORA_QUIT_AFTER_PAINT="))
            env.push_back(entry.toLocal8Bit());
    env.push_back("HOME=" + QFile::encodeName(home));
    env.push_back("XDG_CONFIG_HOME=" + QFile::encodeName(home + "/.config"));
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("VELMORA_QUIT_AFTER_PAINT=board");   // ends once the main window shows its board
    std::vector<char*> envp;
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    QByteArray rest = LockLinesAfterTheId();
    ASSERT_FALSE(rest.isEmpty());
    rest = "velmora" + rest.mid(rest.indexOf('\n'));   // the program's name, as it will run

    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        char c = 0;
        if (::read(go[0], &c, 1) == 1)
            ::execve(argv[0], argv, envp.data());   // keeps the process ID
        ::_exit(127);
    }
    ::close(go[0]);
    ASSERT_GT(pid, 0);
    WriteFile(lockFile, QByteArray::number(pid) + "\n" + rest);
    ASSERT_EQ(LockOwner(lockFile), pid);
    (void)!::write(go[1], "x", 1);
    ::close(go[1]);

    int status = 0;
    QElapsedTimer waited;
    waited.start();
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && waited.elapsed() < 60000)
        QThread::msleep(50);
    if (ended == 0) {   // still running: it shows a box, the refusal
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "the program did not show its board";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(QFileInfo::exists(games + "/Town.gam"));   // start-up went past the lock
    EXPECT_FALSE(QFileInfo::exists(lockFile));             // and its end freed the folder
}

// No lock file can be made in a read-only games folder; the program starts
// without one, as it did before there was a lock.
TEST_F(OneCopyPerGamesFolderTest, AReadOnlyGamesFolderDoesNotStopTheStart)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "a read-only folder is writable for root";
    WriteIni("ShowSplash=True\r\nGoodNewsColor=00FFFFFF\r\nGameVersion=8\r\n");
    QFile(GamesFolder()).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    boxes.allowUnexpected = true;   // the settings that cannot be written back may be reported
    QueueWelcomeNotNow();
    StartProgram();
    QFile(GamesFolder()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const ShownBox& box : boxes.shown)
        EXPECT_FALSE(box.prompt.contains("already running")) << box.prompt.toStdString();
    EXPECT_FALSE(QFileInfo::exists(LockFile()));
    EXPECT_EQ(window->m_fZoom, 1.0f);
}

} // namespace
