/*
 * Reads and writes a picture reference's part of a game-file record and keeps its full path, the
 * path last reported as missing, its zoom step and its centre. SetQuotedString takes the fields
 * from the front of the line, sets kind and index, and passes the stored path to LetRelativePath.
 * That method resolves the path against the games and program folders and hands the result to
 * LetFullPath, which resets zoom and centre. GetQuotedString turns the path back into record form
 * through RelativePath. A warning about a missing picture is shown only while m_sBadPath differs
 * from m_sFullPath; after it, both hold the same path, so the same path is not reported again.
 */
#include "model/C_Image.h"

#include "foundation/basBMP.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/basQRIM_Codec.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <algorithm>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using vb::vbCrLf;

namespace {
const QString kObject = QStringLiteral("C_Image!");

// The kinds Thumbname builds a name for without passing the kind to ErrUnexVal.
bool IsThumbnailKind(const QString& sKind)
{
    return sKind == QLatin1String("Space") || sKind == QLatin1String("Corner") || sKind == QLatin1String("Money")
           || sKind == QLatin1String("Token");
}

QString InvalidFileMessage(const QString& sFullPath)
{
    return QStringLiteral("The file named '") + sFullPath + QStringLiteral("' is invalid or does not exist.") + vbCrLf
           + QStringLiteral("Area will be left empty.");
}

// sFullPath after the folder sFolder and its separator, when it lies below
// that folder (names compared without regard to case); else empty.
QString BelowFolder(const QString& sFullPath, const QString& sFolder)
{
    // The separator is part of the prefix, so for folder "/g/Games" the path "/g/Games2/a.bmp" is
    // not taken as lying below it.
    const QString prefix = sFolder + QLatin1Char('/');
    // An empty folder matches nothing, so a path is never cut down against an unknown folder.
    if (sFolder.isEmpty() || !sFullPath.startsWith(prefix, Qt::CaseInsensitive))
        return QString();
    return sFullPath.mid(prefix.size());
}

// Record form: "Pics/a.bmp" becomes "Pics\a.bmp"; ToNativeSeparators undoes it.
QString ToStoredSeparators(QString s) { return s.replace(QLatin1Char('/'), QLatin1Char('\\')); }
QString ToNativeSeparators(QString s) { return s.replace(QLatin1Char('\\'), QLatin1Char('/')); }

// The existing file for sPath (its own name, else the name in its folder
// that matches without regard to case), or empty.
QString ExistingFile(const QString& sPath)
{
    if (!basCommon::DoesFileExist(sPath))
        return QString();
    return basCommon::MatchExistingPath(sPath);
}
} // namespace

void C_Image::LetBadPath(const QString& sNewBadPath)
{
    Trap(kObject, QStringLiteral("BadPath"), ErrArgs(sNewBadPath), [&] {
        // The argument is only compared with the remembered path; what gets stored is always the
        // current full path.
        if (sNewBadPath == m_sBadPath)
            return;
        if (!m_sFullPath.isEmpty())
            platform::MsgBox(InvalidFileMessage(m_sFullPath), platform::vbExclamation | platform::vbOKOnly);
        m_sBadPath = m_sFullPath;
    });
}

void C_Image::RestoreBadPath(const QString& sKeptBadPath)
{
    if (m_sBadPath == m_sFullPath)
        return;
    LetBadPath(sKeptBadPath);
}

void C_Image::LetFullPath(const QString& sNewPath)
{
    Trap(kObject, QStringLiteral("FullPath"), ErrArgs(sNewPath), [&] {
        // An unchanged path keeps its zoom and centre, so copying a reference onto itself loses
        // nothing.
        if (sNewPath == m_sFullPath)
            return;
        m_sFullPath = sNewPath;
        if (!basCommon::DoesFileExist(sNewPath))
            LetBadPath(sNewPath);
        // The old zoom window and centre belong to the previous picture and its size.
        m_iZoom = 0;
        m_fXCenter = 0;
        m_fYCenter = 0;
    });
}

QString C_Image::GetNextTest(QString& sOneLine) const { return basQRIM::GetNextField(sOneLine); }

QString C_Image::GetQuotedString() const
{
    return Trap(kObject, QStringLiteral("GetQuotedString"), QString(), [&] {
        const QLatin1Char comma(',');
        return basQRIM::Quote(RelativePath()) + comma + basQRIM::NumberField(m_fXCenter) + comma
               + basQRIM::NumberField(m_fYCenter) + comma + basQRIM::NumberField(m_iZoom);
    });
}

