#pragma once
// The token editor: one of the six game tokens shows either text or a
// picture, never both. The text is typed into a text box; the picture is
// chosen with the image browser and framed in a circle with the image
// position dialog. The preview is the token's own drawing. The editor works
// on a copy of the token and writes it back when it closes with changes.

#include "forms/FormHelpers.h"
#include "forms/FormServices.h"
#include "model/C_Token.h"
#include "platform/CommonDialog.h"

#include <array>
#include <cstdint>
#include <memory>

class PictureBox;
class PictureControl;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform { class Surface; }

class frmEditToken final : public FormServices::FormDialog {
    Q_OBJECT
public:
    // The one editor of the run.
    static frmEditToken& Instance();
    static void ResetForTest();

    // Shows the editor modally for token iToken (0 to 5). True when the token
    // changed; otherwise whether Set All Fonts was confirmed.
    bool ShowForm(int16_t iToken);

    // Set All Fonts was confirmed during this showing: the token browser then
    // gives this token's font to the other five.
    bool ChangeAllFonts = false;

    void Redraw();
    void optInclude_Click(int16_t Index);
    void txtToken_Change();
    void cmdBitmap_Click();
    void cmdCropImage_Click();
    void cmdChangeFont_Click();
    void cmdSetAllFonts_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The working copy (tests read it).
    const C_Token& Working() const { return *m_oWorking; }
    // The preview's pixels.
    const QImage& Preview() const;

    PictureControl* picDest = nullptr;
    std::array<QRadioButton*, 2> optInclude{};
    QLabel* lbl = nullptr;
    QPlainTextEdit* txtToken = nullptr;
    QPushButton* cmdBitmap = nullptr;
    QPushButton* cmdCropImage = nullptr;
    QPushButton* cmdChangeFont = nullptr;
    QPushButton* cmdSetAllFonts = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLineEdit* txtHoldFocus = nullptr;
    QLineEdit* txtSpace = nullptr;
    platform::CommonDialog cdlgFont;

private:
    friend class FormHelpers::RunInstance<frmEditToken>;
    frmEditToken();
    ~frmEditToken() override;
    void Form_Load();
    // Selects an option by code and runs its handler.
    void SelectOption(int16_t Index);
    // The text box's text set by code, without running the change handler.
    void SetBoxText(const QString& s);
    void HoldFocus();

    std::unique_ptr<C_Token> m_oWorking;
    // The working copy as the editor first showed it: a token read with both
    // text and a picture shows only its picture, so its text is already gone
    // here. Cancel asks only about changes made after that.
    std::unique_ptr<C_Token> m_oShown;
    bool m_bLoading = false;
    // Caret and anchor handed to the token's drawing: always none here.
    int16_t m_iCaretLine = -1;
    int16_t m_iCaretChar = -1;
    int16_t m_iAnchorLine = -1;
    int16_t m_iAnchorChar = -1;
    std::unique_ptr<platform::Surface> m_picDest;
    std::unique_ptr<PictureBox> m_picScratch;
};
