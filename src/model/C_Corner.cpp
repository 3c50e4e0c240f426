/*
 * Holds a board corner's two text blocks, the fitted text size of each, its position, visibility,
 * font and image, and converts all of this to and from one line of comma-separated quoted fields.
 * Block is the one place that checks a block number, and every text accessor goes through it
 * inside Trap. SetQuotedString reads the index, both texts, the image and then the font, in the
 * same order that GetQuotedString writes them, and returns what is left of the line. SetText
 * refits a block's text size each time it runs, so the size follows the text and the font.
 */
#include "model/C_Corner.h"

#include "foundation/basErrLog.h"
#include "model/basQRIM_Codec.h"
#include "platform/vbrt.h"

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {
const QString kObject = QStringLiteral("C_Corner");
const QString kKind = QStringLiteral("Corner");
// The box that FitLineHeight fits each block's lines into when SetText runs.
constexpr int32_t kTextWidth = 63;
constexpr int32_t kTextHeight = 32;
} // namespace

ElementParts::TextLines& C_Corner::Block(int16_t iBlock)
{
    // Any block number other than 0 or 1 raises a subscript error instead of indexing m_blocks.
    if (iBlock != 0 && iBlock != 1)
        vb::Raise(vb::ErrSubscript);
    return m_blocks[static_cast<size_t>(iBlock)];
}

const ElementParts::TextLines& C_Corner::Block(int16_t iBlock) const
{
    // The const form reuses the checked version, so both forms raise the same error.
    return const_cast<C_Corner*>(this)->Block(iBlock);
}

QString C_Corner::GetQuotedString() const
{
    return Trap(kObject, QStringLiteral("GetQuotedString"), QString(), [&] {
        const QString sep = QStringLiteral(", ");
        return basQRIM::NumberField(Index) + sep + basQRIM::Quote(TextAll(0)) + sep + basQRIM::Quote(TextAll(1)) + sep
               + Image().GetQuotedString() + sep + Font().GetQuotedString();
    });
}

bool C_Corner::IsDifferentFrom(const C_Corner& oCorner) const
{
    // Compares the stored sizes, not the capped values that TextSize returns, so a change that the
    // cap hides still counts as a difference.
    return Index != oCorner.Index || X != oCorner.X || Y != oCorner.Y || IsShowing != oCorner.IsShowing
           || m_blocks != oCorner.m_blocks || m_fTextSize0 != oCorner.m_fTextSize0
           || m_fTextSize1 != oCorner.m_fTextSize1 || Font().IsDifferentFrom(oCorner.Font())
           || Image().IsDifferentFrom(oCorner.Image());
}

void C_Corner::LoadFromObject(const C_Corner& oCorner)
{
    Trap(kObject, QStringLiteral("LoadFromObject"), ErrArgs(&oCorner), [&] {
        // Copying a corner onto itself is skipped.
        if (&oCorner == this)
            return;
        Index = oCorner.Index;
        X = oCorner.X;
        Y = oCorner.Y;
        IsShowing = oCorner.IsShowing;
        m_fTextSize0 = oCorner.m_fTextSize0;
        m_fTextSize1 = oCorner.m_fTextSize1;
        m_blocks = oCorner.m_blocks;
        // The font and image are passed to ReplaceWhenDifferent rather than assigned.
        ElementParts::ReplaceWhenDifferent(m_oFont, oCorner.Font());
        ElementParts::ReplaceWhenDifferent(m_oImage, oCorner.Image());
    });
}

int16_t C_Corner::NLines(int16_t iBlock) const
{
    return Trap(kObject, QStringLiteral("NLines"), ErrArgs(iBlock), [&] { return Block(iBlock).nLines; });
}

void C_Corner::LetNLines(int16_t iBlock, int16_t n)
{
    // Errors are reported under the name NLines, as the getter reports them.
    Trap(kObject, QStringLiteral("NLines"), ErrArgs(iBlock, n), [&] { Block(iBlock).nLines = n; });
}

QString C_Corner::SetQuotedString(QString& sOneLine)
{
    return Trap(kObject, QStringLiteral("SetQuotedString"), ErrArgs(sOneLine), [&] {
        // The three leading fields are taken off first, because the image and then the font read
        // their own fields from whatever is left of sOneLine.
        const QString sIndex = basQRIM::GetNextField(sOneLine);
        const QString sBlock0 = basQRIM::GetNextField(sOneLine);
        const QString sBlock1 = basQRIM::GetNextField(sOneLine);
        Index = ElementParts::RequiredIndexField(sIndex, QStringLiteral("sCorner"));
        // The image is given its kind and index before it parses its fields.
        Image().SpaceOrCorner = kKind;
        Image().Index = Index;
        Image().SetQuotedString(sOneLine, kKind, Index);
        Font().SetQuotedStringOfElement(sOneLine);
        // The texts are set only after the font is read, because SetText fits each size using
        // Font().
        SetText(0, sBlock0);
        SetText(1, sBlock1);
        return sOneLine;
    });
}

void C_Corner::SetText(int16_t iBlock, const QString& sTextIn)
{
    Trap(kObject, QStringLiteral("SetText"), ErrArgs(iBlock, sTextIn), [&] {
        ElementParts::TextLines& block = Block(iBlock);
        // kUseExistingString keeps the stored lines and only refits the size.
        if (sTextIn != ElementParts::kUseExistingString)
            block.Store(sTextIn);
        const int32_t lineH = ElementParts::FitLineHeight(block, kTextWidth, kTextHeight, Font());
        // The fitted line height divided by 500 becomes the stored size; for example, 4000 gives
        // 8.
        LetTextSize(iBlock, static_cast<float>(lineH / 500.0));
    });
}

QString C_Corner::TextAll(int16_t iBlock) const
{
    return Trap(kObject, QStringLiteral("TextAll"), ErrArgs(iBlock), [&] { return Block(iBlock).TextAll(); });
}

void C_Corner::LetTextAll(int16_t iBlock, const QString& sTextLines)
{
    Trap(kObject, QStringLiteral("TextAll"), ErrArgs(iBlock, sTextLines),
         [&] { Block(iBlock).LetTextAll(sTextLines); });
}

QStringList C_Corner::TextArray(int16_t iBlock) const
{
    return Trap(kObject, QStringLiteral("TextArray"), ErrArgs(iBlock), [&] { return Block(iBlock).TextArray(); });
}

QString C_Corner::TextLine(int16_t iBlock, int16_t iLine) const
{
    return Trap(kObject, QStringLiteral("TextLine"), ErrArgs(iBlock, iLine),
                [&] { return Block(iBlock).Line(iLine); });
}

void C_Corner::LetTextLine(int16_t iBlock, int16_t iLine, const QString& s)
{
    Trap(kObject, QStringLiteral("TextLine"), ErrArgs(iBlock, iLine, s), [&] { Block(iBlock).LetLine(iLine, s); });
}

float C_Corner::TextSize(int16_t iBlock) const
{
    // The cap is applied on each read, so the value stored by LetTextSize stays as it was set.
    return ElementParts::CappedTextSize(iBlock == 0 ? m_fTextSize0 : m_fTextSize1, Font());
}

// Any block number other than 0 selects the size of block 1.
void C_Corner::LetTextSize(int16_t iBlock, float fTextSize)
{
    (iBlock == 0 ? m_fTextSize0 : m_fTextSize1) = fTextSize;
}
