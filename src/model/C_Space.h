#pragma once
// One of the 28 side spaces of the board: up to ten text lines with their
// fitted size, the caption of its colour bar, its kind and group colour, its
// font and its picture; its record of the game file, comparison and copy.
// Index, the lines, the fitted size, Font, Image and the record's writing
// come from ElementParts::LinedElement.

#include "model/ElementParts.h"

#include <QString>
#include <cstdint>

class C_Space : public ElementParts::LinedElement {
public:
    QString Cost;
    int32_t CostColor = 0;
    QString SpaceType;
    int32_t SpaceColor = 0;
    bool IsShowing = false;

    // Every field, the text lines beyond the count in use included.
    bool IsDifferentFrom(const C_Space& oSpace) const;
    // Copies every field; the font and the picture are replaced by new
    // objects only when they differ.
    void LoadFromObject(const C_Space& oSpace);
    // Reads a record from the front of sOneLine; returns (and leaves in
    // sOneLine) the unread rest. A non-numeric index is refused through
    // ErrUnexVal ("sSpace"); an empty text reads as "Not Filled In".
    QString SetQuotedString(QString& sOneLine);

    // Stores the text as lines and fits their height to the space's text
    // area, half as high when the space has a picture ("UseExistingString"
    // re-fits the stored lines).
    void SetText(const QString& sTextIn);
    // Sets the picture and re-fits the text when having a picture changed.
    void SetImagePath(const QString& sFullPath);
};
