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
#include <QThread>
#include <map>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Another process holding a games folder's lock as the program does, until
// it is killed.
class LockHolder {
public:
    explicit LockHolder(const QString& lockFile)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            QLockFile lock(lockFile);
            lock.setStaleLockTime(0);
            const char taken = lock.tryLock(0) ? 1 : 0;
            (void)!::write(fds[1], &taken, 1);
            for (;;)
                ::pause();
        }
        ::close(fds[1]);
        char taken = 0;
        m_taken = m_pid > 0 && ::read(fds[0], &taken, 1) == 1 && taken == 1;
        ::close(fds[0]);
    }
    ~LockHolder()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool Taken() const { return m_taken; }

private:
    pid_t m_pid = -1;
    bool m_taken = false;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(LockFile(), c.content);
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
