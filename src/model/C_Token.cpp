/*
 * Gives a game token its defaults, record reading, comparison and copying. Its text is fitted into
 * a text area of 56 by 84, whether or not it has a picture.
 */
#include "model/C_Token.h"

#include "model/basQRIM_Codec.h"

namespace {
constexpr int32_t kTextWidth = 56;
constexpr int32_t kTextHeight = 84;
constexpr float kSizeWithoutFontPart = 48.0f;
const QString kKind = QStringLiteral("Token");
} // namespace

void C_Token::Init(int16_t iToken)
{
    Index = iToken;
    auto oFont = std::make_unique<C_FontInfo>();
    QString sEmpty;
    oFont->SetQuotedString(sEmpty);
    LetFont(std::move(oFont));
    auto oImage = std::make_unique<C_Image>();
    oImage->Init(QString(), kKind, iToken);
    LetImage(std::move(oImage));
}

bool C_Token::IsDifferentFrom(const C_Token& oToken) const
{
    return Index != oToken.Index || BackColor != oToken.BackColor || LinedPartsDiffer(oToken);
}

void C_Token::LoadFromObject(const C_Token& oToken)
{
    if (&oToken == this)
        return;
    Index = oToken.Index;
    BackColor = oToken.BackColor;
    CopyLinedParts(oToken);
}

QString C_Token::SetQuotedString(QString& sOneLine)
{
    // Unlike a space, a token reads the placeholder text back as an empty text, which Store keeps
    // as one empty line.
    QString sText = ReadIndexTextAndPicture(sOneLine, kKind);
    if (sText == QLatin1String("Not Filled In"))
        sText.clear();
    // This is tested before the font is read, because that read consumes the font part from
    // sOneLine. A blank rest then gets size 48 in place of the font's own size.
    const bool bNoFontPart = basQRIM::TrimBlanks(sOneLine).isEmpty();
    Font().SetQuotedStringOfElement(sOneLine);
    if (bNoFontPart)
        Font().LetSize(kSizeWithoutFontPart);
    SetText(sText);
    return sOneLine;
}

void C_Token::SetText(const QString& sTextIn)
{
    StoreAndFit(sTextIn, kTextWidth, kTextHeight, QStringLiteral("C_TokenSetText"));
}

void C_Token::SetImagePath(const QString& sFullPath)
{
    if (ElementParts::ChangePicture(Image(), sFullPath))
        SetText(ElementParts::kUseExistingString);
}
