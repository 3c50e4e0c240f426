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

// The games folder, without a trailing separator.
QString GetMyGamesDirectory(int32_t hWnd = 0);
bool GetOsVersion(int32_t& lMajor, int32_t& lMinor, int32_t& lBuild, int32_t& lPlatformId);
QString TrimNull(const QString& s);

bool DoesFileExist(const QString& sPath);
bool DoesDirExist(const QString& sPath);
void ForceDirToExist(const QString& sPath);
void FileNameFactor(const QString& sPath, QString& vDrive, QString& vDir, QString& vBase, QString& vExt);
QString GetFullPath(const QString& sBase, const QString& sFile, const QString& sDefaultExt);
bool ResolveFullPath(QString& sPath);

// The path of an existing file or folder: sPath itself when it exists as
// written, else the entry of its folder whose name matches without regard to
// case; empty when there is none.
QString MatchExistingPath(const QString& sPath);

// Forgets the cached games folder and settings path (tests).
void ResetForTest();

} // namespace basCommon
