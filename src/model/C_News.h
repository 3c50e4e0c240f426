#pragma once
// One Good News or Bad News card: its text and the fonts of its body and
// title; its record of the game file, comparison and copy.

#include "model/C_FontInfo.h"
#include "model/ElementParts.h"

#include <QString>
#include <cstdint>
#include <memory>

class C_News {
public:
    int16_t Index = 0;

    // Created on first use.
    C_FontInfo& FontBody() const { return ElementParts::OnFirstUse(m_oFontBody); }
    C_FontInfo& FontHead() const { return ElementParts::OnFirstUse(m_oFontHead); }

    // The record: index, ", ", quoted text, ", ", body font, ",", head font.
    QString GetQuotedString() const;
    bool IsDifferentFrom(const C_News& oNews) const;
    // Copies index and text, and loads each font that differs into the font
    // object this card already holds.
    void LoadFromObject(const C_News& oNews);
    // Reads a record from the front of sOneLine; returns (and leaves in
    // sOneLine) the unread rest. A non-numeric index keeps Index; an empty
    // text reads as "Not Filled In"; a missing body font is Times New Roman
    // regular 12, a missing head font Times New Roman bold 12.
    QString SetQuotedString(QString& sOneLine);

    const QString& Text() const { return m_sText; }
    void LetText(const QString& s) { m_sText = s; }

private:
    mutable std::unique_ptr<C_FontInfo> m_oFontBody;
    mutable std::unique_ptr<C_FontInfo> m_oFontHead;
    QString m_sText;
};
