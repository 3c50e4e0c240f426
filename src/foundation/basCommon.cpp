/*
 * Keeps two pieces of module state: the games folder, cached once it exists, and the settings file
 * path set by InitIniPath. The settings functions read that path through GetIniPath, so
 * InitIniPath must run first. File and folder tests go through MatchExistingPath, which tries the
 * exact name and then a case-blind match in each folder. FolderNames serves those folder listings
 * from a shared cache while a FolderListingsKept is alive. Most public functions run their body
 * inside Trap with the module name, the function name and their arguments.
 */
#include "foundation/basCommon.h"

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "platform/App.h"
#include "platform/ProfileFile.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <algorithm>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace basCommon {
namespace {
// Empty until GetMyGamesDirectory has made or found the folder; GamesFolderPath returns it as soon
// as it is set.
QString m_sMyGamesDirectory;
// Set by InitIniPath; empty means the settings path was never set up.
QString m_sIniPath;
const QString kModule = QStringLiteral("basCommon!");

QString Section() { return platform::ExeName(); }

// Only a leading "/" counts, so "C:/x" is not absolute here; drive paths are caught by HasDrive
// instead.
bool IsAbsolute(const QString& p) { return p.startsWith(QLatin1Char('/')); }

// A path made on Windows: "C:" in front.
bool HasDrive(const QString& p) { return p.size() >= 2 && p[1] == QLatin1Char(':'); }

// The folders listed while listings are kept, and how many keepers are alive.
struct KeptListings {
    // A count rather than a flag, so keepers may nest; the stored listings are dropped only when
    // the last one is destroyed.
    int keepers = 0;
    QHash<QString, QStringList> names;
};
KeptListings& Kept()
{
    static KeptListings kept;
    return kept;
}

// With no keeper alive, every call lists the folder afresh. With a keeper, the first listing of
// each folder is stored and reused, so a file added later is not seen until the last keeper is
// gone. Hidden entries are listed; "." and ".." are not.
QStringList FolderNames(const QString& folder)
{
    const auto list = [&] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    KeptListings& kept = Kept();
    if (kept.keepers == 0)
        return list();
    const auto found = kept.names.constFind(folder);
    if (found != kept.names.cend())
        return *found;
    return *kept.names.insert(folder, list());
}

// The last separator of a path: "/", and on a Windows path "\" as well.
int LastSeparator(const QString& p, bool windowsPath)
{
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    // On a Windows path the later of the two separators wins: in "a/b\c.x" it is the "\" at index
    // 3.
    return windowsPath ? std::max(slash, static_cast<int>(p.lastIndexOf(QLatin1Char('\\')))) : slash;
}
} // namespace

void InitIniPath(int32_t hWnd)
{
    Trap(kModule, QStringLiteral("InitIniPath"), ErrArgs(hWnd), [&] {
        // The path is set before the folder is made: should that fail, the
        // settings read empty (defaults) and writes fail silently, while the
        // failure itself goes to the caller.
        m_sIniPath = GamesFolderPath() + QLatin1Char('/') + platform::ExeName() + QStringLiteral(".ini");
        // GetMyGamesDirectory may raise; the path set just above stays in place either way.
        GetMyGamesDirectory(hWnd);
    });
}

QString GetIniPath()
{
    return Trap(kModule, QStringLiteral("GetIniPath"), QString(), [&] {
        QString msg = QStringLiteral("Program did not call InitIniPath");
        basErrLog::ErrAssert(!m_sIniPath.isEmpty(), msg);
        return m_sIniPath;
    });
}

QString GetIniString(const QString& sKey)
{
    return Trap(kModule, QStringLiteral("GetIniString"), ErrArgs(sKey), [&] {
        // The key is read from the section named after the executable, with an empty default, and
        // the value is cut to 2047 characters.
        return platform::GetPrivateProfileString(Section(), sKey, QString(), GetIniPath()).left(2047);
    });
}

