#pragma once
// The Setup dialog: a very dark colour to print in place of pure black, as
// red, green and blue from 0 to 255, kept in the settings key PrintBlackAs
// ("&H" + six hexadecimal digits of the device colour). One dialog for the
// whole run: the key is read when it is first used, and later openings show
// the boxes as they were left.

#include "forms/FormHelpers.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmColor final : public QDialog {
    Q_OBJECT
public:
    static frmColor& Instance();
    static void ResetForTest();

    void Form_Initialize();
    void chkUseDefaults_Click();
    void txtColor_LostFocus(int16_t Index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void picColorSample_Click();

    int32_t Color() const { return m_lColor; }
    // The sample's colour (device colour).
    int32_t SampleColor() const { return m_lSampleColor; }

    QLabel* lblExplain = nullptr;
    std::array<QLineEdit*, 3> txtColor{};
    QLabel* picColorSample = nullptr;
    QCheckBox* chkUseDefaults = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmColor>;
    frmColor();
    void SetSample(int32_t lColor);

    int32_t m_lColor = 0;
    int32_t m_lSampleColor = 0;
};
