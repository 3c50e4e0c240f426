/*
 * Edits one side space through the shared ElementTextEditor by supplying a C_Space working copy
 * and the hooks the base calls: drawing the outline and caption, placing the text lines, comparing
 * with and reverting to the stored space, and spreading the font. ShowForm gives RunShowForm a
 * step that loads a fresh copy of the stored space and a step that commits that copy back when the
 * two differ.
 */
#include "editors/frmEditSpace.h"

#include "forms/FormHelpers.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "platform/vbrt.h"

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {
const QString kForm = QStringLiteral("frmEditSpace!");

// The preview (pixels): the space's outline, its colour band, the caption's
// top and the centre of the texts.
constexpr int32_t kLeft = 16;
constexpr int32_t kTop = 16;
constexpr int32_t kRight = 190;
constexpr int32_t kBottom = 316;
constexpr int32_t kBandBottom = 59;
constexpr int32_t kCentreX = (kLeft + kRight) / 2;
constexpr int32_t kCaptionTop = 21;
// The text band below the colour band, and below the picture when there is
// one; a click edits the text from 5 per cent of the width in, on 90 per
// cent of it.
constexpr int32_t kTextTop = 63;
constexpr int32_t kTextHeight = 210;
constexpr int32_t kTextTopWithImage = 189;
constexpr int32_t kTextHeightWithImage = 105;
constexpr int32_t kHitLeft = 25;
constexpr int32_t kHitRight = 182;
} // namespace

frmEditSpace& frmEditSpace::Instance()
{
    // The load callback is empty, so the first call only constructs the editor.
    return FormHelpers::RunInstance<frmEditSpace>::Get([](frmEditSpace&) {});
}

void frmEditSpace::ResetForTest() { FormHelpers::RunInstance<frmEditSpace>::Reset(); }

frmEditSpace::frmEditSpace()
    : ElementTextEditor({kForm, QStringLiteral("Edit Space"), 191, 316, 5370, 5010, {41, 63, 167, 189},
                         QStringLiteral("Click on Image") + vb::vbCrLf + QStringLiteral("to Change"),
                         QStringLiteral("space")})
{
}

bool frmEditSpace::ShowForm(int16_t& iSpace)
{
    return Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(iSpace), [&] {
        return RunShowForm(
            [&] {
                // A new working object for each showing, so nothing edited in an earlier showing
                // carries over.
                m_oWorking = std::make_unique<C_Space>();
                m_oWorking->LoadFromObject(basPosit::Spaces(iSpace));
            },
            [&] { return FormServices::CommitIfDifferent(basPosit::Spaces(iSpace), *m_oWorking); });
    });
}

QStringList frmEditSpace::GetTextArray() const
{
    return Trap(kForm, QStringLiteral("GetTextArray"), ErrArgs(), [&] {
        QStringList asLines;
        for (int16_t i = 0; i < m_oWorking->NLines(); ++i)
            asLines << m_oWorking->Text(i);
        // Callers always get at least one line to edit, even for a space with no text.
        if (asLines.isEmpty())
            asLines << QString();
        return asLines;
    });
}

bool frmEditSpace::WorkingDiffers() const
{
    // The stored space is found through the working copy's Index, not through the argument
    // ShowForm was given.
    return m_oWorking->IsDifferentFrom(basPosit::Spaces(m_oWorking->Index));
}

void frmEditSpace::RevertWorking() { m_oWorking->LoadFromObject(basPosit::Spaces(m_oWorking->Index)); }

void frmEditSpace::CopyFontToOthers()
{
    // Writes straight into stored spaces 0 to 27, except the one being edited, and into corners 0
    // to 2. Those fonts change at once, not when the working copy is committed.
    for (int16_t i = 0; i <= 27; ++i)
        if (i != m_oWorking->Index)
            basPosit::Spaces(i).Font().LoadFromObject(m_oWorking->Font());
    for (int16_t i = 0; i <= 2; ++i)
        basPosit::Corners(i).Font().LoadFromObject(m_oWorking->Font());
}

void frmEditSpace::DrawOutline()
{
    basDraw::Draw_Rect(kLeft, kTop, kRight, kBottom);
    // A colour of -1 leaves out the band. Any other colour fills the outline's top from y 16 to
    // 59.
    if (m_oWorking->SpaceColor != -1) {
        basDraw::Draw_SetBrush(m_oWorking->SpaceColor);
        basDraw::Draw_Rect(kLeft, kTop, kRight, kBandBottom);
    }
    basDraw::Draw_SetFont(QStringLiteral("Arial"), 30, 15, 0, 0, false, false, false);
    basDraw::Draw_Text(m_oWorking->Cost, QStringLiteral("C"), kCentreX, kCaptionTop, m_oWorking->CostColor);
}

ElementTextEditor::TextPlace frmEditSpace::TextLayout() const
{
    const bool bImage = !m_oWorking->Image().FullPath().isEmpty();
    const int32_t top = bImage ? kTextTopWithImage : kTextTop;
    const int32_t height = bImage ? kTextHeightWithImage : kTextHeight;
    // Worked: with no picture the band has top 63 and height 210. A TextSize of 0.01 gives h = 20,
    // so three lines start at 63 + (210 - 60) / 2 = 138. When the lines are taller than the band,
    // y0 falls above its top.
    const int32_t h = vb::CLng(m_oWorking->TextSize() * 2000.0);
    const int32_t y0 = vb::CLng(top + (height - m_oWorking->NLines() * h) / 2.0);
    return {kCentreX, y0, h, {kHitLeft, top, kHitRight, top + height}};
}