QString GetIniStringWithDefault(const QString& sKey, const QString& sDefault)
{
    return Trap(kModule, QStringLiteral("GetIniStringWithDefault"), ErrArgs(sKey, sDefault), [&] {
        QString v = GetIniString(sKey);
        // An empty value counts as missing, so a key set to empty is rewritten with the default.
        if (v.isEmpty()) {
            WriteIniString(sKey, sDefault);
            v = sDefault;
        }
        return v;
    });
}

void WriteIniString(const QString& sKey, const QString& sValue)
{
    Trap(kModule, QStringLiteral("WriteIniString"), ErrArgs(sKey, sValue), [&] {
        platform::WritePrivateProfileString(Section(), sKey, sValue, GetIniPath());
    });
}

int32_t GetIniColor(const QString& sKey, const QString& sDefault)
{
    return Trap(kModule, QStringLiteral("GetIniColor"), ErrArgs(sKey, sDefault), [&] {
        QString s = GetIniStringWithDefault(sKey, sDefault);
        return GetColorFromString(s);
    });
}

int32_t GetColorFromString(QString& sColor)
{
    return Trap(kModule, QStringLiteral("GetColorFromString"), ErrArgs(sColor), [&] {
        sColor = sColor.toUpper();
        int64_t value = 0;
        // Hex digits accumulate left to right: "00FF8040" gives 0x00FF8040 before it is reversed.
        // An empty text gives 0.
        for (const QChar c : sColor) {
            int digit;
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digit = c.unicode() - '0';
            else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
                digit = c.unicode() - 'A' + 10;
            else
                vb::Raise(vb::ErrColorText);
            value = value * 16 + digit;
            // The check runs after each digit in 64 bits, so nothing wraps: "80000000" raises on
            // its last digit, while leading zeros such as "0000000012" pass.
            if (value > 0x7FFFFFFF)
                vb::Raise(vb::ErrOverflow);
        }
        return basDraw::Draw_ReverseColor(static_cast<int32_t>(value));
    });
}

QString GamesFolderPath()
{
    if (!m_sMyGamesDirectory.isEmpty())
        return m_sMyGamesDirectory;
    // Not cached: until GetMyGamesDirectory succeeds, this is worked out again on every call.
    const QString documents = platform::DocumentsFolder();
    // Without a documents folder the name stays relative, which
    // ForceDirToExist refuses as an illegal path.
    if (documents.isEmpty())
        return QStringLiteral("My Games");
    return QDir::cleanPath(documents) + QStringLiteral("/My Games");
}

QString GetMyGamesDirectory(int32_t hWnd)
{
    return Trap(kModule, QStringLiteral("GetMyGamesDirectory"), ErrArgs(hWnd), [&] {
        // A cached folder is returned without checking that it still exists.
        if (!m_sMyGamesDirectory.isEmpty())
            return m_sMyGamesDirectory;
        const QString folder = GamesFolderPath();
        // A failure raises here, so the assignment below is skipped and the cache stays empty.
        ForceDirToExist(folder);
        // Kept only once it exists, so a later call tries again rather than
        // handing out a folder that is not there.
        m_sMyGamesDirectory = folder;
        return m_sMyGamesDirectory;
    });
}

bool GetOsVersion(int32_t& lMajor, int32_t& lMinor, int32_t& lBuild, int32_t& lPlatformId)
{
    return Trap(kModule, QStringLiteral("GetOsVersion"), ErrArgs(lMajor, lMinor, lBuild, lPlatformId), [&] {
        const QOperatingSystemVersion v = QOperatingSystemVersion::current();
        // The kernel version stands in when Qt reports no major or minor number: "5.15.0" gives 5
        // and 15, and a missing part gives 0.
        const QStringList kernel = QSysInfo::kernelVersion().split(QLatin1Char('.'));
        const auto part = [&](int i) { return kernel.size() > i ? kernel[i].toInt() : 0; };
        lMajor = v.majorVersion() > 0 ? v.majorVersion() : part(0);
        lMinor = v.minorVersion() > 0 ? v.minorVersion() : part(1);
        lBuild = v.microVersion() > 0 ? v.microVersion() : 0;
        lPlatformId = 2;
        return true;
    });
}

