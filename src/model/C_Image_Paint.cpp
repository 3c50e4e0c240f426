// Painting of the picture reference: the whole picture fitted into a
// rectangle, the zoom window stretched over one, the board's thumbnails, and
// the thumbnail files with their rebuild rule.

#include "model/C_Image.h"

#include "foundation/basBMP.h"
#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "model/frmBMP.h"
#include "platform/App.h"
#include "platform/FileStamp.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using vb::vbCrLf;

namespace {

const QString kObject = QStringLiteral("C_Image!");

QString NotFoundMessage(const QString& sPath)
{
    return QStringLiteral("The file named '") + sPath + QStringLiteral("' was not found on the disk.") + vbCrLf
           + QStringLiteral("The area will be left empty.");
}

QString NotLoadedMessage(const QString& sPath, const QString& sError)
{
    return QStringLiteral("The image named '") + sPath + QStringLiteral("' could not be loaded.") + vbCrLf + vbCrLf
           + QStringLiteral("The following errror was reported:") + vbCrLf + vbCrLf + sError + vbCrLf + vbCrLf
           + QStringLiteral("The area will be left empty.");
}

// One painting step in resume-next mode (an error is passed over).
template <class F> bool Step(F&& step, QString* sError = nullptr)
{
    return basErrLog::ResumeNext(std::forward<F>(step), sError);
}

// Pictures decoded for painting, by path and file stamp: a redraw decodes
// nothing that did not change. Whether a picture is a one-bit bitmap is kept
// with it once asked. The program's own files that it rewrites (thumbnails,
// the recoloured copy) do not come here.
//
// The pictures kept hold at most a budget of bytes: a new one gives up the
// least recently used, and one larger than the whole budget is used and not
// kept. The budget is the largest picture the reader decodes, so that the
// picture drawn last (an editor's preview redrawn at every move of its
// zoom) is always kept, and hundreds of pictures of an ordinary game fit.
struct DecodedPicture {
    platform::FileStamp stamp;
    platform::Picture picture;
    std::optional<bool> bMono;
    uint64_t lastUse = 0;
};
struct DecodedPictureCache {
    std::map<QString, DecodedPicture> pictures;
    qsizetype bytes = 0;
    qsizetype budget = C_Image::kDecodedPictureBudget;
    uint64_t uses = 0;

