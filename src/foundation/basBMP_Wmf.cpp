// Metafiles of basBMP: recognised by name, loaded with or without the
// placeable header, and played into a rectangle of a device context.

#include "foundation/basBMP.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "platform/MsgBox.h"

#include <QFile>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace basBMP {

namespace {
const QString kModule = QStringLiteral("basBMP!");
} // namespace

bool IsWMF(const QString& sPath)
{
    // right(4) returns the whole text when it is shorter than four characters, so "wmf" alone is
    // false and "A.WMF" is true.
    return sPath.right(4).toLower() == QStringLiteral(".wmf");
}

std::unique_ptr<platform::Metafile> LoadTheMetafile(const QString& sPath)
{
    return Trap(kModule, QStringLiteral("LoadTheMetafile"), ErrArgs(sPath), [&]() -> std::unique_ptr<platform::Metafile> {
        // Uses the real spelling when the name differs in case on disk; when no match exists, the
        // name as given is tried and the open fails.
        const QString found = basCommon::MatchExistingPath(sPath);
        QFile f(found.isEmpty() ? sPath : found);
        if (!f.open(QIODevice::ReadOnly))
            return nullptr;
        // Data beyond what a metafile may hold is not read at all.
        if (f.size() > platform::kMaxMetafileFileBytes)
            return nullptr;
        const QByteArray bytes = f.readAll();
        // When ReadPlaceableHeader finds the placeable key, the records start after
        // kPlaceableHeaderBytes; otherwise they start at byte 0.
        const qint64 start = platform::ReadPlaceableHeader(bytes) ? platform::kPlaceableHeaderBytes : 0;
        return platform::Metafile::FromBits(bytes.mid(start));
    });
}

void BMP_DrawWMF(platform::gdi::HDC hDC, const QString& sPath, QString& vLastWarned, int32_t lX, int32_t lY,
                 int32_t lWidth, int32_t lHeight)
{
    Trap(kModule, QStringLiteral("BMP_DrawWMF"), ErrArgs(hDC, sPath, vLastWarned, lX, lY, lWidth, lHeight), [&] {
        // An empty path draws nothing and shows no warning.
        if (sPath.isEmpty())
            return;
        if (!basCommon::DoesFileExist(sPath)) {
            // Only the last reported path is kept, so repaints of one missing file warn once,
            // while switching to another path and back warns again.
            if (vLastWarned != sPath) {
                platform::MsgBox(QStringLiteral("Could not find file named '") + sPath + QStringLiteral("'. ") + vb::vbCrLf
                                     + QStringLiteral("Area will be left empty. "),
                                 platform::vbExclamation | platform::vbOKOnly);
                vLastWarned = sPath;
            }
            return;
        }
        const std::unique_ptr<platform::Metafile> mf = LoadTheMetafile(sPath);
        // A file that fails to load and one that loads but fails to play share the single message
        // below.
        if (mf && platform::PlayMetafileInRect(hDC, *mf, lX, lY, lWidth, lHeight))
            return;
        if (vLastWarned != sPath) {
            platform::MsgBox(QStringLiteral("Unable to read the file named '") + sPath + QStringLiteral("'."));
            vLastWarned = sPath;
        }
    });
}

} // namespace basBMP