QString TrimNull(const QString& s)
{
    // Cuts at the first NUL: "abc" + NUL + "def" gives "abc"; a text without a NUL comes back
    // whole.
    const int n = s.indexOf(QChar(0));
    return n < 0 ? s : s.left(n);
}

QString MatchExistingPath(const QString& sPath)
{
    return Trap(kModule, QStringLiteral("MatchExistingPath"), ErrArgs(sPath), [&]() -> QString {
        if (sPath.isEmpty())
            return QString();
        if (QFileInfo::exists(sPath))
            return sPath;
        const int slash = sPath.lastIndexOf(QLatin1Char('/'));
        if (slash < 0)
            return QString();
        // A name directly under the root, such as "/x", has "/" as its folder.
        const QString folder = slash == 0 ? QStringLiteral("/") : sPath.left(slash);
        const QString name = sPath.mid(slash + 1);
        // A path ending in "/" has no name to match and gives empty.
        if (name.isEmpty())
            return QString();
        QString realFolder = folder;
        // A folder missing as written is itself resolved the same way, so every level of the path
        // may differ in case from the disk.
        if (!QFileInfo(folder).isDir()) {
            realFolder = MatchExistingPath(folder);
            if (realFolder.isEmpty())
                return QString();
        }
        const QStringList entries = FolderNames(realFolder);
        for (const QString& e : entries)
            if (e.compare(name, Qt::CaseInsensitive) == 0)
                return (realFolder.endsWith(QLatin1Char('/')) ? realFolder : realFolder + QLatin1Char('/')) + e;
        return QString();
    });
}

// Counts this keeper, switching FolderNames over to the shared listings.
FolderListingsKept::FolderListingsKept() { ++Kept().keepers; }

FolderListingsKept::~FolderListingsKept()
{
    if (--Kept().keepers == 0)
        Kept().names.clear();
}

bool DoesDirExist(const QString& sPath)
{
    return Trap(kModule, QStringLiteral("DoesDirExist"), ErrArgs(sPath), [&] {
        QString p = sPath;
        // One trailing "/" is dropped so the last part is a name, but "/" itself is kept whole.
        if (p.size() > 1 && p.endsWith(QLatin1Char('/')))
            p.chop(1);
        const QString found = MatchExistingPath(p);
        return !found.isEmpty() && QFileInfo(found).isDir();
    });
}

bool DoesFileExist(const QString& sPath)
{
    return Trap(kModule, QStringLiteral("DoesFileExist"), ErrArgs(sPath), [&] {
        // A name without any folder (typed, or read from a file) cannot be
        // looked up: it is simply not found.
        if (sPath.isEmpty() || !sPath.contains(QLatin1Char('/')))
            return false;
        const QString found = MatchExistingPath(sPath);
        if (found.isEmpty())
            return false;
        const QFileInfo fi(found);
        // Folders and hidden files both count as not found.
        return fi.isFile() && !fi.isHidden();
    });
}

void ForceDirToExist(const QString& sPath)
{
    Trap(kModule, QStringLiteral("ForceDirToExist"), ErrArgs(sPath), [&] {
        QString p = sPath;
        // Any trailing separators become exactly one, so each folder ends at a "/". For "/a/b" the
        // loop makes "/a", then "/a/b", then stops at pos 4, which is size - 1. The root "/" alone
        // never enters the loop.
        while (p.endsWith(QLatin1Char('/')))
            p.chop(1);
        p += QLatin1Char('/');
        if (sPath.isEmpty() || !IsAbsolute(p))
            vb::Raise(vb::ErrPathFormat);
        int pos = 0;
        while (pos < p.size() - 1) {
            const int next = p.indexOf(QLatin1Char('/'), pos + 1);
            const QString folder = p.left(next);
            // The folder itself must be there: one whose name differs only
            // in case is another folder on this file system.
            if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
                vb::Raise(vb::ErrPathFileAccess);
            pos = next;
        }
    });
}