    void Erase(std::map<QString, DecodedPicture>::iterator it)
    {
        bytes -= it->second.picture.HeldBytes();
        pictures.erase(it);
    }
    // Gives up the least recently used pictures until `more` bytes fit.
    void MakeRoom(qsizetype more)
    {
        while (!pictures.empty() && bytes + more > budget)
            Erase(std::min_element(pictures.begin(), pictures.end(), [](const auto& a, const auto& b) {
                return a.second.lastUse < b.second.lastUse;
            }));
    }
};
DecodedPictureCache& DecodedPictures()
{
    static DecodedPictureCache cache;
    return cache;
}

// The picture sPath names (found at sFound), decoded once for each state of
// the file; raises as LoadPicture does. A picture that is not kept is given
// in spare, which the caller holds only while it draws.
DecodedPicture& Decoded(const QString& sPath, const QString& sFound, DecodedPicture& spare)
{
    DecodedPictureCache& cache = DecodedPictures();
    const platform::FileStamp stamp = platform::StampOf(sFound);
    auto it = cache.pictures.find(sPath);
    if (it != cache.pictures.end() && stamp.exists && it->second.stamp == stamp) {
        it->second.lastUse = ++cache.uses;
        return it->second;
    }
    if (it != cache.pictures.end())
        cache.Erase(it);
    DecodedPicture d{stamp, platform::LoadPicture(sFound), std::nullopt, ++cache.uses};
    const qsizetype held = d.picture.HeldBytes();
    if (!stamp.exists || held > cache.budget) {
        spare = std::move(d);
        return spare;
    }
    cache.MakeRoom(held);
    cache.bytes += held;
    return cache.pictures.emplace(sPath, std::move(d)).first->second;
}

// Loads the existing file at sPath (its name matched without regard to
// case); sError receives the description of a failure. bKept takes the
// picture from the decoded pictures; *bMono, when given, receives whether
// sPath is a one-bit bitmap.
bool TryLoad(const QString& sPath, platform::Picture& picture, QString& sError, bool bKept = false,
             bool* bMono = nullptr)
{
    return Step(
        [&] {
            const QString found = basCommon::MatchExistingPath(sPath);
            const QString file = found.isEmpty() ? sPath : found;
            if (!bKept) {
                picture = platform::LoadPicture(file);
            } else {
                DecodedPicture spare;
                DecodedPicture& d = Decoded(sPath, file, spare);
                picture = d.picture;
                if (picture.IsNull() || picture.Width() <= 0 || picture.Height() <= 0)
                    vb::Raise(vb::ErrInvalidPicture);
                if (bMono) {
                    if (!d.bMono)
                        d.bMono = basBMP::IsMonochromeBMP(sPath);
                    *bMono = *d.bMono;
                }
                return;
            }
            if (picture.IsNull() || picture.Width() <= 0 || picture.Height() <= 0)
                vb::Raise(vb::ErrInvalidPicture);
        },
        &sError);
}

// The picture of natural size pw x ph fitted into (l, t)-(r, b) with its
// aspect kept and centred across the other direction.
struct Fitted {
    int32_t x, y, w, h;
};
Fitted FitPicture(int32_t l, int32_t t, int32_t r, int32_t b, double pw, double ph)
{
    const double sx = (r - l) / pw;
    const double sy = (b - t) / ph;
    Fitted f{};
    if (sx < sy) {
        f.x = l;
        f.w = r - l;
        f.h = vb::CLng((b - t) * sx / sy);
        f.y = vb::CLng(((b - t) - f.h) / 2.0 + t);
    } else {
        f.y = t;
        f.h = b - t;
        f.w = vb::CLng((r - l) * sy / sx);
        f.x = vb::CLng(((r - l) - f.w) / 2.0 + l);
    }
    return f;
}

void PaintFitted(platform::Surface& objDest, const platform::Picture& picture, int32_t l, int32_t t, int32_t r,
                 int32_t b, int32_t rop)
{
    const Fitted f = FitPicture(l, t, r, b, picture.Width(), picture.Height());
    objDest.PaintPicture(picture, static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.w),
                         static_cast<float>(f.h), rop);
}

} // namespace

bool C_Image::RecolouredCopy(const QString& sPath, int32_t lBackColor, platform::Picture& picture)
{
    const QString temp = basCommon::GetMyGamesDirectory(0) + QStringLiteral("/TempImage.bmp");
    bool made = false;
    Step([&] { made = basBMP::ChangeMonoBmpBackColor(sPath, temp, basDraw::Draw_ReverseColor(lBackColor)); });
    return made && Step([&] { picture = platform::LoadPicture(temp); });
}

C_Image::ZoomSquare C_Image::ZoomWindow(int32_t w, int32_t h, int16_t iZoom, double xc, double yc)
{
    const int16_t zoom = std::clamp<int16_t>(iZoom, -10, 90);
    const double side = std::clamp(std::max(w, h) / std::pow(2.0, zoom / 10.0), 1.0, 32767.0);
    const int32_t s = vb::CLng(side);
    return {s, vb::CLng(xc - s / 2.0), vb::CLng(yc - s / 2.0)};
}

void C_Image::PaintPictureCentered(platform::Surface& objDest, int32_t l, int32_t t, int32_t r, int32_t b,
                                   int32_t lBackColor)
{
    Trap(kObject, QStringLiteral("PaintPictureCentered"), ErrArgs(&objDest, l, t, r, b, lBackColor), [&] {
        platform::Picture picture;
        bool bMono = false;
        if (!LoadForPainting(picture, &bMono))
            return;
        Step([&] {
            if (!bMono) {
                PaintFitted(objDest, picture, l, t, r, b, platform::vbSrcCopy);
            } else if (lBackColor == -1) {
                PaintFitted(objDest, picture, l, t, r, b, platform::vbSrcAnd);
            } else {
                platform::Picture recoloured;
                const bool ok = RecolouredCopy(m_sFullPath, lBackColor, recoloured);
                PaintFitted(objDest, ok ? recoloured : picture, l, t, r, b, platform::vbSrcCopy);
            }
        });
    });
}

