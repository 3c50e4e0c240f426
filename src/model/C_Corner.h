#pragma once
// One of the four corners of the board: two text blocks of up to ten lines,
// each with its own fitted size, the text's position on the board, a font and
// a picture; its record of the game file, comparison and copy.

#include "model/C_FontInfo.h"
#include "model/C_Image.h"
#include "model/ElementParts.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

class C_Corner {
public:
    int16_t Index = 0;
    // Position of the corner's text on the board (fractions of the side).
    float X = 0.0f;
    float Y = 0.0f;
    // Fitted line heights of blocks 0 and 1 (fractions of the board side).
    float m_fTextSize0 = 0.0f;
    float m_fTextSize1 = 0.0f;
    bool IsShowing = false;

    // Created on first use.
    C_FontInfo& Font() const { return ElementParts::OnFirstUse(m_oFont); }
    void LetFont(std::unique_ptr<C_FontInfo> oFont) { m_oFont = std::move(oFont); }
    C_Image& Image() const { return ElementParts::OnFirstUse(m_oImage); }
    void LetImage(std::unique_ptr<C_Image> oImage) { m_oImage = std::move(oImage); }

    // The record: index, block 0, block 1 (quoted), picture part, font part,
    // joined by ", ".
    QString GetQuotedString() const;
    bool IsDifferentFrom(const C_Corner& oCorner) const;
    // Copies every field; the font and the picture are replaced by new
    // objects only when they differ.
    void LoadFromObject(const C_Corner& oCorner);

    // Block indices other than 0 and 1, and line indices outside 0 to 9,
    // raise Subscript out of range (9).
    int16_t NLines(int16_t iBlock) const;
    void LetNLines(int16_t iBlock, int16_t n);

    // Reads a record from the front of sOneLine; returns (and leaves in
    // sOneLine) the unread rest. A non-numeric index is refused through
    // ErrUnexVal ("sCorner").
    QString SetQuotedString(QString& sOneLine);
    // Stores and fits one block ("UseExistingString" re-fits its lines).
    void SetText(int16_t iBlock, const QString& sTextIn);

    QString TextAll(int16_t iBlock) const;
    void LetTextAll(int16_t iBlock, const QString& sTextLines);
    // The block's lines, one element more than it has lines, the last empty.
    QStringList TextArray(int16_t iBlock) const;
    QString TextLine(int16_t iBlock, int16_t iLine) const;
    void LetTextLine(int16_t iBlock, int16_t iLine, const QString& s);
    // Block 0 reads m_fTextSize0, any other block m_fTextSize1, capped by the
    // font (size / 1000).
    float TextSize(int16_t iBlock) const;
    void LetTextSize(int16_t iBlock, float fTextSize);

private:
    ElementParts::TextLines& Block(int16_t iBlock);
    const ElementParts::TextLines& Block(int16_t iBlock) const;

    std::array<ElementParts::TextLines, 2> m_blocks;
    mutable std::unique_ptr<C_FontInfo> m_oFont;
    mutable std::unique_ptr<C_Image> m_oImage;
};