void C_Image::Init(const QString& sFullPath, const QString& sSpaceOrCorner, int16_t iIndex)
{
    Trap(kObject, QStringLiteral("Init"), ErrArgs(sFullPath, sSpaceOrCorner, iIndex), [&] {
        LetFullPath(sFullPath);
        LetBadPath(QString());
        SpaceOrCorner = sSpaceOrCorner;
        Index = iIndex;
    });
}

bool C_Image::IsDifferentFrom(const C_Image& other) const
{
    return m_sFullPath != other.m_sFullPath || m_iZoom != other.m_iZoom || m_fXCenter != other.m_fXCenter
           || m_fYCenter != other.m_fYCenter || SpaceOrCorner != other.SpaceOrCorner || Index != other.Index;
}

bool C_Image::IsWMF() const { return basBMP::IsWMF(m_sFullPath); }

void C_Image::LoadFromObject(const C_Image& objMaster, bool bBadPathReport)
{
    Trap(kObject, QStringLiteral("LoadFromObject"), ErrArgs(&objMaster, bBadPathReport), [&] {
        if (&objMaster == this)
            return;
        // The flag chooses whether copying a bad path may show a warning.
        if (bBadPathReport)
            LetBadPath(objMaster.BadPath());
        else
            m_sBadPath = objMaster.BadPath();
        // The bad path is copied first, so a missing path the master already reported is not
        // reported again by LetFullPath.
        LetFullPath(objMaster.FullPath());
        // Zoom and centre are set after the path because LetFullPath resets them.
        LetZoom(objMaster.Zoom());
        LetXCenter(objMaster.XCenter());
        LetYCenter(objMaster.YCenter());
        SpaceOrCorner = objMaster.SpaceOrCorner;
        Index = objMaster.Index;
    });
}

int16_t C_Image::Orient() const
{
    // Seven spaces to a side, with division rounded down: index 13 gives 1, and index -1 gives
    // (-7)/7 = -1.
    if (SpaceOrCorner == QLatin1String("Space"))
        return static_cast<int16_t>(Index >= 0 ? Index / 7 : (Index - 6) / 7);
    // For example, corner 2 gives 6.
    if (SpaceOrCorner == QLatin1String("Corner"))
        return static_cast<int16_t>(Index + 4);
    return 0;
}

QString C_Image::RelativePath() const
{
    return Trap(kObject, QStringLiteral("RelativePath"), QString(), [&] {
        // The games folder is tried first, so its relative form wins when a picture lies below
        // both folders.
        QString rel = BelowFolder(m_sFullPath, basCommon::GetMyGamesDirectory(0));
        if (rel.isEmpty())
            rel = BelowFolder(m_sFullPath, platform::ProgramFolder());
        // A path below neither folder is kept whole: "/home/x/p.bmp" is stored as "\home\x\p.bmp",
        // and LetRelativePath reads it back as absolute.
        return ToStoredSeparators(rel.isEmpty() ? m_sFullPath : rel);
    });
}

void C_Image::LetRelativePath(const QString& sRelativeFile)
{
    Trap(kObject, QStringLiteral("RelativePath"), ErrArgs(sRelativeFile), [&] {
        QString v = sRelativeFile;
        // In that edition corner 3 always shows the fixed picture.
        if (basQRIM::GameVersion == QLatin1String("8") && SpaceOrCorner == QLatin1String("Corner") && Index == 3)
            v = QStringLiteral("fate.dat");
        v = basQRIM::TrimBlanks(v);
        if (v.isEmpty()) {
            LetFullPath(QString());
            return;
        }
        const QString games = basCommon::GetMyGamesDirectory(0);
        const QString program = platform::ProgramFolder();

        // A drive letter ("C:") or a server path ("\\host") marks a path made on Windows.
        const bool bDrive = v.size() >= 2 && v[1] == QLatin1Char(':');
        const bool bServer = v.startsWith(QLatin1String("\\\\"));
        if (bDrive || bServer) {
            // Made on another system: only its file name can be looked up.
            const qsizetype cut = std::max(v.lastIndexOf(QLatin1Char('\\')), bDrive ? qsizetype(1) : qsizetype(-1));
            // The name after the last backslash, or after the colon of a bare drive:
            // "C:\Games\pic.bmp" gives "pic.bmp", and "C:pic.bmp" gives "pic.bmp".
            const QString name = ToNativeSeparators(v.mid(cut + 1));
            QString found;
            // A name that still holds a "/" is not looked up, so the search stays inside the two
            // folders.
            if (!name.isEmpty() && !name.contains(QLatin1Char('/'))) {
                found = ExistingFile(games + QLatin1Char('/') + name);
                if (found.isEmpty())
                    found = ExistingFile(program + QLatin1Char('/') + name);
            }
            // Not found: kept as stored, a missing picture.
            LetFullPath(found.isEmpty() ? v : found);
            return;
        }

        const QString native = ToNativeSeparators(v);
        // A path starting with "/" is absolute; any other path is taken as relative to the games
        // folder.
        const QString full = native.startsWith(QLatin1Char('/')) ? native : games + QLatin1Char('/') + native;
        QString found = ExistingFile(full);
        if (!found.isEmpty()) {
            LetFullPath(found);
            return;
        }
        // When the games folder has no such file, the program folder is tried. A path that exists
        // in neither place is still set, so LetFullPath reports it as missing.
        const QString fallback = basCommon::GetFullPath(program, native, QStringLiteral("*.bmp"));
        found = ExistingFile(fallback);
        LetFullPath(found.isEmpty() ? fallback : found);
    });
}