bool C_Image::LoadForPainting(platform::Picture& picture, bool* bMono)
{
    if (!basCommon::DoesFileExist(m_sFullPath)) {
        if (m_sBadPath != m_sFullPath) {
            platform::MsgBox(NotFoundMessage(m_sFullPath), platform::vbOKOnly);
            LetBadPath(m_sFullPath);
        }
        return false;
    }
    QString sError;
    if (TryLoad(m_sFullPath, picture, sError, true, bMono))
        return true;
    if (m_sBadPath != m_sFullPath) {
        platform::MsgBox(NotLoadedMessage(m_sFullPath, sError), platform::vbOKOnly);
        LetBadPath(m_sFullPath);
    }
    return false;
}

bool C_Image::PaintPictureZoomed(platform::Surface& objDest, PictureBox& picOriginal, int16_t ScaleMode, int32_t l,
                                 int32_t t, int32_t r, int32_t b, int32_t lBackColor)
{
    return Trap(kObject, QStringLiteral("PaintPictureZoomed"),
                ErrArgs(&objDest, &picOriginal, ScaleMode, l, t, r, b, lBackColor), [&] {
        platform::Picture picture;
        bool bMono = false;
        if (!LoadForPainting(picture, &bMono))
            return false;

        // The scratch box takes the picture (and its size).
        QString sError;
        const bool loaded = Step(
            [&] {
                picOriginal.Cls();
                picOriginal.LetPicture(picture);
            },
            &sError);
        if (!loaded) {
            const QString msg = QStringLiteral("Unable to LoadPicture for file named '") + m_sFullPath
                                + QStringLiteral("'") + vbCrLf + QStringLiteral("Area will be left blank.") + vbCrLf
                                + vbCrLf + QStringLiteral("The following error was reported: ") + sError;
            platform::MsgBox(msg, platform::vbOKOnly);
            basErrLog::ErrLogToFile(msg, true, 0);
            return false;
        }

        // The zoom window: a square of `side` picture pixels about the centre.
        int32_t w = 0;
        int32_t h = 0;
        Step([&] {
            if (ScaleMode == platform::vbTwips) {
                const platform::ScreenInfo s = platform::Screen();
                w = vb::CLng(picOriginal.Width() / s.twipsPerPixelX);
                h = vb::CLng(picOriginal.Height() / s.twipsPerPixelY);
            } else {
                w = picOriginal.WidthPx();
                h = picOriginal.HeightPx();
            }
        });
        if (m_fXCenter == 0 && m_fYCenter == 0) {
            Step([&] { LetXCenter(w / 2.0f); });
            Step([&] { LetYCenter(h / 2.0f); });
        }
        const ZoomSquare win = ZoomWindow(w, h, m_iZoom, m_fXCenter, m_fYCenter);
        const platform::Surface::SourceRect square{static_cast<float>(win.left), static_cast<float>(win.top),
                                                   static_cast<float>(win.side), static_cast<float>(win.side)};

        auto paint = [&](const platform::Picture& p, int32_t rop) {
            objDest.PaintPicture(p, static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l),
                                 static_cast<float>(b - t), square, rop);
        };
        return Step([&] {
            if (!bMono) {
                paint(picOriginal.Picture(), platform::vbSrcCopy);
            } else if (lBackColor == -1) {
                paint(picOriginal.Picture(), platform::vbSrcAnd);
            } else {
                platform::Picture recoloured;
                if (RecolouredCopy(m_sFullPath, lBackColor, recoloured))
                    paint(recoloured, platform::vbSrcCopy);
                else
                    paint(picOriginal.Picture(), platform::vbSrcAnd);
            }
        });
    });
}

