#pragma once
// The card browser of one News deck (0 Good News, 1 Bad News): its twelve
// cards drawn three across and four down, scroll bars when the window is
// smaller than the grid, and a click on a card opening the card editor.
// One window for the whole run, hidden between uses.

#include "forms/FormHelpers.h"
#include "forms/FormServices.h"
#include "platform/Surface.h"

#include <cstdint>

class QPushButton;
class QScrollBar;

class frmShowNews final : public FormServices::FormDialog {
    Q_OBJECT
public:
    // The one browser of the run.
    static frmShowNews& Instance();
    static void ResetForTest();

    // Shows the browser modally for deck iGoodOrBad (not changed); True when
    // a card or the deck's title changed.
    bool ShowForm(int16_t& iGoodOrBad);
    // Draws the twelve cards at the current scroll offsets.
    void Redraw();

    // ---- Event handlers ----
    void Form_Load();
    void Form_Resize();
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Form_DblClick();
    void cmdDone_Click();

    // The window's size in twips, its frame and caption included (the
    // frame's thickness and the caption's height are the screen's).
    float WindowWidth() const;
    float WindowHeight() const;
    void LetWindowWidth(float twips);
    void LetWindowHeight(float twips);

    // ---- Fields ----
    int16_t m_iGoodOrBad = 0;
    bool m_bChanged = false;
    int16_t m_iCard = -1;
    float m_fTwipsPerPixelX = 15;
    float m_fTwipsPerPixelY = 15;

    // ---- Controls ----
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdHoleFiller = nullptr;
    QScrollBar* hscrl = nullptr;
    QScrollBar* vscrl = nullptr;

    // The window's drawing.
    platform::Surface& Picture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmShowNews>;
    frmShowNews();

    // Opens the card editor on m_iCard; True when it changed something.
    bool EditCard();

    platform::Surface m_picture;
};
