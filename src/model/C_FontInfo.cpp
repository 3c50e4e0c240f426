#include "model/C_FontInfo.h"

#include "foundation/basErrLog.h"
#include "model/basQRIM_Codec.h"
#include "platform/CommonDialog.h"

#include <QFont>
#include <QFontInfo>

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {
const QString kObject = QStringLiteral("C_FontInfo");
const QString kDefaultFamily = QStringLiteral("Arial");
constexpr float kDefaultSize = 12.0f;
// A font request holds at most 31 characters of a family name; a longer
// name read from a file would make font creation fail, which ends the
// program. The font system would use no more of it anyway.
constexpr qsizetype kMaxFamilyLength = 31;

// A size that gives a text height: positive, and not so small that a
// thousandth of it vanishes.
bool IsUsableSize(float fSize) { return TextSizeCap(fSize) > 0.0f; }
} // namespace

QString C_FontInfo::GetQuotedString() const
{
    return Trap(kObject, QStringLiteral("GetQuotedString"), QString(), [&] {
        QString style;
        if (m_bBold && m_bItalic)
            style = QStringLiteral("BI");
        else if (m_bBold)
            style = QStringLiteral("B");
        else if (m_bItalic)
            style = QStringLiteral("I");
        else
            style = QStringLiteral("R");
        return basQRIM::Quote(m_sFamily) + QLatin1Char(',') + style + QLatin1Char(',') + basQRIM::NumberField(m_fSize);
    });
}

bool C_FontInfo::IsDifferentFrom(const C_FontInfo& oFont) const
{
    return m_sFamily != oFont.m_sFamily || m_bItalic != oFont.m_bItalic || m_bBold != oFont.m_bBold
           || m_fSize != oFont.m_fSize;
}

void C_FontInfo::Load(const QString& sFamily, bool bItalic, bool bBold, float fSize)
{
    m_sFamily = sFamily;
    m_bItalic = bItalic;
    m_bBold = bBold;
    m_fSize = fSize;
}

void C_FontInfo::LoadFromObject(const C_FontInfo& oFont)
{
    LetFamily(oFont.Family());
    LetItalic(oFont.Italic());
    LetBold(oFont.Bold());
    LetSize(oFont.Size());
}

QString C_FontInfo::SetQuotedString(QString& sOneLine)
{
    return Trap(kObject, QStringLiteral("SetQuotedString"), ErrArgs(sOneLine),
                [&] { return ReadFields(sOneLine, false); });
}

QString C_FontInfo::SetQuotedStringOfElement(QString& sOneLine)
{
    return Trap(kObject, QStringLiteral("SetQuotedString"), ErrArgs(sOneLine),
                [&] { return ReadFields(sOneLine, true); });
}

QString C_FontInfo::ReadFields(QString& sOneLine, bool bZeroIsDefault)
{
    const QString sFamily = basQRIM::GetNextField(sOneLine);
    const QString sStyle = basQRIM::GetNextField(sOneLine).toUpper();
    const QString sSize = basQRIM::GetNextField(sOneLine);

    m_sFamily = sFamily.isEmpty() ? kDefaultFamily : sFamily.left(kMaxFamilyLength);
    m_bBold = sStyle == QLatin1String("B") || sStyle == QLatin1String("BI") || sStyle == QLatin1String("IB");
    m_bItalic = sStyle == QLatin1String("I") || sStyle == QLatin1String("BI") || sStyle == QLatin1String("IB");

    m_fSize = kDefaultSize;
    if (basQRIM::IsNumericField(sSize)) {
        const float f = basQRIM::SingleField(sSize);
        if (IsUsableSize(f) || (f == 0.0f && !bZeroIsDefault))
            m_fSize = f;
    }
    return sOneLine;
}

namespace basQRIM {

void FontInfoToDialog(platform::CommonDialog& dlg, const C_FontInfo& fi)
{
    dlg.Flags = platform::cdlCFScreenFonts;
    dlg.FontName = fi.Family();
    dlg.FontBold = fi.Bold();
    dlg.FontItalic = fi.Italic();
    dlg.FontSize = fi.Size();
}

void FontInfoFromDialog(const platform::CommonDialog& dlg, C_FontInfo& fi)
{
    // The dialog lists the families installed here; given a family that is
    // not installed it shows, and gives back, the one standing in for it.
    const bool bStandIn = dlg.FontName != fi.Family() && !fi.Family().isEmpty()
                          && QFontInfo(QFont(fi.Family())).family().compare(dlg.FontName, Qt::CaseInsensitive) == 0;
    if (!bStandIn)
        fi.LetFamily(dlg.FontName.left(kMaxFamilyLength));
    fi.LetBold(dlg.FontBold);
    fi.LetItalic(dlg.FontItalic);
    fi.LetSize(dlg.FontSize);
}

} // namespace basQRIM
