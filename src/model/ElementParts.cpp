/*
 * Holds the text lines of an element and fits them. Store splits the text at CR LF into at most
 * ten lines, and StoreAndFit measures them with FitLineHeight and keeps the height as a fraction
 * of 500 text units. ReadIndexTextAndPicture reads the index, text and picture parts of a record,
 * and GetQuotedString writes them back in the same order with the font part last. Comparison and
 * copying go over the whole ten-line array, unused lines included, and the font and picture
 * objects are created on first use.
 */
#include "model/ElementParts.h"

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/basQRIM_Codec.h"
#include "platform/vbrt.h"

#include <algorithm>
#include <cmath>

namespace ElementParts {

namespace {
constexpr int32_t kMaxLines = 10;
constexpr qsizetype kLastLineLimit = 40;

void CheckLine(int32_t i)
{
    if (i < 0 || i >= kMaxLines)
        vb::Raise(vb::ErrSubscript);
}
} // namespace

const QString& TextLines::Line(int32_t i) const
{
    CheckLine(i);
    return lines[static_cast<size_t>(i)];
}

void TextLines::LetLine(int32_t i, const QString& s)
{
    CheckLine(i);
    lines[static_cast<size_t>(i)] = s;
}

QString TextLines::TextAll() const
{
    QString s = Line(0);
    for (int32_t i = 1; i < nLines; ++i)
        s += vb::vbCrLf + Line(i);
    return s;
}

void TextLines::LetTextAll(const QString& sTextLines)
{
    // Splitting an empty QString gives one empty piece, so the empty text is tested first to give
    // a count of 0.
    const QStringList pieces = sTextLines.isEmpty() ? QStringList() : sTextLines.split(vb::vbCrLf);
    for (qsizetype i = 0; i < pieces.size(); ++i)
        LetLine(static_cast<int32_t>(i), pieces[i]);
    nLines = static_cast<int16_t>(pieces.size());
}

void TextLines::Store(const QString& sTextIn)
{
    if (sTextIn.isEmpty()) {
        lines[0].clear();
        nLines = 1;
        return;
    }
    nLines = 0;
    qsizetype from = 0;
    qsizetype brk = sTextIn.indexOf(vb::vbCrLf, from);
    // At most nine lines are taken here. The tenth line runs from the last break taken to the next
    // break or to the end, and anything past that is dropped.
    while (brk >= 0 && nLines < kMaxLines - 1) {
        lines[static_cast<size_t>(nLines++)] = sTextIn.mid(from, brk - from);
        from = brk + 2;
        brk = sTextIn.indexOf(vb::vbCrLf, from);
    }
    const QString last = brk >= 0 ? sTextIn.mid(from, brk - from) : sTextIn.mid(from);
    lines[static_cast<size_t>(nLines++)] = last.left(kLastLineLimit);
}

QStringList TextLines::TextArray() const
{
    QStringList out;
    for (int32_t i = 0; i < nLines; ++i)
        out << Line(i);
    out << QString();
    return out;
}

int32_t FitLineHeight(const TextLines& text, int32_t w, int32_t h, const C_FontInfo& font)
{
    // Example: a token area of 56 by 84 with 2 lines starts at a height of 42. A widest line of 70
    // then gives floor(56 * 42 / 70) = 33.
    int32_t lineH = text.nLines > 0 ? h / text.nLines : h;
    basDraw::Draw_SetFont(font.Family(), lineH, static_cast<int32_t>(vb::Nearest(lineH * 0.5)), 0, 0, font.Bold(),
                          font.Italic(), false);
    int32_t widest = 0;
    for (int32_t i = 0; i < text.nLines; ++i)
        widest = std::max(widest, basDraw::Draw_GetWidth(text.Line(i)));
    if (widest > w)
        lineH = static_cast<int32_t>(
            std::floor(static_cast<float>(w) * static_cast<float>(lineH) / static_cast<float>(widest)));
    if (lineH == 0)
        lineH = 1;
    basDraw::Draw_ReleaseObjects();
    return lineH;
}

float CappedTextSize(float fTextSize, const C_FontInfo& font)
{
    const float cap = TextSizeCap(font.Size());
    return cap < fTextSize ? cap : fTextSize;
}

bool ChangePicture(C_Image& oImage, const QString& sFullPath)
{
    const bool bHadPicture = !oImage.FullPath().isEmpty();
    oImage.LetFullPath(sFullPath);
    // Only a change between having a path and having none counts. Going from empty to a.bmp gives
    // True, while going from a.bmp to b.bmp gives False.
    return bHadPicture != !oImage.FullPath().isEmpty();
}

int16_t RequiredIndexField(const QString& sField, const QString& sName)
{
    if (!basQRIM::IsNumericField(sField))
        basErrLog::ErrUnexVal(sName, sField);
    return basQRIM::IntegerField(sField);
}

int16_t OptionalIndexField(const QString& sField, int16_t iCurrent)
{
    return basQRIM::IsNumericField(sField) ? basQRIM::IntegerField(sField) : iCurrent;
}

void ReplaceWhenDifferent(std::unique_ptr<C_FontInfo>& mine, const C_FontInfo& theirs)
{
    // OnFirstUse creates a missing object first, so an element with no font compares against a
    // default one and keeps that default when the two are equal.
    if (!OnFirstUse(mine).IsDifferentFrom(theirs))
        return;
    auto copy = std::make_unique<C_FontInfo>();
    copy->LoadFromObject(theirs);
    mine = std::move(copy);
}

void ReplaceWhenDifferent(std::unique_ptr<C_Image>& mine, const C_Image& theirs)
{
    if (!OnFirstUse(mine).IsDifferentFrom(theirs))
        return;
    auto copy = std::make_unique<C_Image>();
    copy->LoadFromObject(theirs, false);
    mine = std::move(copy);
}

QString LinedElement::GetQuotedString() const
{
    const QString sep = QStringLiteral(", ");
    return basQRIM::NumberField(Index) + sep + basQRIM::Quote(TextAll()) + sep + Image().GetQuotedString() + sep
           + Font().GetQuotedString();
}

QString LinedElement::ReadIndexTextAndPicture(QString& sOneLine, const QString& sKind)
{
    const QString sIndex = basQRIM::GetNextField(sOneLine);
    const QString sText = basQRIM::GetNextField(sOneLine);
    Image().SpaceOrCorner = sKind;
    Index = RequiredIndexField(sIndex, QStringLiteral("sSpace"));
    Image().SpaceOrCorner = sKind;
    Image().Index = Index;
    Image().SetQuotedString(sOneLine, sKind, Index);
    return sText;
}

void LinedElement::StoreAndFit(const QString& sTextIn, int32_t w, int32_t h, const QString& sPlace)
{
    if (sTextIn != kUseExistingString)
        m_text.Store(sTextIn);
    // Store always leaves at least one line. A count of 0 is therefore reached only when
    // kUseExistingString re-fits lines whose count was set to 0, for example by LetTextAll with an
    // empty text.
    if (m_text.nLines == 0) {
        m_fTextSize = static_cast<float>(h);
        return;
    }
    // The fitted height in units is divided by 500, so a height of 33 gives 0.066.
    m_fTextSize = static_cast<float>(FitLineHeight(m_text, w, h, Font()) / 500.0);
    basCommon::Assert(TextSize() != 0.0f, QStringLiteral("Size set to zero"), sPlace);
}

bool LinedElement::LinedPartsDiffer(const LinedElement& o) const
{
    return m_text.lines != o.m_text.lines || m_text.nLines != o.m_text.nLines || m_fTextSize != o.m_fTextSize
           || Font().IsDifferentFrom(o.Font()) || Image().IsDifferentFrom(o.Image());
}

void LinedElement::CopyLinedParts(const LinedElement& o)
{
    // The whole array is copied, unused lines included, to match LinedPartsDiffer, which compares
    // those lines too.
    m_text = o.m_text;
    m_fTextSize = o.m_fTextSize;
    ReplaceWhenDifferent(m_oFont, o.Font());
    ReplaceWhenDifferent(m_oImage, o.Image());
}

} // namespace ElementParts
