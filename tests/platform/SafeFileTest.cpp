// Files written whole or not at all: the temporary file and its name, a
// failure at each step, and the removal of temporary files left by runs
// that were killed.

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileStep;

namespace {

// A file that cannot be opened reads as "(missing)", so it never compares equal to empty expected
// contents.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Removes the fault hook however the test ends.
struct HookGuard {
    // Clearing the hook here means a test that stops early on an ASSERT does not leave its failing
    // hook for later tests.
    ~HookGuard() { platform::SetFileFaultHook(nullptr); }
};

TEST(SafeFile, WritesBesideTheTargetUnderANameOfItsOwnAndReplacesItWhole)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("Town.gam");
    // The old file is given mode 0640 so that the check at the end can show the replacement keeps
    // it.
    Write(target, "old");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    platform::SafeFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(100000, 'n')), 100000);
    // Writing 100000 bytes, then seeking to 0 and writing "N", must give "N" followed by 99999
    // 'n'.
    file.seek(0);
    file.write("N");
    // Hidden is needed because the temporary name begins with a dot.
    const QStringList during = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(during.size(), 2);
    const QString temp = during[0] == "Town.gam" ? during[1] : during[0];
    // The temporary name is ".~velmora-", this process's id, "-", six lowercase letters or digits
    // and ".tmp"; it does not contain the target's name.
    EXPECT_TRUE(QRegularExpression(QString("^\\.~velmora-%1-[0-9a-z]{6}\\.tmp$").arg(::getpid()))
                    .match(temp)
                    .hasMatch())
        << temp.toStdString();
    // Until commit the target still holds its old bytes.
    EXPECT_EQ(Read(target), "old");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(Read(target), "N" + QByteArray(99999, 'n'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Town.gam"});
    struct stat st {};
    ::stat(QFile::encodeName(target).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);   // the replaced file's permissions stay
}

TEST(SafeFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile)
{
    const HookGuard guard;
    struct Case { FileStep step; bool buffered; };
    const Case cases[] = {
        {FileStep::Open, true}, {FileStep::Write, true}, {FileStep::Write, false},
        {FileStep::Sync, true}, {FileStep::Rename, true},
    };
    for (const Case& c : cases) {
        // The trace is the step's number times ten, plus one when buffered.
        SCOPED_TRACE(static_cast<int>(c.step) * 10 + c.buffered);
        QTemporaryDir dir;
        const QString target = dir.filePath("velmora.ini");
        Write(target, "[velmora]\r\n");
        // The hook makes only the step under test fail by returning true for it.
        platform::SetFileFaultHook([&](FileStep step, const QString&) { return step == c.step; });
        bool ok;
        {
            platform::SafeFile file(target);
            ok = file.open(c.buffered ? QIODevice::WriteOnly : QIODevice::WriteOnly | QIODevice::Unbuffered);
            // Each write and the commit run only while everything before them succeeded, so ok is
            // false whichever step fails.
            for (int i = 0; ok && i < 3; ++i)
                ok = file.write("line\r\n") == 6;
            ok = ok && file.commit();
            EXPECT_FALSE(ok);
            if (c.step == FileStep::Write && !c.buffered) {
                EXPECT_EQ(file.writtenBytes(), 0);   // the first line failed
            }
        }
        // The hook is cleared before reading, so the checks themselves are not faulted.
        platform::SetFileFaultHook(nullptr);
        EXPECT_EQ(Read(target), "[velmora]\r\n");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmora.ini"});
    }
}

TEST(SafeFile, OnlyAScratchFileSkipsTheSyncToDisk)
{
    const HookGuard guard;
    using D = platform::SafeFile::Durability;
    for (const D durability : {D::Synced, D::Scratch}) {
        SCOPED_TRACE(static_cast<int>(durability));
        QTemporaryDir dir;
        const QString target = dir.filePath("TempBMP1.temp");
        int syncs = 0;
        // This hook never fails a step; it only counts the syncs.
        platform::SetFileFaultHook([&](FileStep step, const QString&) {
            syncs += step == FileStep::Sync;
            return false;
        });
        platform::SafeFile file(target, durability);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
        EXPECT_TRUE(file.commit());
        platform::SetFileFaultHook(nullptr);
        // A Synced file syncs once on commit and a Scratch file never does; both still end with
        // the new bytes.
        EXPECT_EQ(syncs, durability == D::Synced ? 1 : 0);
        EXPECT_EQ(Read(target), "BM");
    }
}

TEST(SafeFile, AFileNeverCommittedIsDropped)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("Item.bmp");
    {
        platform::SafeFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
    }
    // Leaving the block without commit must leave neither the target nor a temporary file.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(SafeFile, OnlyTheTemporaryFilesOfRunsThatEndedAreRemoved)
{
    QTemporaryDir dir;
    // This process and its parent are running, so their temporary files must stay; the names with
    // ids 99999994 to 99999999 are expected to be removed.
    const QString self = QString::number(::getpid());
    const QString parent = QString::number(::getppid());
    struct Case { QString name; bool removed; };
    const Case cases[] = {
        {"Town.gam.~velmora-99999999-a1b2c3.tmp", true},        // its run has ended
        {"velmora.ini.~velmora-99999998-zzzzzz.tmp", true},
        {"Space3.bmp.~velmora-99999997-000000.tmp", true},
        {"Town.gam.~velmora-" + parent + "-a1b2c3.tmp", false},  // a run still going
        {"Town.gam.~velmora-" + self + "-a1b2c3.tmp", false},    // this run's own
        {".~velmora-99999994-k3j9x0.tmp", true},                  // the name files are written under
        {".~velmora-" + parent + "-k3j9x0.tmp", false},
        {".~velmora-" + self + "-k3j9x0.tmp", false},
        {"Town.gam.AbC123", false},                               // not the program's name
        {"Town.gam.~velmora-99999999-a1b2c.tmp", false},
        {"Town.gam.~velmora-99999999-A1B2C3.tmp", false},
        {"~velmora-99999999-a1b2c3.tmp", false},
        {"Town.gam.~velmora-99999999-a1b2c3.tmp.gam", false},
        {"My notes.tmp", false},
    };
    for (const Case& c : cases)
        Write(dir.filePath(c.name), "x");
    // A folder and a symbolic link under names of the removable form must both survive.
    QDir(dir.path()).mkdir("Old.gam.~velmora-99999996-a1b2c3.tmp");   // a folder
    QFile::link(dir.filePath("My notes.tmp"), dir.filePath("Link.gam.~velmora-99999995-a1b2c3.tmp"));

    // The count of 4 is the four files marked removed, not counting the folder or the link.
    EXPECT_EQ(platform::RemoveStaleWriteFiles(dir.path()), 4);
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.filePath(c.name)), !c.removed) << c.name.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath("Old.gam.~velmora-99999996-a1b2c3.tmp")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("Link.gam.~velmora-99999995-a1b2c3.tmp")).isSymLink());
}

} // namespace
