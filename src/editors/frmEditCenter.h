#pragma once
// The game titles editor "Edit Game Titles": the game name with the title
// word on its ribbon banner, the subtitle and the second subtitle, each drawn
// as the board's centre shows it and edited in place with a caret, a drag
// selection and the keys of the in-place text editing. Every change goes
// straight into the special texts; Cancel puts back the texts the titles had
// when the dialog opened. One dialog for the whole run, hidden between uses.
//
// The title areas are kept in twips of the dialog's inside; the painters and
// the hit test turn them into pixels of the dialog's drawing, a persistent
// image that painting only copies.

#include "forms/FormHelpers.h"
#include "forms/FormServices.h"
#include "platform/Surface.h"

#include <QStringList>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

class frmEditCenter final : public FormServices::FormDialog {
    Q_OBJECT
public:
    // The one editor of the run.
    static frmEditCenter& Instance();
    static void ResetForTest();

    // Shows the editor modally; True when the text of the game name, the
    // subtitle or the second subtitle differs from its text at the start.
    bool ShowForm();

    // 0 everything, 1 the game name, 2 the subtitle, 3 the second subtitle.
    void Redraw(int16_t iWhat);
    // The titles OK requires, in order; a missing one is named in a message
    // box and the answer is False.
    bool RangeCheck();
    void ExitAndHide();

    // ---- Title areas: painters and hit test ----
    void DrawLogo();
    void DrawName();
    void DrawSubtitle();
    void DrawOccasion();
    // The area under (X, Y) (twips of the inside) and the character boundary
    // under the point in its text. abInArea has entries 1 to 3.
    void WhereIsMouse(float X, float Y, int16_t& iLine, int16_t& iChar, std::array<bool, 4>& abInArea);
    // True when the point lies in the pixel box of area iArea (edges
    // included) or a drag runs in that area; then iLine and iChar are the
    // boundary nearest the point in asLines as the area draws them.
    bool CheckMouseInArea(int16_t iArea, const QStringList& asLines, float X, float Y, int16_t& iLine,
                          int16_t& iChar, int32_t lLeft, int32_t lTop, int32_t lWidth, int32_t lHeight);

    // ---- Event handlers ----
    void Form_Load();
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Form_KeyPress(int16_t& KeyAscii);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdOK_MouseMove();
    void cmdCancel_MouseMove();

    // A title area in twips of the inside.
    struct TitleArea {
        int32_t Top = 0;
        int32_t Left = 0;
        int32_t Width = 0;
        int32_t Height = 0;
    };

    // ---- Fields (entries 1 to 3; 0 unused) ----
    std::array<QString, 4> m_asSaved;
    bool m_bLoading = false;
    QStringList m_asLines;
    float m_fTwipsPerPixelX = 15;
    float m_fTwipsPerPixelY = 15;
    std::array<TitleArea, 4> m_aAreas{};
    std::array<bool, 4> m_abDragging{};
    int16_t m_iTextArea = 0;
    int16_t m_iCaretLine = -1;
    int16_t m_iCaretChar = -1;
    int16_t m_iAnchorLine = -1;
    int16_t m_iAnchorChar = -1;

    // ---- Controls ----
    std::array<QLabel*, 3> lbl{};
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* txtToolTip = nullptr;
    QLineEdit* txtHoldFocus = nullptr;

    // The dialog's drawing.
    platform::Surface& Picture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormHelpers::RunInstance<frmEditCenter>;
    frmEditCenter();

    // An area in whole pixels of the drawing.
    struct PixelArea {
        int32_t X1, Y1, X2, Y2, W, H;
    };
    PixelArea AreaPixels(int16_t iArea) const;
    // The subtitle and second-subtitle painter.
    void DrawTextBox(int16_t iArea, int32_t lBrushColor);
    // The lines of a slot as the areas draw them: one empty line for none.
    static QStringList SlotLines(int16_t iSlot);
    // The tool-tip box with a text, or hidden.
    void ShowTip(const QString& sTip);
    // The keys' common steps: the active title's lines into m_asLines (false
    // when no caret is placed), and what a key's result asks for.
    bool TakeLines(const QString& sWhere);
    void StoreResult(int16_t iResult);

    FormServices::KeyPreview* m_keys = nullptr;

    platform::Surface m_picture;
};
