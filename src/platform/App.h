#pragma once
// What the program knows of itself and its surroundings: its executable name,
// program folder, title and version, the documents folder, the screen, free
// disk space, and ending the program at once. Tests replace each value.

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <thread>

namespace platform {

// Thrown instead of exiting when the program is asked to end at once while
// running under test, so that a test can see that the program would end.
struct ProgramEnded : std::exception {
    const char* what() const noexcept override { return "program ended"; }
};

// Reads the list of installed fonts on a thread of its own while the
// program goes on starting; whatever needs a font first waits for the list
// if it is not read yet. Made first thing, before the application object:
// the font configuration (most of the work) is loaded at once, the list
// itself once ApplicationMade() says the application object exists. Wait()
// (or the end) waits for the reading; it must come before the application
// object goes.
class FontListReading {
public:
    FontListReading();
    ~FontListReading();
    FontListReading(const FontListReading&) = delete;
    FontListReading& operator=(const FontListReading&) = delete;

    void ApplicationMade();
    void Wait();

private:
    std::promise<bool> m_made;
    std::thread m_thread;
};

// Records argv[0]: the executable name is its base name without ".exe", the
// program folder the folder of that path with links not resolved. A bare
// name (started through PATH) is looked up in PATH first.
void InitFromArgv0(const QString& argv0);

QString ExeName();          // e.g. "velmora", "Bordane2A"
QString ProgramFolder();    // without a trailing separator
QString DocumentsFolder();  // the user's documents folder; empty when unknown
QString AppTitle();         // the title of message boxes that name none
struct Version { int major; int minor; int revision; };
Version AppVersion();

void SetExeName(const QString& name);
void SetProgramFolder(const QString& folder);
void SetDocumentsFolder(const QString& folder);
void SetAppTitle(const QString& title);

// Ends the program at once: nothing more is flushed or run, and the folder
// lock held (FolderLock.h) is given up. Under test
// (SetEndThrows(true)) it throws ProgramEnded instead.
[[noreturn]] void EndProgram();
void SetEndThrows(bool throws);
bool EndThrows();

// The screen as the program sees it.
struct ScreenInfo {
    int32_t widthPx = 1024;
    int32_t heightPx = 768;
    int32_t bitsPerPixel = 32;
    int32_t twipsPerPixelX = 15;
    int32_t twipsPerPixelY = 15;
    int32_t frameX = 4;   // sizable frame width in pixels
    int32_t frameY = 4;
    // The height of the title bar a window manager puts above a window.
    int32_t captionY = 30;
    // The part of the screen left to windows (the screen less the panels
    // that the window manager keeps clear), in pixels; a width or height of
    // 0 stands for the whole screen.
    int32_t workWidthPx = 0;
    int32_t workHeightPx = 0;
    int32_t WorkWidthPx() const { return workWidthPx > 0 ? workWidthPx : widthPx; }
    int32_t WorkHeightPx() const { return workHeightPx > 0 ? workHeightPx : heightPx; }
};
ScreenInfo Screen();
void SetScreen(const ScreenInfo& s);   // fixes the screen (tests)
void ClearScreenOverride();

// Free bytes on the file system holding path; 0 when the query fails.
// Tests fix the answer with a hook (nullptr restores the real query).
double FreeBytes(const QString& path);
void SetFreeBytesHook(std::function<double(const QString&)> hook);

// Waits ms milliseconds without handling window events. Tests replace the
// wait (nullptr restores the real one).
void Sleep(int32_t ms);
void SetSleepHook(std::function<void(int32_t)> hook);

// The screen's mouse pointer: one current shape for the whole program, set
// (never stacked) by whoever shows it and put back to the default by the
// same code when it is done. The shapes the windows use:
enum : int16_t {
    vbDefault = 0,     // each window's own pointer
    vbIbeam = 3,       // over editable text
    vbUpArrow = 10,    // over a picture that a click changes
    vbHourglass = 11,  // while a preview is drawn or a sheet prints
};
void LetScreenMousePointer(int16_t shape);
int16_t ScreenMousePointer();

// The hourglass on (true) or the default pointer (false).
void SetBusyPointer(bool busy);
bool BusyPointer();

// Lets the window events that are waiting run now, from inside an operation
// that holds the user-interface thread (a long print, a progress bar). The
// operation must expect any handler of its own windows to run meanwhile.
void DoEvents();

} // namespace platform
