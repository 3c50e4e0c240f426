#pragma once
// The card editor "Edit News": one Good News or Bad News card's text, typed
// into a text box, its body and title fonts, and the title of its deck,
// shared by the deck's twelve cards. A preview of the card follows every
// change. The dialog edits a copy of the card; the card, the deck title and,
// when the title font changed, the title font of every card of the deck are
// written when it closes by OK. Set All Fonts writes the body font into the
// whole deck at once. One dialog for the whole run, hidden between uses.

#include "forms/FormHelpers.h"
#include "forms/FormServices.h"
#include "model/C_News.h"
#include "platform/CommonDialog.h"
#include "platform/Surface.h"

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmEditNews final : public FormServices::FormDialog {
    Q_OBJECT
public:
    static frmEditNews& Instance();
    static void ResetForTest();

    // Edits card iCard (0 to 11) of deck iGoodOrBad (0 Good News, 1 Bad
    // News); True when the card, the deck title or the deck's fonts changed.
    bool ShowForm(int16_t iGoodOrBad, int16_t iCard);
    // Draws the preview: the title as typed and the working copy's text.
    void Redraw();

    // ---- Event handlers ----
    void Form_Load();
    void txtSpace_Change();
    void txtTitle_Change();
    void cmdSetHeadFont_Click();
    void cmdBodyFont_Click();
    void cmdSetAllFonts_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // ---- Fields ----
    int16_t m_iGoodOrBad = 0;
    bool m_bFontsChanged = false;
    C_News m_oWorking;
    float m_fTwipsPerPixelX = 15;
    float m_fTwipsPerPixelY = 15;

    // ---- Controls ----
    std::array<QLabel*, 2> lbl{};
    QLineEdit* txtTitle = nullptr;
    QPlainTextEdit* txtSpace = nullptr;
    QPushButton* cmdSetHeadFont = nullptr;
    QPushButton* cmdBodyFont = nullptr;
    QPushButton* cmdSetAllFonts = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    platform::CommonDialog cdlgFont;

    // The card's text in the text box, lines joined by CR LF; and set.
    QString TextOfBox() const;
    void LetTextOfBox(const QString& sText);

    // The dialog's drawing.
    platform::Surface& Picture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmEditNews>;
    frmEditNews();

    // The title font (bHead) or the body font through the font dialog.
    void ChangeFont(bool bHead);

    // The card being edited: its place in the deck.
    int16_t m_iCard = 0;
    platform::Surface m_picture;
};
