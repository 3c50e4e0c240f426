#pragma once
// One of the six game tokens: up to ten text lines with their fitted size, or
// a picture, on a sticker of the token's colour; its record of the game file,
// defaults, comparison and copy. Index, the lines, the fitted size, Font,
// Image and the record's writing come from ElementParts::LinedElement.

#include "model/ElementParts.h"

#include <QString>
#include <cstdint>

class C_Token : public ElementParts::LinedElement {
public:
    // Device colour of the token; set at start-up, never stored.
    int32_t BackColor = 0;

    // The defaults of a token whose record is missing: its index, a new font
    // (Arial, regular, 12) and a new empty picture of kind "Token". The text
    // and the colour stay.
    void Init(int16_t iToken);
    // Every field, the text lines beyond the count in use included.
    bool IsDifferentFrom(const C_Token& oToken) const;
    // Copies every field; the font and the picture are replaced by new
    // objects only when they differ.
    void LoadFromObject(const C_Token& oToken);
    // Reads a record from the front of sOneLine; returns (and leaves in
    // sOneLine) the unread rest. A non-numeric index is refused through
    // ErrUnexVal ("sSpace"); the text "Not Filled In" reads as empty; with no
    // font part the font is Arial, regular, 48.
    QString SetQuotedString(QString& sOneLine);

    // Stores the text as lines and fits their height to the token's text area
    // ("UseExistingString" re-fits the stored lines).
    void SetText(const QString& sTextIn);
    // Sets the picture and re-fits the text when having a picture changed.
    void SetImagePath(const QString& sFullPath);

    // The preview: a disc of the token's colour inscribed in the box
    // (l, t)-(r, b) of picDest (which measures in pixels), showing the
    // picture (picScratch takes the picture to paint from) or the text lines
    // in black, with the caret or selection when bWithSelection; everything
    // outside the disc in lBackColor. The selection (-1 in all four: none)
    // is stored in the drawing state, which stays bound to picDest. The mouse
    // pointer is an hourglass while drawing. (C_Token_Draw.cpp)
    void Redraw(int32_t l, int32_t t, int32_t r, int32_t b, bool bWithSelection,
                platform::Surface& picDest, PictureBox& picScratch, int16_t iColStart,
                int16_t iRowStart, int16_t iColEnd, int16_t iRowEnd, int32_t lBackColor);
};
