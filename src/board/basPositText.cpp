// Special texts, side names and text fitting. Free texts are fitted at a
// reference board of 500 pixels (2500 for the subtitle): a font of the slot's
// height is created on the current device context, the text is measured, and
// the character width that makes it fit is stored as a fraction of the board,
// so that the fit holds at every zoom.

#include "board/basPosit.h"

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "platform/App.h"
#include "platform/vbrt.h"

#include <cmath>

namespace basPosit {

namespace {

const QString kModule = QStringLiteral("basPosit!");
const QString kCrLf = vb::vbCrLf;

// The reference board widths, in pixels.
constexpr int32_t kReferenceBoard = 500;
constexpr int32_t kSubtitleReferenceBoard = 2500;
constexpr int16_t kSubtitleSlot = 2;

// The fitting creates its fonts on the drawing state's device context
// (escapement, orientation and underline off) and measures with them.
void SetFont(const QString& sFace, int32_t lHeight, int32_t lWidth, bool bBold, bool bItalic)
{
    basDraw::Draw_SetFont(sFace, lHeight, lWidth, 0, 0, bBold, bItalic, false);
}

// nearest(v) and floor(v) as whole numbers; a value that is not finite or
// lies outside the range of a Long raises Overflow instead of being converted.
int32_t NearestLong(double v) { return vb::CLng(v); }
int32_t FloorLong(double v) { return vb::CLng(std::floor(v)); }

// lW scaled so that a text measured w pixels wide becomes lMax wide; a text
// that measures nothing keeps its width.
int32_t ScaledWidth(int32_t lW, int32_t lMax, int32_t w)
{
    if (w == 0)
        return lW;
    return FloorLong(static_cast<double>(lW) * lMax / w);
}

SpecialTextSlot& Slot(int16_t iSlot)
{
    if (iSlot < 0 || iSlot >= static_cast<int16_t>(SpecialTexts.size()))
        vb::Raise(vb::ErrSubscript);
    return SpecialTexts[static_cast<size_t>(iSlot)];
}

} // namespace

int32_t SpecialTextRoom(int16_t iSlot, int32_t lWidth)
{
    // The subtitle may grow to 120 percent of its width before it is narrowed.
    return iSlot == kSubtitleSlot ? NearestLong(lWidth * 1.2) : lWidth;
}

void SetSpecialText(int16_t iSlot, const QString& sText)
{
    basErrLog::Trap(kModule, QStringLiteral("SetSpecialText"), basErrLog::ErrArgs(iSlot, sText), [&] {
        SpecialTextSlot& slot = Slot(iSlot);
        const int32_t M = iSlot == kSubtitleSlot ? kSubtitleReferenceBoard : kReferenceBoard;
        slot.Text = sText;
        if (sText.isEmpty()) {
            slot.NLines = 1;
            slot.Lines[0].clear();
            return;
        }

        // Split at the line breaks; at most ten lines are kept.
        QString rest = sText;
        int16_t n = 0;
        for (qsizetype at = rest.indexOf(kCrLf); n <= 9 && at >= 0; at = rest.indexOf(kCrLf)) {
            slot.Lines[static_cast<size_t>(n)] = rest.left(at);
            rest = rest.mid(at + kCrLf.size());
            ++n;
        }
        if (n <= 9) {
            slot.Lines[static_cast<size_t>(n)] = rest;
            ++n;
        }
        slot.NLines = n;
        for (int16_t k = n; k <= 9; ++k)
            slot.Lines[static_cast<size_t>(k)].clear();

        const int32_t lMax = SpecialTextRoom(iSlot, NearestLong(std::fabs(static_cast<double>(M) * slot.Width)));
        const int32_t lH = NearestLong(static_cast<double>(M) * slot.Height);
        int32_t lW = 0;
        if (iSlot == kSubtitleSlot) {
            lW = NearestLong(lH * 0.5);
        } else if (slot.CharWidth > 0) {
            lW = NearestLong(static_cast<double>(M) * slot.CharWidth);
        } else {
            lW = NearestLong(lH * 0.5);
        }

        SetFont(slot.FontName, lH, lW, slot.Bold, slot.Italic);
        const int32_t w = basDraw::Draw_GetWidth(slot.Text);
        if (slot.Width < 0 || w > lMax)
            lW = ScaledWidth(lW, lMax, w);
        slot.CharWidth = static_cast<float>(static_cast<double>(lW) / M);
        basDraw::Draw_ReleaseObjects();
    });
}

void SetSideText(int16_t iSide, const QString& sText)
{
    basErrLog::Trap(kModule, QStringLiteral("SetSideText"), basErrLog::ErrArgs(iSide, sText), [&] {
        if (iSide < 0 || iSide >= static_cast<int16_t>(SideBands.size()))
            vb::Raise(vb::ErrSubscript);
        SideBand& band = SideBands[static_cast<size_t>(iSide)];
        band.Text = sText;
        band.TextHeight = 0.019f;
        // 90 percent of the band's length (0.7983 - 0.2017) at the reference board.
        const int32_t lMax = NearestLong(0.9 * 0.5966 * kReferenceBoard);
        int32_t lH = NearestLong(static_cast<double>(band.TextHeight) * kReferenceBoard);
        int32_t lW = NearestLong(lH * 0.9);

        SetFont(QStringLiteral("Arial"), lH, lW, true, false);
        const int32_t w = basDraw::Draw_GetWidth(sText);
        if (w > lMax) {
            lH = FloorLong(static_cast<double>(lH) * lMax / w);
            lW = FloorLong(lH * 0.5);
        }
        band.CharWidth = static_cast<float>(static_cast<double>(lW) / kReferenceBoard);
        basDraw::Draw_ReleaseObjects();
    });
}

int32_t Pos_ComputeSetWidth(const QString& sFace, int32_t lHeight, bool bBold, bool bItalic, const QString& sText,
                            int32_t lMaxWidth)
{
    return basErrLog::Trap(kModule, QStringLiteral("Pos_ComputeSetWidth"),
                           basErrLog::ErrArgs(sFace, lHeight, bBold, bItalic, sText, lMaxWidth), [&]() -> int32_t {
        if (sText.isEmpty())
            return 0;
        int32_t lW = NearestLong(lHeight * 0.5);
        SetFont(sFace, lHeight, lW, bBold, bItalic);
        const int32_t w = basDraw::Draw_GetWidth(sText);
        if (lMaxWidth > 0) {
            if (w > lMaxWidth)
                lW = ScaledWidth(lW, lMaxWidth, w);
        } else if (w != 0) {
            lW = NearestLong(static_cast<double>(lW) * -static_cast<double>(lMaxWidth) / w);
        }
        SetFont(sFace, lHeight, lW, bBold, bItalic);
        basDraw::Draw_GetWidth(sText);
        return lW;
    });
}

int16_t Pos_ComputeSize(const QString& sFace, bool bBold, bool bItalic, std::span<const QString> asLines,
                        int16_t nLines, int32_t lMaxWidth, double vTotalHeight)
{
    return basErrLog::Trap(kModule, QStringLiteral("Pos_ComputeSize"),
                           basErrLog::ErrArgs(sFace, bBold, bItalic, nLines, lMaxWidth, vTotalHeight),
                           [&]() -> int16_t {
        if (nLines == 0)
            return vb::CInt(vTotalHeight);
        if (nLines > 0 && static_cast<size_t>(nLines) > asLines.size())
            vb::Raise(vb::ErrSubscript);
        const int32_t lH = FloorLong(vTotalHeight / nLines);
        SetFont(sFace, lH, NearestLong(lH * 0.5), bBold, bItalic);

        // The widest line; the first of equally wide ones.
        int32_t wMax = 0;
        size_t iWidest = 0;
        for (int16_t i = 0; i < nLines; ++i) {
            const int32_t w = basDraw::Draw_GetWidth(asLines[static_cast<size_t>(i)]);
            if (w > wMax) {
                wMax = w;
                iWidest = static_cast<size_t>(i);
            }
        }

        int32_t size = lH;
        if (wMax == 0)
            size = NearestLong(vTotalHeight / 2);
        else if (wMax > lMaxWidth)
            size = FloorLong(static_cast<double>(lMaxWidth) * lH / wMax);

        const QString& widest = nLines > 0 ? asLines[iWidest] : QString();
        SetFont(sFace, size, NearestLong(size / 2.0), bBold, bItalic);
        int32_t w = basDraw::Draw_GetWidth(widest);
        while (w > lMaxWidth && size > 2) {
            --size;
            SetFont(sFace, size, NearestLong(size / 2.0), bBold, bItalic);
            w = basDraw::Draw_GetWidth(widest);
        }
        return vb::CInt(size);
    });
}

QString CRLF2Space(const QString& s)
{
    return basErrLog::Trap(kModule, QStringLiteral("CRLF2Space"), basErrLog::ErrArgs(s), [&] {
        QString out = s;
        out.replace(kCrLf, QStringLiteral(" "));
        return out;
    });
}

void SetSpecialTextStringsForPrinting()
{
    basErrLog::Trap(QStringLiteral("frmQRIM!"), QStringLiteral("SetSpecialTextStringsForPrinting"),
                    basErrLog::ErrArgs(), [] {
        const platform::Version v = platform::AppVersion();
        const QString rev = QStringLiteral("(Program Rev ") + QString::number(v.major) + QLatin1Char('.')
                            + QString::number(v.minor) + QLatin1Char(')');
        const QString cutBoard = QStringLiteral(
            "CUT ALONG THE DOTTED LINES, THEN PEEL & STICK EACH TO THE APPROPRIATE GAME BOARD SPACE");
        const QString cutBox = QStringLiteral("AFTER PRINTING, CUT ALONG THE DOTTED LINES. THEN PEEL & STICK EACH "
                                              "TO THE APPROPRIATE SPACE ON THE GAME BOX");
        SetSpecialText(6, QStringLiteral("This is Green") + kCrLf + QStringLiteral("Game Box & Board") + kCrLf
                              + QStringLiteral("Labels #1") + kCrLf + rev);
        SetSpecialText(7, QStringLiteral("This is") + kCrLf + QStringLiteral("Green") + kCrLf
                              + QStringLiteral("Game Board") + kCrLf + QStringLiteral("Labels #2") + kCrLf + rev);
        SetSpecialText(8, QStringLiteral("Game Box") + kCrLf + QStringLiteral("Green Label Sheet"));
        SetSpecialText(9, QStringLiteral("Game Box") + kCrLf + QStringLiteral("Red Label Sheet") + kCrLf + rev);
        SetSpecialText(10, QStringLiteral("Labels for") + kCrLf + QStringLiteral("Deed Card Sheet #1"));
        SetSpecialText(11, cutBoard);
        SetSpecialText(12, cutBoard);
        SetSpecialText(13, cutBox);
        SetSpecialText(14, cutBox);
        SetSpecialText(15, QStringLiteral("CUT ALONG THE DOTTED LINES, THEN PEEL & STICK EACH TO THE APPROPRIATE "
                                          "DEED CARD SPACE"));
        SetSpecialText(16, QStringLiteral("Labels for") + kCrLf + QStringLiteral("Deed Card Sheet #2"));
    });
}

} // namespace basPosit
