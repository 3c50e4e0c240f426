#pragma once
// What the element classes share: the text lines of a space, token or corner
// block with their splitting rule, the text-fitting rule, the index field of
// a record, and the font and picture objects each element creates on first
// use and replaces only when a copy differs.

#include "model/C_FontInfo.h"
#include "model/C_Image.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

namespace ElementParts {

// The text that asks SetText to keep and re-fit the stored lines.
inline const QString kUseExistingString = QStringLiteral("UseExistingString");

// Up to ten lines of text and the number in use. Lines from the count upward
// keep what they held before.
struct TextLines {
    std::array<QString, 10> lines;
    int16_t nLines = 0;

    // Line i, 0 to 9; another index raises Subscript out of range (9).
    const QString& Line(int32_t i) const;
    void LetLine(int32_t i, const QString& s);
    // Lines 0 to nLines - 1 joined by CR LF (line 0 alone when nLines is 0).
    QString TextAll() const;
    // Splits at every CR LF into lines 0 upward and sets the count (0 for an
    // empty text); more than ten pieces raise Subscript out of range after
    // ten lines are stored.
    void LetTextAll(const QString& sTextLines);
    // The lines of an element's text: up to nine whole lines split off at
    // CR LF, then the last line cut to 40 characters; an empty text is one
    // empty line. Whatever follows a tenth line is dropped.
    void Store(const QString& sTextIn);
    // The lines in use as a list one longer than their count, its last
    // element empty.
    QStringList TextArray() const;

    bool operator==(const TextLines&) const = default;
};

// The fitted line height, in units of the text area, of the lines in use:
// the area's height shared among the lines (all of it with no lines), made
// smaller in proportion when the widest line, measured on the drawing state's
// device context in the element's font at a character width of half the
// height, is wider than the area; never below 1.
int32_t FitLineHeight(const TextLines& text, int32_t w, int32_t h, const C_FontInfo& font);

// The stored fitted size capped by the font: the smaller of fTextSize and a
// thousandth of the font's size; fTextSize on a tie.
float CappedTextSize(float fTextSize, const C_FontInfo& font);

// Sets a picture's path; True when having a picture changed either way (the
// text area of a space depends on it).
bool ChangePicture(C_Image& oImage, const QString& sFullPath);

// The index of a space, corner or token record: refused through ErrUnexVal
// with sName when not numeric; Overflow (6) outside the 16-bit range.
int16_t RequiredIndexField(const QString& sField, const QString& sName);
// The index of a card or note record: iCurrent kept when not numeric.
int16_t OptionalIndexField(const QString& sField, int16_t iCurrent);

// The object held in p, created on first use.
template <class T> T& OnFirstUse(std::unique_ptr<T>& p)
{
    if (!p)
        p = std::make_unique<T>();
    return *p;
}

// Copies of an element's font and picture: replaced by a new object loaded
// from the other's only when it differs; an equal object stays as it is.
void ReplaceWhenDifferent(std::unique_ptr<C_FontInfo>& mine, const C_FontInfo& theirs);
void ReplaceWhenDifferent(std::unique_ptr<C_Image>& mine, const C_Image& theirs);

// What a side space and a token share: the index, up to ten text lines with
// their fitted size, the font and the picture, the record holding them, and
// the fitting of the lines into the element's text area.
class LinedElement {
public:
    int16_t Index = 0;
    // Fitted line height as a fraction of the element's text units (see
    // TextSize).
    float m_fTextSize = 0.0f;

    int16_t NLines() const { return m_text.nLines; }
    void LetNLines(int16_t n) { m_text.nLines = n; }

    // Created on first use.
    C_FontInfo& Font() const { return OnFirstUse(m_oFont); }
    void LetFont(std::unique_ptr<C_FontInfo> oFont) { m_oFont = std::move(oFont); }
    C_Image& Image() const { return OnFirstUse(m_oImage); }
    void LetImage(std::unique_ptr<C_Image> oImage) { m_oImage = std::move(oImage); }

    // The record: index, quoted text, picture part, font part, joined by ", ".
    QString GetQuotedString() const;

    const QString& Text(int16_t i) const { return m_text.Line(i); }
    void LetText(int16_t i, const QString& s) { m_text.LetLine(i, s); }
    QString TextAll() const { return m_text.TextAll(); }
    void LetTextAll(const QString& sTextLines) { m_text.LetTextAll(sTextLines); }
    // The fitted size capped by the font (size / 1000).
    float TextSize() const { return CappedTextSize(m_fTextSize, Font()); }
    void LetTextSize(float fSize) { m_fTextSize = fSize; }

protected:
    // Takes the index and text fields, refusing a non-numeric index through
    // ErrUnexVal ("sSpace"), gives the picture the element's kind and index
    // and reads the picture part. Returns the text field.
    QString ReadIndexTextAndPicture(QString& sOneLine, const QString& sKind);
    // Stores the text as lines (unless it is "UseExistingString") and fits
    // them into a text area w x h; with no lines the fitted size is h. A
    // capped size of zero fails the check named sPlace.
    void StoreAndFit(const QString& sTextIn, int32_t w, int32_t h, const QString& sPlace);
    // Lines, line count, fitted size, font or picture differ.
    bool LinedPartsDiffer(const LinedElement& o) const;
    // Copies the lines, line count and fitted size; replaces the font and the
    // picture by new objects only when they differ.
    void CopyLinedParts(const LinedElement& o);

private:
    TextLines m_text;
    mutable std::unique_ptr<C_FontInfo> m_oFont;
    mutable std::unique_ptr<C_Image> m_oImage;
};

} // namespace ElementParts