void FileNameFactor(const QString& sPath, QString& vDrive, QString& vDir, QString& vBase, QString& vExt)
{
    Trap(kModule, QStringLiteral("FileNameFactor"), ErrArgs(sPath, vDrive, vDir, vBase, vExt), [&] {
        QString rest = sPath;
        // "C:\Games\x.y" gives "C:", "\Games\", "x" and "y". A part that is not found leaves the
        // caller's variable unchanged.
        const bool drive = HasDrive(rest);
        if (drive) {
            vDrive = rest.left(2);
            rest = rest.mid(2);
        }
        const int slash = LastSeparator(rest, drive);
        if (slash >= 0) {
            vDir = rest.left(slash + 1);
            rest = rest.mid(slash + 1);
        }
        // The last dot splits the name: "a.tar.gz" gives "a.tar" and "gz", and ".ini" gives an
        // empty base.
        const int dot = rest.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0) {
            vBase = rest.left(dot);
            vExt = rest.mid(dot + 1);
        } else {
            vBase = rest;
        }
    });
}

QString GetFullPath(const QString& sBase, const QString& sFile, const QString& sDefaultExt)
{
    return Trap(kModule, QStringLiteral("GetFullPath"), ErrArgs(sBase, sFile, sDefaultExt), [&] {
        const QString file = sFile.trimmed();
        if (file.isEmpty())
            return QString();
        QString base = sBase.trimmed();
        QString ext = sDefaultExt.trimmed();
        if (IsAbsolute(file) || HasDrive(file))
            base.clear();  // the name is already complete
        if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        const QString path = base + file;
        // The name has an extension when a "." comes before any separator
        // scanning back from its end.
        const int slash = LastSeparator(path, HasDrive(path));
        // A dot only in a folder name does not count: "/g/v1.2/save" has no extension, so the
        // default one is added.
        if (path.lastIndexOf(QLatin1Char('.')) > slash)
            return path;
        // Leading dots are stripped, so ".sav" and "sav" both yield one dot.
        while (ext.startsWith(QLatin1Char('.')))
            ext.remove(0, 1);
        return path + QLatin1Char('.') + ext;
    });
}

bool ResolveFullPath(QString& sPath)
{
    return Trap(kModule, QStringLiteral("ResolveFullPath"), ErrArgs(sPath), [&] {
        QString drive, dir, base, ext;
        FileNameFactor(sPath, drive, dir, base, ext);
        if (!drive.isEmpty() || !dir.startsWith(QLatin1Char('/'))) {
            // A relative name, or a drive path made on Windows, is looked for
            // by its file name in the games folder.
            sPath = GetMyGamesDirectory(0) + QLatin1Char('/') + base + QLatin1Char('.') + ext;
        }
        if (!DoesFileExist(sPath))
            return false;
        // The case-blind match replaces the path with the file's real spelling.
        sPath = MatchExistingPath(sPath);
        return true;
    });
}

void ShowEntireForm(FormFrame& frm)
{
    Trap(kModule, QStringLiteral("ShowEntireForm"), ErrArgs(&frm), [&] {
        const platform::ScreenInfo screen = platform::Screen();
        // Pixels times twips per pixel puts the screen into the same units as the form's size.
        const float screenWidth = static_cast<float>(screen.widthPx) * static_cast<float>(screen.twipsPerPixelX);
        const float screenHeight = static_cast<float>(screen.heightPx) * static_cast<float>(screen.twipsPerPixelY);
        // A window larger than the screen is held at the top-left edge
        // rather than pushed partly off it.
        frm.LetTop(std::max(0.0f, (screenHeight - frm.Height()) / 3.0f));
        // A screen 15360 twips wide and a form 9000 wide gives a left edge of 1590.
        frm.LetLeft(std::max(0.0f, (screenWidth - frm.Width()) / 4.0f));
    });
}

void ResetForTest()
{
    // The kept folder listings are not touched here; they go only with the last
    // FolderListingsKept.
    m_sMyGamesDirectory.clear();
    m_sIniPath.clear();
}

} // namespace basCommon