void C_Image::DrawBitmapToScreen(platform::Surface& objDest, int32_t l, int32_t t, int32_t W, int32_t H)
{
    Trap(kObject, QStringLiteral("DrawBitmapToScreen"), ErrArgs(&objDest, l, t, W, H), [&] {
        if (m_sFullPath.isEmpty())
            return;
        // The board's copy of the thumbnail serves while the picture file and
        // the zoom window are those it was built from.
        if (!m_imgThumb.isNull() && !IsFateCorner() && !QFileInfo(m_sFullPath).fileName().startsWith(QLatin1Char('.'))) {
            const platform::FileStamp stamp = platform::StampOf(m_sFullPath);
            if (stamp.exists && ThumbnailInputs(stamp.Text()) == m_sThumbInputs) {
                Step([&] { PaintFitted(objDest, platform::Picture(m_imgThumb), l, t, l + W, t + H, platform::vbSrcCopy); });
                return;
            }
        }
        const QString thumb = GetThumbnail(false);
        if (thumb.isEmpty() || !basCommon::DoesFileExist(thumb))
            return;
        if (SpaceOrCorner == QLatin1String("Space") || SpaceOrCorner == QLatin1String("Corner"))
            PaintThumbnail(objDest, l, t, l + W, t + H);
        else if (SpaceOrCorner == QLatin1String("Token") || SpaceOrCorner == QLatin1String("Money"))
            basErrLog::ErrUnexVal(QStringLiteral("SpaceOrCorner"), SpaceOrCorner);
    });
}

bool C_Image::IsFateCorner() const { return SpaceOrCorner == QLatin1String("Corner") && Index == 3; }

void C_Image::PaintThumbnail(platform::Surface& objDest, int32_t l, int32_t t, int32_t r, int32_t b)
{
    Trap(kObject, QStringLiteral("PaintThumbnail"), ErrArgs(&objDest, l, t, r, b), [&] {
        const bool bFate = IsFateCorner();
        const QString src = bFate ? platform::ProgramFolder() + QStringLiteral("/fate.dat") : Thumbname();
        if (!basCommon::DoesFileExist(src)) {
            if (m_sBadPath != m_sFullPath)
                platform::MsgBox(NotFoundMessage(src), platform::vbOKOnly);
            return;
        }
        platform::Picture picture;
        QString sError;
        if (!TryLoad(src, picture, sError, bFate)) {
            platform::MsgBox(NotLoadedMessage(src, sError), platform::vbOKOnly);
            return;
        }
        if (!bFate && !m_sCheckedInputs.isEmpty()) {
            m_sThumbInputs = m_sCheckedInputs;
            m_imgThumb = picture.Image();
        }
        Step([&] { PaintFitted(objDest, picture, l, t, r, b, platform::vbSrcCopy); });
    });
}

namespace {

// What the program knows of a thumbnail file it built: the inputs it was
// built from, those of the reference once built (a zoom window without a
// centre gets the picture's centre), that centre, and the file's stamp.
struct ThumbRecord {
    QString sBefore;
    QString sAfter;
    int16_t iXCenter = 0;
    int16_t iYCenter = 0;
    QString sStamp;

    QString Text() const
    {
        return QStringList{sBefore, sAfter, QString::number(iXCenter), QString::number(iYCenter), sStamp}.join(
            QLatin1Char('\n'));
    }
    static std::optional<ThumbRecord> FromText(const QString& text)
    {
        const QStringList f = text.split(QLatin1Char('\n'));
        if (f.size() != 5)
            return std::nullopt;
        bool okX = false, okY = false;
        ThumbRecord r{f[0], f[1], f[2].toShort(&okX), f[3].toShort(&okY), f[4]};
        if (!okX || !okY)
            return std::nullopt;
        return r;
    }
};

// The thumbnails built in this run, by file. A build that reported a
// problem is known for this run only (the next start builds it again and
// reports again); the others also carry their record on the file itself.
std::map<QString, ThumbRecord>& BuiltThumbnails()
{
    static std::map<QString, ThumbRecord> built;
    return built;
}

// The record of the thumbnail file t as it is now, if the program built it.
std::optional<ThumbRecord> RecordOf(const QString& t, const platform::FileStamp& stamp)
{
    const QString sStamp = stamp.Text();
    auto it = BuiltThumbnails().find(t);
    if (it != BuiltThumbnails().end() && it->second.sStamp == sStamp)
        return it->second;
    std::optional<ThumbRecord> r = ThumbRecord::FromText(platform::FileNote(t));
    if (r && r->sStamp == sStamp)
        return r;
    return std::nullopt;
}

} // namespace

