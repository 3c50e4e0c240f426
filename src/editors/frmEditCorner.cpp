/*
 * Edits one corner through the shared text-editor base. Each showing loads a new working C_Corner
 * from the stored corner, the base's hooks read and write its first text block, font and picture,
 * and the copy is committed only if it differs from the stored corner. The preview is a five-point
 * outline with the text centred over a fixed band.
 */
#include "editors/frmEditCorner.h"

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "platform/Gdi.h"
#include "platform/vbrt.h"

#include <QLabel>
#include <QLineEdit>
#include <array>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;

namespace {
const QString kForm = QStringLiteral("frmEditCorner!");

// The preview (pixels): a diamond with a flat top edge, the centre of the
// text, the text band below the picture and the area a click edits.
constexpr std::array<platform::gdi::POINT, 5> kOutline{{{192, 360}, {12, 180}, {180, 12}, {204, 12}, {372, 180}}};
// Text is centred on this x. The band runs from kTextTop down kTextHeight pixels, and the click
// area spans kHitLeft to kHitRight across it.
constexpr int32_t kCentreX = 192;
constexpr int32_t kTextTop = 180;
constexpr int32_t kTextHeight = 90;
constexpr int32_t kHitLeft = 102;
constexpr int32_t kHitRight = 282;
} // namespace

frmEditCorner& frmEditCorner::Instance()
{
    // The first-use callback is empty, so this editor runs no load step.
    return FormHelpers::RunInstance<frmEditCorner>::Get([](frmEditCorner&) {});
}

void frmEditCorner::ResetForTest() { FormHelpers::RunInstance<frmEditCorner>::Reset(); }

frmEditCorner::frmEditCorner()
    : ElementTextEditor({kForm, QStringLiteral("Edit Corner"), 380, 364, 8175, 5640, {147, 90, 237, 180},
                         QStringLiteral("Click on Image") + vb::vbCrLf + QStringLiteral("to Edit"),
                         QStringLiteral("corner")})
{
    // The frame "Bitmap" outside the visible part of the dialog.
    auto* lblImageFile = new QLabel(QStringLiteral("Image File:"), this);
    // Placed far off the client area, so these controls exist but are never seen.
    lblImageFile->setGeometry(-4000, -3900, 80, 20);
    txtBitmapPath = new QLineEdit(this);
    txtBitmapPath->setFocusPolicy(Qt::NoFocus);
    txtBitmapPath->setGeometry(-4000, -3800, 200, 20);
}

bool frmEditCorner::ShowForm(int16_t& iCorner)
{
    return Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(iCorner), [&] {
        return RunShowForm(
            [&] {
                // Each showing gets a fresh copy, so edits from an earlier, cancelled showing do
                // not carry over.
                m_oWorking = std::make_unique<C_Corner>();
                m_oWorking->LoadFromObject(basPosit::Corners(iCorner));
            },
            [&] { return FormServices::CommitIfDifferent(basPosit::Corners(iCorner), *m_oWorking); });
    });
}

QStringList frmEditCorner::GetTextArray(int16_t iBlock) const
{
    return Trap(kForm, QStringLiteral("GetTextArray"), ErrArgs(iBlock), [&] {
        QStringList asLines;
        for (int16_t i = 0; i < m_oWorking->NLines(iBlock); ++i)
            asLines << m_oWorking->TextLine(iBlock, i);
        if (asLines.isEmpty())
            asLines << QString();
        return asLines;
    });
}

void frmEditCorner::LetWorkingPicture(const QString& sFullPath)
{
    if (sFullPath.isEmpty())
        txtBitmapPath->clear();
    m_oWorking->Image().LetFullPath(sFullPath);
}

bool frmEditCorner::WorkingDiffers() const
{
    // The stored corner is found through the working copy's own Index.
    return m_oWorking->IsDifferentFrom(basPosit::Corners(m_oWorking->Index));
}

void frmEditCorner::RevertWorking() { m_oWorking->LoadFromObject(basPosit::Corners(m_oWorking->Index)); }

void frmEditCorner::CopyFontToOthers()
{
    // The font goes into spaces 0 to 27 and into the two corners other than the one being edited.
    for (int16_t i = 0; i <= 27; ++i)
        basPosit::Spaces(i).Font().LoadFromObject(m_oWorking->Font());
    for (int16_t i = 0; i <= 2; ++i)
        if (i != m_oWorking->Index)
            basPosit::Corners(i).Font().LoadFromObject(m_oWorking->Font());
}

void frmEditCorner::DrawOutline()
{
    basDraw::Draw_Polygon(kOutline.data(), static_cast<int32_t>(kOutline.size()));
}

ElementTextEditor::TextPlace frmEditCorner::TextLayout() const
{
    // Worked example: a text size of 0.02 gives a 27-pixel line. Two lines then start at (90 - 54)
    // / 2 + 180 = 198, which centres them in the band.
    const int32_t h = vb::CLng(m_oWorking->TextSize(0) * 1350.0);
    const int32_t y0 = vb::CLng((kTextHeight - m_oWorking->NLines(0) * h) / 2.0 + kTextTop);
    return {kCentreX, y0, h, {kHitLeft, kTextTop, kHitRight, kTextTop + kTextHeight}};
}

void frmEditCorner::Form_DblClick()
{
    TrapReport(kForm, QStringLiteral("Form_DblClick"), ErrArgs(), [&] {
        // The image browser opens only if the base has marked the pointer as over the image.
        if (m_bOverImage)
            cmdBitmap_Click();
    });
}

void frmEditCorner::mouseDoubleClickEvent(QMouseEvent*) { Form_DblClick(); }
