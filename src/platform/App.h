#pragma once
// What the program knows of itself and its surroundings: its executable name,
// program folder, title and version, the documents folder, the screen, free
// disk space, and ending the program at once. Tests replace each value.

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

// Thrown instead of exiting when the program is asked to end at once while
// running under test, so that a test can see that the program would end.
struct ProgramEnded : std::exception {
    const char* what() const noexcept override { return "program ended"; }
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

// Ends the program at once: nothing more is flushed or run. Under test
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
};
ScreenInfo Screen();
void SetScreen(const ScreenInfo& s);   // fixes the screen (tests)
void ClearScreenOverride();

// Free bytes on the file system holding path; 0 when the query fails.
double FreeBytes(const QString& path);

// Waits ms milliseconds without handling window events. Tests replace the
// wait (nullptr restores the real one).
void Sleep(int32_t ms);
void SetSleepHook(std::function<void(int32_t)> hook);

// The mouse pointer: an hourglass while set busy.
void SetBusyPointer(bool busy);
bool BusyPointer();

} // namespace platform
