/*
 * Reads, writes, compares and copies one news card record, running each public step inside
 * basErrLog::Trap under kObject. SetQuotedString takes the index field and the text field, then
 * the body font and the head font from what is left of the line, in the order GetQuotedString
 * writes them. Fonts are created on first use, so comparing or copying a card that never held a
 * font works on default font objects.
 */
#include "model/C_News.h"

#include "foundation/basErrLog.h"
#include "model/basQRIM_Codec.h"

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {
const QString kObject = QStringLiteral("C_News");

// The font of a card whose record ends before it.
void LetDefaultFont(C_FontInfo& oFont, bool bBold)
{
    oFont.LetFamily(QStringLiteral("Times New Roman"));
    oFont.LetBold(bBold);
    oFont.LetItalic(false);
    oFont.LetSize(12.0f);
}

// The body font is read first, so the head font reads what the body font's read leaves in
// sOneLine. An empty rest gives the Times New Roman default.
void ReadFont(QString& sOneLine, C_FontInfo& oFont, bool bDefaultBold)
{
    if (sOneLine.size() > 0)
        oFont.SetQuotedStringOfElement(sOneLine);
    else
        LetDefaultFont(oFont, bDefaultBold);
}

void LoadWhenDifferent(C_FontInfo& mine, const C_FontInfo& theirs)
{
    if (mine.IsDifferentFrom(theirs))
        mine.LoadFromObject(theirs);
}
} // namespace

QString C_News::GetQuotedString() const
{
    return Trap(kObject, QStringLiteral("GetQuotedString"), QString(), [&] {
        const QString sep = QStringLiteral(", ");
        return basQRIM::NumberField(Index) + sep + basQRIM::Quote(Text()) + sep + FontBody().GetQuotedString()
               + QLatin1Char(',') + FontHead().GetQuotedString();
    });
}

bool C_News::IsDifferentFrom(const C_News& oNews) const
{
    return Index != oNews.Index || Text() != oNews.Text() || FontBody().IsDifferentFrom(oNews.FontBody())
           || FontHead().IsDifferentFrom(oNews.FontHead());
}

void C_News::LoadFromObject(const C_News& oNews)
{
    Trap(kObject, QStringLiteral("LoadFromObject"), ErrArgs(&oNews), [&] {
        Index = oNews.Index;
        LetText(oNews.Text());
        LoadWhenDifferent(FontBody(), oNews.FontBody());
        LoadWhenDifferent(FontHead(), oNews.FontHead());
    });
}

QString C_News::SetQuotedString(QString& sOneLine)
{
    return Trap(kObject, QStringLiteral("SetQuotedString"), ErrArgs(sOneLine), [&] {
        const QString sIndex = basQRIM::GetNextField(sOneLine);
        LetText(basQRIM::GetNextField(sOneLine));
        // Index stays as it was for a non-numeric field. An index field of 3 sets Index to 3,
        // while a field of x leaves it unchanged.
        Index = ElementParts::OptionalIndexField(sIndex, Index);
        if (Text().isEmpty())
            LetText(QStringLiteral("Not Filled In"));
        ReadFont(sOneLine, FontBody(), false);
        ReadFont(sOneLine, FontHead(), true);
        return sOneLine;
    });
}
