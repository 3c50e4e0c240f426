#pragma once
// The font choice of a text element (family, bold, italic, size in points),
// its part of a game-file record, comparison and copy; and the transfer of a
// font choice into the common dialog's font page and back.

#include <QString>

namespace platform {
class CommonDialog;
}

class C_FontInfo {
public:
    bool Bold() const { return m_bBold; }
    void LetBold(bool v) { m_bBold = v; }
    const QString& Family() const { return m_sFamily; }
    void LetFamily(const QString& v) { m_sFamily = v; }

    // The record part: quoted family, style code "R", "B", "I" or "BI", and
    // the size, joined by "," with no blank.
    QString GetQuotedString() const;
    bool IsDifferentFrom(const C_FontInfo& oFont) const;

    bool Italic() const { return m_bItalic; }
    void LetItalic(bool v) { m_bItalic = v; }

    void Load(const QString& sFamily, bool bItalic, bool bBold, float fSize);
    void LoadFromObject(const C_FontInfo& oFont);

    // Reads the record part from the front of sOneLine and returns (and leaves
    // in sOneLine) the unread rest. Missing or malformed fields take Arial,
    // regular, 12; a family keeps at most its first 31 characters. A size of 0 reads as 0 (a new object writes one); a
    // negative size, or one too small to make a text height, reads as 12.
    QString SetQuotedString(QString& sOneLine);
    // As SetQuotedString, for the font part of an element's record: there a
    // size of 0 reads as 12 too, since an element's text is fitted to it.
    QString SetQuotedStringOfElement(QString& sOneLine);

    float Size() const { return m_fSize; }
    void LetSize(float v) { m_fSize = v; }

private:
    QString ReadFields(QString& sOneLine, bool bZeroIsDefault);

    QString m_sFamily;
    bool m_bItalic = false;
    bool m_bBold = false;
    float m_fSize = 0.0f;
};

// A thousandth of a font size in points: the largest line height, as a
// fraction of the board side, that an element's text in that font gets.
inline float TextSizeCap(float fSize) { return static_cast<float>(static_cast<double>(fSize) / 1000.0); }

namespace basQRIM {
// Moves a font choice into the font page of the common dialog: screen fonts,
// name, bold, italic and size.
void FontInfoToDialog(platform::CommonDialog& dlg, const C_FontInfo& fi);
// Moves the dialog's font choice into fi. A family the dialog gives back only
// because it stands in for fi's family on this system (Liberation Sans for
// Arial) leaves fi's family as it was.
void FontInfoFromDialog(const platform::CommonDialog& dlg, C_FontInfo& fi);
} // namespace basQRIM
