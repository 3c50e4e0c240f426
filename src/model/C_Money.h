#pragma once
// One of the four money notes (100, 500, 1000, 5000): two texts, the
// portrait on its face, the blank note frame it is printed on and its
// colour; its record of the game file, comparison and copy.

#include "model/C_Image.h"
#include "model/ElementParts.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class C_Money {
public:
    int16_t Index = 0;
    // Device colour of the note; set at start-up, never stored.
    int32_t BackColor = 0;

    // The portrait (stored in the record, kind "Money") and the blank note
    // frame (set from the program folder, never stored); created on first use.
    C_Image& FaceImage() const { return ElementParts::OnFirstUse(m_oFaceImage); }
    C_Image& BackImage() const { return ElementParts::OnFirstUse(m_oBackImage); }

    // Draws the note, 3.75 x 2 inches at dblDPI pixels per inch, with its
    // top-left corner at (xStart, yStart) on objDest, which measures in
    // device pixels (a screen image, the canvas or the printer): the note's
    // colour, frame and portrait (bIncludeImage), its text 0 in two bands
    // (bIncludeText) and the dotted cut line (bIncludeDots). A frame or
    // portrait that cannot be drawn leaves its area empty; the rest is drawn.
    // (C_Money_Draw.cpp)
    void DrawMoney(platform::Surface& objDest, double dblDPI, int32_t xStart, int32_t yStart,
                   bool bIncludeImage, bool bIncludeText, bool bIncludeDots);

    // The record: index, ", ", quoted text 0, ", ", quoted text 1, ",",
    // portrait part.
    QString GetQuotedString() const;
    bool IsDifferentFrom(const C_Money& oMoney) const;
    // Copies every field; each picture that differs is loaded into the
    // picture object this note already holds.
    void LoadFromObject(const C_Money& oMoney);
    // Reads a record from the front of sOneLine; returns (and leaves in
    // sOneLine) the unread rest. A non-numeric index keeps Index.
    QString SetQuotedString(QString& sOneLine);

    // Text 0 or 1; another index raises Subscript out of range (9).
    const QString& Text(int16_t i) const;
    void LetText(int16_t i, const QString& s);

private:
    mutable std::unique_ptr<C_Image> m_oFaceImage;
    mutable std::unique_ptr<C_Image> m_oBackImage;
    std::array<QString, 2> m_sText;
};
