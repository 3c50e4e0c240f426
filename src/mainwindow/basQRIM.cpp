#include "mainwindow/basQRIM.h"

#include "foundation/basErrLog.h"
#include "platform/App.h"
#include "platform/FolderLock.h"
#include "platform/MsgBox.h"
#include "platform/SafeFile.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFile>
#include <algorithm>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace basQRIM {
namespace {
const QString kModule = QStringLiteral("basQRIM!");

// Copies source to target when the source exists and the target does not.
// The copy is written whole or not at all; a target that cannot be written
// (a read-only games folder) is reported with its name and the system's
// reason, since the log in that folder cannot say more.
void CopyWhenMissing(const QString& source, const QString& target)
{
    if (!basCommon::DoesFileExist(source) || basCommon::DoesFileExist(target))
        return;
    QFile in(basCommon::MatchExistingPath(source));
    if (!in.open(QIODevice::ReadOnly))
        vb::Raise(vb::ErrPathFileAccess);
    const QByteArray bytes = in.readAll();
    platform::SafeFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        platform::RaiseNotWritten(vb::ErrPathFileAccess, out);
}
} // namespace

void LockGamesFolder()
{
    const QString games = basCommon::GamesFolderPath();
    // The lock file goes into the folder, so a missing one is made first. A
    // folder that cannot be made is left to the steps that need it, which
    // report it as they always have.
    if (!QDir::isAbsolutePath(games) || !QDir().mkpath(games))
        return;
    if (platform::LockFolder(games + QLatin1Char('/') + QString::fromLatin1(kGamesFolderLockName))
        != platform::FolderLockResult::HeldByAnother)
        return;
    platform::MsgBox(QStringLiteral("Velmora is already running with the games folder '") + games
                         + QStringLiteral("'. Only one copy of Velmora at a time can use a games folder, ")
                         + QStringLiteral("so that neither loses the changes of the other. ")
                         + QStringLiteral("Please go on in the copy that is running."),
                     platform::vbExclamation | platform::vbOKOnly);
    platform::EndProgram();
}

void SizeMainWindow(basCommon::FormFrame& frm)
{
    if (frm.Minimized())
        return;
    const platform::ScreenInfo screen = platform::Screen();
    const float tpp = static_cast<float>(screen.twipsPerPixelY);
    const float screenWidth = static_cast<float>(screen.widthPx * screen.twipsPerPixelX);
    const float screenHeight = static_cast<float>(screen.heightPx) * tpp;
    if (tpp * 600 <= screenHeight) {
        // The whole window, frame included, stays inside the part of the
        // screen left to windows: on a screen 768 pixels high 800 pixels
        // would put the command row below the screen's edge.
        const int32_t fit = std::min(screen.WorkWidthPx(), screen.WorkHeightPx());
        const float side = static_cast<float>(std::min(screen.heightPx < 1024 ? 800 : 960, fit));
        frm.LetWidth(tpp * side);
        frm.LetHeight(tpp * side);
    }
    frm.LetLeft((screenWidth - frm.Width()) / 2);
    frm.LetTop((screenHeight - frm.Height()) / 2);
}

void CopySampleGames(int32_t hWnd)
{
    Trap(kModule, QStringLiteral("CopySampleGames"), ErrArgs(hWnd), [&] {
        const QString games = basCommon::GetMyGamesDirectory(hWnd) + QLatin1Char('/');
        const QString program = platform::ProgramFolder() + QLatin1Char('/');
        for (const char* name : {"Blank", "Family", "Generic", "Person", "Town"}) {
            const QString n = QString::fromLatin1(name);
            QString source = program + n + QStringLiteral(".gam");
            if (!basCommon::DoesFileExist(source))
                source = program + n + QStringLiteral("_US") + QStringLiteral(".gam");
            CopyWhenMissing(source, games + n + QStringLiteral(".gam"));
        }
        CopyWhenMissing(program + QStringLiteral("MoneyBg") + QStringLiteral("_US") + QStringLiteral(".bmp"),
                        games + QStringLiteral("MoneyBg.bmp"));
    });
}

} // namespace basQRIM
