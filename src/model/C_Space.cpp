/*
 * Gives a side space its record reading, comparison and copying, and fits its text into a text
 * area of 34 by 51. When the space has a picture the area is 34 by 25 (51 / 2 in integer
 * division).
 */
#include "model/C_Space.h"

namespace {
constexpr int32_t kTextWidth = 34;
constexpr int32_t kTextHeight = 51;
constexpr int32_t kTextHeightWithPicture = kTextHeight / 2;
} // namespace

bool C_Space::IsDifferentFrom(const C_Space& oSpace) const
{
    return Index != oSpace.Index || Cost != oSpace.Cost || CostColor != oSpace.CostColor
           || SpaceType != oSpace.SpaceType || SpaceColor != oSpace.SpaceColor || IsShowing != oSpace.IsShowing
           || LinedPartsDiffer(oSpace);
}

void C_Space::LoadFromObject(const C_Space& oSpace)
{
    if (&oSpace == this)
        return;
    Index = oSpace.Index;
    Cost = oSpace.Cost;
    CostColor = oSpace.CostColor;
    SpaceType = oSpace.SpaceType;
    SpaceColor = oSpace.SpaceColor;
    IsShowing = oSpace.IsShowing;
    CopyLinedParts(oSpace);
}

QString C_Space::SetQuotedString(QString& sOneLine)
{
    QString sText = ReadIndexTextAndPicture(sOneLine, QStringLiteral("Space"));
    if (sText.isEmpty())
        sText = QStringLiteral("Not Filled In");
    // The picture part has already been read, and the font is read before SetText. SetText needs
    // both: the fitting picks its height by whether a path is set, and it measures the lines in
    // this font.
    Font().SetQuotedStringOfElement(sOneLine);
    SetText(sText);
    return sOneLine;
}

void C_Space::SetText(const QString& sTextIn)
{
    const int32_t h = Image().FullPath().isEmpty() ? kTextHeight : kTextHeightWithPicture;
    StoreAndFit(sTextIn, kTextWidth, h, QStringLiteral("C_SpaceSetText"));
}

void C_Space::SetImagePath(const QString& sFullPath)
{
    if (ElementParts::ChangePicture(Image(), sFullPath))
        SetText(ElementParts::kUseExistingString);
}