void C_Image::ForgetThumbnailCopy()
{
    m_sThumbInputs.clear();
    m_imgThumb = QImage();
}

void C_Image::ForgetDecodedPictures()
{
    DecodedPictures().pictures.clear();
    DecodedPictures().bytes = 0;
    BuiltThumbnails().clear();
}

void C_Image::SetDecodedPictureBudget(qsizetype bytes)
{
    DecodedPictures().budget = bytes;
    DecodedPictures().MakeRoom(0);
}

qsizetype C_Image::DecodedPictureBytes() { return DecodedPictures().bytes; }

QString C_Image::ThumbnailInputs(const QString& sPictureStamp) const
{
    int32_t background = basQRIM::BoardBackColor;
    if (SpaceOrCorner == QLatin1String("Money"))
        background = basPosit::MoneyNotes(Index).BackColor;
    return QStringList{SpaceOrCorner, QString::number(Index), m_sFullPath, sPictureStamp, QString::number(m_iZoom),
                       QString::number(m_fXCenter), QString::number(m_fYCenter), QString::number(background)}
        .join(QLatin1Char('|'));
}

QString C_Image::GetThumbnail(bool bGrayOnly)
{
    return Trap(kObject, QStringLiteral("GetThumbnail"), ErrArgs(bGrayOnly), [&]() -> QString {
        m_sCheckedInputs.clear();
        if (m_sFullPath.isEmpty())
            return QString();
        if (!basCommon::DoesFileExist(m_sFullPath)) {
            if (m_sBadPath.toLower() == m_sFullPath.toLower())
                return QString();
            platform::MsgBox(QStringLiteral("The file named '") + m_sFullPath + QStringLiteral("' was not found.")
                                 + vbCrLf + QStringLiteral("The image will not be drawn."),
                             platform::vbOKOnly);
            LetBadPath(m_sFullPath);
            return m_sFullPath;
        }
        const QString thumb = Thumbname();
        const platform::FileStamp picture = platform::StampOf(basCommon::MatchExistingPath(m_sFullPath));
        const QString sInputs = ThumbnailInputs(picture.Text());
        // The thumbnail is the program's own file, looked up by its exact
        // name. It is current when it was built from these inputs and has not
        // been written since, and is not older than the picture.
        const platform::FileStamp file = platform::StampOf(thumb);
        std::optional<ThumbRecord> record;
        if (file.exists && file.ModifiedMs() >= picture.ModifiedMs())
            record = RecordOf(thumb, file);
        if (record && (record->sBefore == sInputs || record->sAfter == sInputs)) {
            // As the build would have: a zoom window without a centre takes
            // the picture's.
            if (record->sBefore == sInputs && record->sAfter != sInputs) {
                LetXCenter(record->iXCenter);
                LetYCenter(record->iYCenter);
            }
            m_sCheckedInputs = record->sAfter;
            return thumb;
        }

        // Thumbnails are always built in colour.
        const int64_t lBoxes = platform::MessageBoxesShown();
        frmBMP& canvas = frmBMP::Default();
        if (SpaceOrCorner == QLatin1String("Space"))
            canvas.CreateThumbRotatedTo90(*this);
        else if (SpaceOrCorner == QLatin1String("Corner"))
            canvas.CreateThumbRotatedTo45(*this);
        else if (SpaceOrCorner == QLatin1String("Money") || SpaceOrCorner == QLatin1String("Token"))
            canvas.CreateThumbElliptical(*this, false);
        else
            basErrLog::ErrUnexVal(QStringLiteral("SpaceOrCorner"), SpaceOrCorner);

        const platform::FileStamp built = platform::StampOf(thumb);
        if (built.exists) {
            ThumbRecord r{sInputs, ThumbnailInputs(picture.Text()), m_fXCenter, m_fYCenter, built.Text()};
            BuiltThumbnails()[thumb] = r;
            if (platform::MessageBoxesShown() == lBoxes)
                platform::SetFileNote(thumb, r.Text());
            m_sCheckedInputs = r.sAfter;
        }
        return thumb;
    });
}
