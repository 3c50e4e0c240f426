/*
 * Keeps what the program knows of itself in file-scope globals that the Set functions overwrite,
 * with defaults used until then. Screen(), FreeBytes() and Sleep() each first check for a test
 * override or hook and otherwise ask Qt or the operating system. The mouse pointer is one
 * remembered shape mirrored into a single application override cursor. FontListReading runs a
 * thread that starts reading fonts at once but waits on a promise before touching the
 * application's font database.
 */
#include "platform/App.h"

#include "platform/FolderLock.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QCursor>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace platform {
namespace {
// Defaults until InitFromArgv0 or SetExeName replace them; an empty g_programFolder makes
// ProgramFolder fall back to the current directory.
QString g_exeName = QStringLiteral("velmora");
QString g_programFolder;
// Unset means the standard documents location is asked for each time; once set, even to an empty
// string, that value is returned instead.
std::optional<QString> g_documents;
QString g_title = QStringLiteral("Velmora");
bool g_endThrows = false;
// Filled only by SetScreen; while it holds a value, Screen() queries nothing.
std::optional<ScreenInfo> g_screen;
int16_t g_pointer = vbDefault;
std::function<void(int32_t)> g_sleepHook;
std::function<double(const QString&)> g_freeBytesHook;
} // namespace

// The thread starts in the member initialiser, so m_made is constructed before it only because it
// is declared first in the class.
FontListReading::FontListReading()
    : m_thread([made = m_made.get_future()]() mutable {
          // Loading the font configuration needs no application object, so it runs at once; the
          // thread then blocks on the future until ApplicationMade (true) or Wait (false) sets it,
          // and only reads the family list on true.
          FcInit();
          if (made.get())
              QFontDatabase::families();
      })
{
}

FontListReading::~FontListReading() { Wait(); }

void FontListReading::ApplicationMade() { m_made.set_value(true); }

void FontListReading::Wait()
{
    if (!m_thread.joinable())
        return;
    // If ApplicationMade already set the promise, setting it again throws future_error, which is
    // swallowed so the join still happens; a second Wait returns at the joinable check.
    try {
        m_made.set_value(false);  // never made: nothing more to read
    } catch (const std::future_error&) {
    }
    m_thread.join();
}

void InitFromArgv0(const QString& argv0)
{
    // No link is resolved: a kit's link in its own folder gives that folder.
    QString path = argv0;
    // A bare name is searched for on PATH; if it is not found the name stays bare and absolutePath
    // then gives the current directory.
    if (!path.contains(QLatin1Char('/'))) {
        const QString found = QStandardPaths::findExecutable(path);
        if (!found.isEmpty())
            path = found;
    }
    QFileInfo fi(path);
    QString name = fi.fileName();
    // Case-insensitive, so "Game.EXE" gives "Game".
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    g_exeName = name;
    g_programFolder = QDir::cleanPath(fi.absolutePath());
}

QString ExeName() { return g_exeName; }
QString ProgramFolder()
{
    if (g_programFolder.isEmpty())
        return QDir::cleanPath(QDir::currentPath());
    return g_programFolder;
}
QString DocumentsFolder()
{
    if (g_documents)
        return *g_documents;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
QString AppTitle() { return g_title; }
Version AppVersion() { return {VELMORA_VERSION_MAJOR, VELMORA_VERSION_MINOR, VELMORA_VERSION_PATCH}; }

void SetExeName(const QString& name) { g_exeName = name; }
void SetProgramFolder(const QString& folder) { g_programFolder = folder; }
void SetDocumentsFolder(const QString& folder) { g_documents = folder; }
void SetAppTitle(const QString& title) { g_title = title; }

// The lock is released before both the throw and the exit, so a test that catches ProgramEnded
// also sees it freed; _Exit runs no atexit handlers or destructors.
void EndProgram()
{
    // The folder this run kept to itself is free for the next copy.
    ReleaseFolderLock();
    if (g_endThrows)
        throw ProgramEnded();
    std::_Exit(0);
}
void SetEndThrows(bool throws) { g_endThrows = throws; }
bool EndThrows() { return g_endThrows; }

ScreenInfo Screen()
{
    if (g_screen)
        return *g_screen;
    ScreenInfo s;
    // With no GUI application or no primary screen, the ScreenInfo defaults are returned, e.g.
    // 1024 x 768 at 15 twips per pixel.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* scr = app->primaryScreen()) {
            s.widthPx = scr->geometry().width();
            s.heightPx = scr->geometry().height();
            s.workWidthPx = scr->availableGeometry().width();
            s.workHeightPx = scr->availableGeometry().height();
            s.bitsPerPixel = scr->depth();
            // 1440 twips to the inch.
            const double dpiX = scr->logicalDotsPerInchX();
            const double dpiY = scr->logicalDotsPerInchY();
            // At 96 dpi this gives 1440 / 96 = 15, at 120 dpi 12; a dpi of 0 keeps the default 15.
            // Frame and caption sizes are never queried and keep their defaults.
            if (dpiX > 0)
                s.twipsPerPixelX = static_cast<int32_t>(std::nearbyint(1440.0 / dpiX));
            if (dpiY > 0)
                s.twipsPerPixelY = static_cast<int32_t>(std::nearbyint(1440.0 / dpiY));
        }
    }
    return s;
}
void SetScreen(const ScreenInfo& s) { g_screen = s; }
void ClearScreenOverride() { g_screen.reset(); }

double FreeBytes(const QString& path)
{
    if (g_freeBytesHook)
        return g_freeBytesHook(path);
    QStorageInfo info(path);
    // A failed query reports 0, the same as a full disk.
    if (!info.isValid() || !info.isReady())
        return 0.0;
    return static_cast<double>(info.bytesAvailable());
}

void SetFreeBytesHook(std::function<double(const QString&)> hook) { g_freeBytesHook = std::move(hook); }

void Sleep(int32_t ms)
{
    if (g_sleepHook)
        return g_sleepHook(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
void SetSleepHook(std::function<void(int32_t)> hook) { g_sleepHook = std::move(hook); }

namespace {
// Any other value, vbDefault included, maps to the arrow.
Qt::CursorShape CursorOf(int16_t shape)
{
    switch (shape) {
    case vbIbeam: return Qt::IBeamCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    default: return Qt::ArrowCursor;
    }
}
} // namespace

// The shape lives in one override cursor of the application: set on the
// first shape other than the default, changed in place after that, removed
// when the default comes back, so that it never piles up.
void LetScreenMousePointer(int16_t shape)
{
    // Returning on the same shape keeps a repeated call from pushing a second override cursor.
    if (shape == g_pointer)
        return;
    const int16_t previous = g_pointer;
    g_pointer = shape;
    // The shape is remembered even without a GUI application, so ScreenMousePointer still reports
    // it.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (shape == vbDefault)
        QGuiApplication::restoreOverrideCursor();
    else if (previous == vbDefault)
        QGuiApplication::setOverrideCursor(QCursor(CursorOf(shape)));
    else
        QGuiApplication::changeOverrideCursor(QCursor(CursorOf(shape)));
}
int16_t ScreenMousePointer() { return g_pointer; }

void SetBusyPointer(bool busy) { LetScreenMousePointer(busy ? vbHourglass : vbDefault); }
bool BusyPointer() { return g_pointer == vbHourglass; }

void DoEvents()
{
    // Without an application instance there are no events, so nothing is done.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace platform
