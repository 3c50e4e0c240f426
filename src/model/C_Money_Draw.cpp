// Drawing of a money note on a screen image, the canvas or the printer: the
// note's colour, the blank note frame, the portrait in its oval, the text in
// two bands and the dotted cut line, laid out in inches at the surface's
// resolution.

#include "model/C_Money.h"

#include "foundation/basBMP.h"
#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "foundation/basQRIM_Draw.h"
#include "model/DrawingExits.h"
#include "model/basQRIM_Codec.h"
#include "model/clsBMP.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QStringList>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using vb::vbCrLf;

namespace {

const QString kObject = QStringLiteral("C_Money");

// A rectangle of device pixels.
struct PixelRect {
    int32_t x, y, w, h;
};

// The note's layout at one resolution: every position is inches times the
// resolution plus the note's corner, every size inches times the
// resolution, each rounded to the nearest pixel (halves to even).
class NoteLayout {
public:
    NoteLayout(double dblDPI, int32_t xStart, int32_t yStart) : m_dpi(dblDPI), m_x(xStart), m_y(yStart) {}

    int32_t X(double inches) const { return vb::CLng(m_x + inches * m_dpi); }
    int32_t Y(double inches) const { return vb::CLng(m_y + inches * m_dpi); }
    int32_t Size(double inches) const { return vb::CLng(inches * m_dpi); }
    PixelRect Box(double l, double t, double w, double h) const { return {X(l), Y(t), Size(w), Size(h)}; }

    // The note's right and bottom edges.
    int32_t Right() const { return X(3.75); }
    int32_t Bottom() const { return Y(2.0); }
    PixelRect Frame() const { return Box(0.125, 0.123, 3.5, 1.75); }
    PixelRect Oval() const { return Box(1.43, 0.52, 0.82, 0.95); }
    // A text band centred on the given distance from the note's left edge:
    // its left edge is rounded only after half the band's width is taken
    // off.
    PixelRect Band(double centre) const
    {
        const int32_t w = Size(0.875);
        return {vb::CLng(m_x + centre * m_dpi - w / 2.0), Y(0.75), w, Size(0.5)};
    }
    int32_t Dash() const { return Size(0.05); }

private:
    double m_dpi;
    int32_t m_x;
    int32_t m_y;
};

// The states saved on a context when it was made: Restore drops every state
// saved since, putting back the earliest of them, so that a picture
// interrupted while playing leaves no saved state or clipping behind.
class SavedStates {
public:
    explicit SavedStates(platform::gdi::HDC hdc) : m_hdc(hdc), m_iLevels(Levels(hdc)) {}
    void Restore() const
    {
        if (Levels(m_hdc) > m_iLevels)
            platform::gdi::RestoreDC(m_hdc, m_iLevels + 1);
    }

private:
    static int32_t Levels(platform::gdi::HDC hdc)
    {
        const int32_t iNext = platform::gdi::SaveDC(hdc);
        if (iNext > 0)
            platform::gdi::RestoreDC(hdc, iNext);
        return iNext - 1;
    }

