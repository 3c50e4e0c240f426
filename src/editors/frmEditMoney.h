#pragma once
// The money editor: the four money notes (100, 500, 1000 and 5000) edited as
// working copies in one dialog. One text, typed once, is shown by every note
// in both of its text bands; each note has its own portrait, chosen with the
// image browser and framed in an oval with the image position dialog. The
// selected note is previewed on the dialog. OK writes the changed notes back;
// Cancel drops every change without asking.

#include "forms/FormHelpers.h"
#include "forms/FormServices.h"
#include "model/C_Money.h"

#include <array>
#include <cstdint>
#include <memory>

class PictureControl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform { class Surface; }

class frmEditMoney final : public FormServices::FormDialog {
    Q_OBJECT
public:
    // The one editor of the run.
    static frmEditMoney& Instance();
    static void ResetForTest();

    // Shows the editor modally, open on note iMoney (0 to 3); iMoney becomes
    // the note selected when it closes. True when a note changed.
    bool ShowForm(int16_t& iMoney);

    void FillInForm();
    void optMoney_Click(int16_t Index);
    void txtSpace_Change();
    void chkIncludeImage_Click();
    void cmdBitmap_Click();
    void cmdCropImage_Click();
    void txtBitmapPath_Click();
    void RedrawMoney();
    // The preview without the note's picture; nothing calls it.
    void RedrawTextOnly();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The working copy of note i (tests read it).
    C_Money& Working(int16_t i);
    int16_t CurrentNote() const { return m_iCurrent; }
    // The dialog's surface with the preview.
    const QImage& Surface() const;

    PictureControl* picForm = nullptr;
    std::array<QRadioButton*, 4> optMoney{};
    QCheckBox* chkIncludeImage = nullptr;
    QPushButton* cmdBitmap = nullptr;
    QPushButton* cmdCropImage = nullptr;
    QLabel* lbl = nullptr;
    QPlainTextEdit* txtSpace = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    QGroupBox* fraBitmap = nullptr;
    QLabel* lblImageFile = nullptr;
    QLineEdit* txtBitmapPath = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmEditMoney>;
    frmEditMoney();
    ~frmEditMoney() override;
    void Form_Load();
    void Draw(bool bIncludeImage);
    // Ticks or clears Include Image by code and runs its handler.
    void SetIncludeImage(bool bTicked);

    int16_t m_iCurrent = 0;
    std::array<std::unique_ptr<C_Money>, 4> m_oWorking;
    bool m_bLoading = false;
    std::unique_ptr<platform::Surface> m_picForm;
};
