/*
 * Reads and writes a money note's one-line record, compares two notes, copies one into another,
 * and guards access to its two texts. Each method except IsDifferentFrom runs its body through
 * Trap with the object name, method name and arguments. Text access goes through CheckText, which
 * raises Subscript out of range for any index but 0 or 1 before m_sText is touched.
 */
#include "model/C_Money.h"

#include "foundation/basErrLog.h"
#include "model/basQRIM_Codec.h"
#include "platform/vbrt.h"

using basErrLog::ErrArgs;
using basErrLog::Trap;

namespace {
const QString kObject = QStringLiteral("C_Money");

// Loads into the picture object the note already holds, and only when the two pictures differ.
void LoadWhenDifferent(C_Image& mine, const C_Image& theirs)
{
    if (mine.IsDifferentFrom(theirs))
        mine.LoadFromObject(theirs, false);
}

void CheckText(int16_t i)
{
    if (i != 0 && i != 1)
        vb::Raise(vb::ErrSubscript);
}
} // namespace

QString C_Money::GetQuotedString() const
{
    return Trap(kObject, QStringLiteral("GetQuotedString"), QString(), [&] {
        const QString sep = QStringLiteral(", ");
        // Only the portrait is written to the record; BackImage and BackColor are left out.
        return basQRIM::NumberField(Index) + sep + basQRIM::Quote(m_sText[0]) + sep + basQRIM::Quote(m_sText[1])
               + QLatin1Char(',') + FaceImage().GetQuotedString();
    });
}

bool C_Money::IsDifferentFrom(const C_Money& oMoney) const
{
    // BackImage and BackColor count here even though the record leaves them out, so two notes with
    // equal records can still differ.
    return Index != oMoney.Index || FaceImage().IsDifferentFrom(oMoney.FaceImage())
           || BackImage().IsDifferentFrom(oMoney.BackImage()) || m_sText != oMoney.m_sText
           || BackColor != oMoney.BackColor;
}

void C_Money::LoadFromObject(const C_Money& oMoney)
{
    Trap(kObject, QStringLiteral("LoadFromObject"), ErrArgs(&oMoney), [&] {
        Index = oMoney.Index;
        LoadWhenDifferent(FaceImage(), oMoney.FaceImage());
        LoadWhenDifferent(BackImage(), oMoney.BackImage());
        m_sText = oMoney.m_sText;
        BackColor = oMoney.BackColor;
    });
}

QString C_Money::SetQuotedString(QString& sOneLine)
{
    return Trap(kObject, QStringLiteral("SetQuotedString"), ErrArgs(sOneLine), [&] {
        // Fields come off the front of sOneLine in record order: index, text 0, text 1.
        const QString sIndex = basQRIM::GetNextField(sOneLine);
        const QString sText0 = basQRIM::GetNextField(sOneLine);
        const QString sText1 = basQRIM::GetNextField(sOneLine);
        Index = ElementParts::OptionalIndexField(sIndex, Index);
        m_sText[0] = sText0;
        m_sText[1] = sText1;
        // Index is already updated here, so the portrait gets either the record's index or the one
        // that was kept.
        FaceImage().SetQuotedString(sOneLine, QStringLiteral("Money"), Index);
        return sOneLine;
    });
}

const QString& C_Money::Text(int16_t i) const
{
    return Trap(kObject, QStringLiteral("Text"), ErrArgs(i), [&]() -> const QString& {
        CheckText(i);
        return m_sText[static_cast<size_t>(i)];
    });
}

void C_Money::LetText(int16_t i, const QString& s)
{
    // Reports under the same method name as the getter.
    Trap(kObject, QStringLiteral("Text"), ErrArgs(i, s), [&] {
        CheckText(i);
        m_sText[static_cast<size_t>(i)] = s;
    });
}