    platform::gdi::HDC m_hdc;
    int32_t m_iLevels;
};

// The centres of the left and right text bands.
constexpr double kBandCentres[] = {0.85, 3.65 - 0.8125};

void Paint(platform::Surface& objDest, const platform::Picture& picture, const PixelRect& r, int32_t rop)
{
    objDest.PaintPicture(picture, static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                         static_cast<float>(r.h), rop);
}

// Paints a picture whose failure is passed over: its area stays as it was.
void PaintQuietly(platform::Surface& objDest, const platform::Picture& picture, const PixelRect& r, int32_t rop)
{
    const SavedStates states(objDest.hDC());
    DrawingExits::PassOver([&] { Paint(objDest, picture, r, rop); });
    states.Restore();
}

// Loads the picture file at sPath (its name matched without regard to
// case). A failure is settled; sError receives its description.
bool LoadQuietly(const QString& sPath, platform::Picture& picture, QString* sError = nullptr)
{
    return DrawingExits::PassOver([&] {
        try {
            const QString found = basCommon::MatchExistingPath(sPath);
            picture = platform::LoadPicture(found.isEmpty() ? sPath : found);
        } catch (...) {
            if (sError)
                *sError = vb::CurrentAsError().Description();
            throw;
        }
    });
}

// The blank note frame painted with AND over the note's colour. A frame
// that cannot be loaded is reported once per path and left out.
void DrawFrame(platform::Surface& objDest, C_Image& oFrame, const PixelRect& r)
{
    const QString sPath = oFrame.FullPath();
    if (sPath.isEmpty())
        return;
    platform::Picture frame;
    QString sError;
    if (LoadQuietly(sPath, frame, &sError)) {
        PaintQuietly(objDest, frame, r, platform::vbSrcAnd);
        return;
    }
    if (sPath == oFrame.BadPath())
        return;
    oFrame.LetBadPath(sPath);
    platform::MsgBox(QStringLiteral("Unable to process the bitmap named: ") + vbCrLf + sPath + vbCrLf + vbCrLf
                         + QStringLiteral("The following error was reported: ") + vbCrLf + sError + vbCrLf + vbCrLf
                         + QStringLiteral("The area will be left empty."),
                     platform::vbExclamation | platform::vbOKOnly);
}

// What the oval box shows: by edition, the placeholder, a one-bit portrait's
// thumbnail with AND, or a white ellipse (the mask with OR) holding the
// portrait's thumbnail (with AND). Nothing here stops the note.
void DrawPortrait(platform::Surface& objDest, C_Image& oFace, const PixelRect& r)
{
    platform::Picture mask;
    DrawingExits::PassOver([&] {
        clsBMP oBMP;
        mask = oBMP.GetEllipticalWhite();
    });
    const bool bPlaceholderEdition = basQRIM::GameVersion == QLatin1String("5")
                                     || basQRIM::GameVersion == QLatin1String("8");
    if (oFace.FullPath().isEmpty()) {
        if (!bPlaceholderEdition)
            return;
        const QString sHolder = platform::ProgramFolder() + QStringLiteral("/$$$ellipse.dat");
        platform::Picture holder;
        if (basCommon::DoesFileExist(sHolder) && LoadQuietly(sHolder, holder))
            PaintQuietly(objDest, holder, r, platform::vbSrcAnd);
        return;
    }
    const SavedStates states(objDest.hDC());
    DrawingExits::PassOver([&] {
        const QString sThumb = oFace.GetThumbnail();
        platform::Picture thumb;
        if (sThumb.isEmpty() || !LoadQuietly(sThumb, thumb))
            return;
        if (bPlaceholderEdition && basBMP::IsMonochromeBMP(oFace.FullPath())) {
            Paint(objDest, thumb, r, platform::vbSrcAnd);
        } else {
            Paint(objDest, mask, r, platform::vbSrcPaint);
            Paint(objDest, thumb, r, platform::vbSrcAnd);
        }
    });
    states.Restore();
}

} // namespace

void C_Money::DrawMoney(platform::Surface& objDest, double dblDPI, int32_t xStart, int32_t yStart,
                        bool bIncludeImage, bool bIncludeText, bool bIncludeDots)
{
    Trap(kObject, QStringLiteral("DrawMoney"),
         ErrArgs(dblDPI, xStart, yStart, bIncludeImage, bIncludeText, bIncludeDots), [&] {
        const NoteLayout at(dblDPI, xStart, yStart);
        // Whatever way the drawing ends, it leaves no state saved on the
        // context. (The whole context is not saved around the note: the
        // surface's own font changes as the text is fitted, and a saved
        // state would hold on to the font the surface lets go of.)
        const SavedStates states(objDest.hDC());
        DrawingExits::RunThenFinish(
            [&] {
                if (bIncludeImage)
                    basQRIM::DrawDottedBox(objDest, xStart, yStart, at.Right(), at.Bottom(), 0, BackColor);
                if (bIncludeDots)
                    basQRIM::DrawDottedBox(objDest, xStart, yStart, at.Right(), at.Bottom(), at.Dash(), -1);
                if (bIncludeImage) {
                    DrawFrame(objDest, BackImage(), at.Frame());
                    DrawPortrait(objDest, FaceImage(), at.Oval());
                }
                if (!bIncludeText)
                    return;
                const QString sText = basQRIM::TrimBlanks(Text(0));
                const QStringList asLines = sText.isEmpty() ? QStringList() : sText.split(vbCrLf);
                const int16_t nLines = vb::CInt(static_cast<double>(asLines.size()));
                objDest.LetForeColor(basQRIM::PrintBlackColor);
                for (const double centre : kBandCentres) {
                    const PixelRect band = at.Band(centre);
                    if (!bIncludeImage)
                        objDest.Line(static_cast<float>(band.x), static_cast<float>(band.y),
                                     static_cast<float>(band.x + band.w), static_cast<float>(band.y + band.h),
                                     BackColor, platform::Surface::LineShape::BoxFilled);
                    basDraw::Draw_MultiLineText(objDest, asLines, nLines, QStringLiteral("Times New Roman"), true,
                                                false, band.x, band.y, band.w, band.h, basQRIM::PrintBlackColor);
                }
            },
            [&] { states.Restore(); });
    });
}