void C_Image::SetBadPath(const QString& sError)
{
    Trap(kObject, QStringLiteral("SetBadPath"), ErrArgs(sError), [&] {
        // A path that has already been reported stays silent.
        if (m_sFullPath == m_sBadPath)
            return;
        if (!m_sFullPath.isEmpty()) {
            QString msg = InvalidFileMessage(m_sFullPath);
            if (!sError.isEmpty())
                msg += vbCrLf + vbCrLf + QStringLiteral("The following error was reported") + vbCrLf + sError;
            platform::MsgBox(msg, platform::vbExclamation | platform::vbOKOnly);
        }
        m_sBadPath = m_sFullPath;
    });
}

QString C_Image::SetQuotedString(QString& sOneLine, const QString& sSpaceOrCorner, int16_t iIndex)
{
    return Trap(kObject, QStringLiteral("SetQuotedString"), ErrArgs(sOneLine, sSpaceOrCorner, iIndex), [&] {
        // Kind and index are set before the path because LetRelativePath reads them for the
        // corner-3 rule.
        SpaceOrCorner = sSpaceOrCorner;
        Index = iIndex;
        LetRelativePath(basQRIM::GetNextField(sOneLine));
        const QString sX = basQRIM::GetNextField(sOneLine);
        const QString sY = basQRIM::GetNextField(sOneLine);
        const QString sZoom = basQRIM::GetNextField(sOneLine);
        // A missing or non-numeric field reads as 0, so a short record gives a centre of 0 and
        // zoom 0.
        auto value = [](const QString& s) -> int16_t {
            return basQRIM::IsNumericField(s) ? basQRIM::IntegerField(s) : int16_t(0);
        };
        // Each centre passes through LetCenter and is stored rounded to a whole number.
        LetXCenter(value(sX));
        LetYCenter(value(sY));
        LetZoom(value(sZoom));
        return sOneLine;
    });
}

QString C_Image::Thumbname() const
{
    return Trap(kObject, QStringLiteral("Thumbname"), QString(), [&] {
        if (SpaceOrCorner.isEmpty())
            return QString();
        // An unknown kind goes to ErrUnexVal; an empty kind has already returned "".
        if (!IsThumbnailKind(SpaceOrCorner))
            basErrLog::ErrUnexVal(QStringLiteral("SpaceOrCorner"), SpaceOrCorner);
        // For example, space 12 gives "<games folder>/Space12.bmp".
        return basCommon::GetMyGamesDirectory(0) + QLatin1Char('/') + SpaceOrCorner + QString::number(Index)
               + QStringLiteral(".bmp");
    });
}

void C_Image::LetXCenter(float fXCenter) { LetCenter(m_fXCenter, fXCenter, QStringLiteral("XCenter")); }
void C_Image::LetYCenter(float fYCenter) { LetCenter(m_fYCenter, fYCenter, QStringLiteral("YCenter")); }

void C_Image::LetCenter(int16_t& iStored, float fValue, const QString& sProperty)
{
    Trap(kObject, sProperty, ErrArgs(fValue), [&] {
        // The value is compared with the rounded value stored: 40.0 against 40 changes nothing,
        // while 40.6 is stored as 41.
        if (fValue == static_cast<float>(iStored))
            return;
        iStored = vb::CInt(fValue);
    });
}

void C_Image::LetZoom(int16_t iZoom)
{
    Trap(kObject, QStringLiteral("Zoom"), ErrArgs(iZoom), [&] {
        if (iZoom == m_iZoom)
            return;
        m_iZoom = iZoom;
    });
}
