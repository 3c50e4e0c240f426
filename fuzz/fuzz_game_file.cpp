// Fuzz target of the game-file reader: the input is a game file, loaded as a
// game of the games folder or, when its size is odd, as the autosave copy. A load may fail with its error box; it must never crash or end the
// program, a failed load taken as opening a game must leave the game as it
// was, and a game that loaded must save and load again to the same file.
// Inputs may be 128 KiB long (seeds hold fields past 32,767 characters).

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Message boxes answer at once with their first button.
class SilentBoxes final : public platform::MessageBoxService {
public:
    int32_t Show(const QString&, int32_t, const QString&) override { return platform::vbOK; }
};

QString g_games;

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

// Everything of the model a load sets, as text.
QStringList ModelState()
{
    using namespace basPosit;
    QStringList s;
    for (int i = 0; i < 28; ++i)
        s << Spaces(i).GetQuotedString() << vb::NumberText(Spaces(i).m_fTextSize);
    for (int i = 0; i < 4; ++i)
        s << Corners(i).GetQuotedString();
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < 12; ++i)
            s << NewsCards(d, i).GetQuotedString();
    for (int i = 0; i < 4; ++i)
        s << MoneyNotes(i).GetQuotedString() << MoneyNotes(i).BackImage().FullPath();
    for (int i = 0; i < 6; ++i)
        s << Tokens(i).GetQuotedString() << vb::NumberText(Tokens(i).m_fTextSize);
    for (const SpecialTextSlot& slot : SpecialTexts)
        s << slot.Text << vb::NumberText(slot.CharWidth);
    for (const SideBand& band : SideBands)
        s << band.Text;
    return s;
}

} // namespace

// The system's font configuration keeps the patterns of the fonts looked up
// for the whole run (text fitting asks for any family a record names).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// Inputs up to this length unless -max_len is given: room for fields past the
// reader's 16-bit positions (32,767 characters) with the rest of a game.
constexpr const char* kMaxLen = "-max_len=131072";

// Adds the default maximum length to libFuzzer's flags, which it reads after
// this initialisation.
void AddDefaultMaxLen(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)
            return;
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(const_cast<char*>(kMaxLen));
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    AddDefaultMaxLen(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static QTemporaryDir docs;
    static QTemporaryDir program;
    static SilentBoxes boxes;
    platform::SetEndThrows(true);
    platform::SetDocumentsFolder(docs.path());
    platform::SetProgramFolder(program.path());
    platform::SetMessageBoxService(&boxes);
    g_games = docs.path() + QStringLiteral("/My Games");
    QDir().mkpath(g_games);
    basErrLog::ErrInit(0, 60000);
    basCommon::InitIniPath(0);
    basPosit::PosInitCenter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool bAutoSave = size % 2 != 0;
    const QString path = g_games + (bAutoSave ? QStringLiteral("/~AutoSave.dat") : QStringLiteral("/Fuzz.gam"));
    Write(path, bytes);
    try {
        // Opened as a game: a failure leaves the model as it was.
        const QStringList before = ModelState();
        QString sPath = path;
        if (GameFile::GameLoad(sPath, GameFile::OnFailure::KeepCurrentGame)) {
            if (ModelState() != before)
                std::abort();
            // At start-up: what could be read stays.
            sPath = path;
            GameFile::GameLoad(sPath);
            return 0;
        }
        if (bAutoSave && sPath.isEmpty())
            std::abort();
        // What loaded saves, and the saved game loads to the same file again.
        const QString first = g_games + QStringLiteral("/First.gam");
        const QString second = g_games + QStringLiteral("/Second.gam");
        if (!GameFile::GameSave(first))
            std::abort();
        QString sFirst = first;
        if (GameFile::GameLoad(sFirst) || !GameFile::GameSave(second) || ReadAll(first) != ReadAll(second))
            std::abort();
    } catch (const vb::Error&) {
        // Only a picture's own failures (outside the reader's stages) may
        // raise; none must end the program.
        basErrLog::ErrSettled();
    } catch (const platform::ProgramEnded&) {
        std::abort();
    }
    return 0;
}
