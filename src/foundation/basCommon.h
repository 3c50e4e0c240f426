#pragma once
// The games folder, the settings file with its one section, colour texts,
// and the path rules by which names are completed and files are tested.
// Paths are native ("/" separated); a name is matched exactly first, then
// without regard to case within its folder.

#include <QString>
#include <cstdint>

namespace basCommon {

// Settings (section = executable name).
void InitIniPath(int32_t hWnd);
QString GetIniPath();
QString GetIniString(const QString& sKey);
QString GetIniStringWithDefault(const QString& sKey, const QString& sDefault);
void WriteIniString(const QString& sKey, const QString& sValue);
int32_t GetIniColor(const QString& sKey, const QString& sDefault);
// The device colour (0x00BBGGRR) of a colour text "00RRGGBB"; sColor is
// upper-cased in place. Raises 0x80040002 on a bad digit, 6 on overflow.
int32_t GetColorFromString(QString& sColor);

// The games folder, without a trailing separator: "My Games" in the
// documents folder, made when missing and kept for the run once it exists.
// When it cannot be made the error is raised (to every caller, as the next
// call tries again), so nothing is written into a missing folder.
QString GetMyGamesDirectory(int32_t hWnd = 0);
// Where the games folder is or will be, without making it; never raises.
QString GamesFolderPath();
bool GetOsVersion(int32_t& lMajor, int32_t& lMinor, int32_t& lBuild, int32_t& lPlatformId);
QString TrimNull(const QString& s);

// False for the empty text and for a name without any folder.
bool DoesFileExist(const QString& sPath);
bool DoesDirExist(const QString& sPath);
// Makes every missing folder of an absolute path; raises 0x80040000 for any
// other path and 75 when a folder cannot be made.
void ForceDirToExist(const QString& sPath);
// Splits a path into drive ("C:" of a path made on Windows), folder (up to
// its last separator, included), base name and extension. A path with a
// drive takes "\" as a separator as well as "/".
void FileNameFactor(const QString& sPath, QString& vDrive, QString& vDir, QString& vBase, QString& vExt);
// Joins a folder and a file name, adding sDefaultExt to a name without an
// extension; an absolute or drive path keeps its own folder.
QString GetFullPath(const QString& sBase, const QString& sFile, const QString& sDefaultExt);
// Completes a game path in place: an absolute path stays; a relative name or
// a drive path made on Windows becomes the games folder + its file name.
// When the file exists (matched without regard to case) the path becomes the
// file's real name and the answer is True.
bool ResolveFullPath(QString& sPath);

// The path of an existing file or folder: sPath itself when it exists as
// written, else the entry of its folder whose name matches without regard to
// case; empty when there is none.
QString MatchExistingPath(const QString& sPath);

// While one of these is alive, the lookups of names without regard to case
// list each folder once and look the names up in that listing, rather than
// listing the folder again for every name: for a run of lookups (a game's
// pictures, as the game is read) during which the program adds no file.
class FolderListingsKept {
public:
    FolderListingsKept();
    ~FolderListingsKept();
    FolderListingsKept(const FolderListingsKept&) = delete;
    FolderListingsKept& operator=(const FolderListingsKept&) = delete;
};

// A window's place and size in twips (the frame included), as the
// placement rules move it. Forms give an adapter over their window.
class FormFrame {
public:
    virtual ~FormFrame() = default;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual void LetWidth(float twips) = 0;
    virtual void LetHeight(float twips) = 0;
    virtual void LetLeft(float twips) = 0;
    virtual void LetTop(float twips) = 0;
    virtual bool Minimized() const = 0;
};

// Places a window a third of the free screen height down and a quarter of
// the free width across; never above or left of the screen's edge, so the
// title bar stays reachable.
void ShowEntireForm(FormFrame& frm);

// Forgets the cached games folder and settings path (tests).
void ResetForTest();

} // namespace basCommon
