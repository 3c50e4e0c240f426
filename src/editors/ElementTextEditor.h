#pragma once
// What the space and corner editors share: a modal dialog over a working copy
// of one board element, with a preview drawn into an image, text typed into
// the preview in place (click for the caret, drag to select, keys to edit),
// the element's font and picture, and the commands OK, Cancel, Change Font,
// Set All Fonts, Include Image, Find Image and Crop Image with their tips.
//
// The two editors differ in the element they copy, the shape of the preview
// and where its text and picture sit, the text block they edit, and the
// words of a few messages; they supply those through the hooks below.
// Every handler can be called without the modal loop running.

#include "forms/FormServices.h"
#include "forms/MainWindowControls.h"
#include "model/frmBMP.h"
#include "platform/CommonDialog.h"
#include "platform/Surface.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class C_FontInfo;
class C_Image;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ElementTextEditor : public FormServices::FormDialog {
public:
    // The image browser and the image position dialog as the editor opens
    // them; tests put their own in.
    struct Dialogs {
        // The chosen file's path, or sFilePath when the user cancels.
        std::function<QString(const QString& sFilePath, bool bAllowWMF)> Browse;
        // Edits the picture's zoom and centre in place.
        std::function<void(C_Image& objImage, double dblHeightToWidth, bool bRound)> Position;
    };
    Dialogs ImageDialogs;

    // ---- Handlers (the event handlers report their errors) ----
    // Draws the preview from the working copy into picDest's picture.
    void Redraw();
    // The hit test of a point of the preview (pixels).
    void WhereIsMouse(float X, float Y, int16_t& iLine, int16_t& iChar, bool& bOverImage, bool& bOverText);
    // The lines of the edited text, one empty line when there are none.
    virtual QStringList EditedLines() const = 0;
    // X and Y in pixels of the preview.
    void picDest_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void picDest_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void picDest_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
    void Form_KeyPress(int16_t& KeyAscii);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdChangeFont_Click();
    void cmdSetAllFonts_Click();
    void chkIncludeImage_Click();
    void cmdBitmap_Click();
    void cmdCropImage_Click();
    // A non-empty text shows the tip box with it; an empty one hides it.
    void SetToolTip(const QString& sText);

    // ---- Controls ----
    PictureControl* picDest = nullptr;
    QLineEdit* txtHoldFocus = nullptr;
    QLabel* txtToolTip = nullptr;
    QCheckBox* chkIncludeImage = nullptr;
    QPushButton* cmdBitmap = nullptr;
    QPushButton* cmdCropImage = nullptr;
    QPushButton* cmdChangeFont = nullptr;
    QPushButton* cmdSetAllFonts = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    platform::CommonDialog cdlgFont;
    // The preview's drawing surface (pixels), which picDest shows, and the
    // scratch box of the zoomed picture painting.
    platform::Surface& PreviewSurface() { return m_picDest; }
    PictureBox& picScratch() { return m_picScratch; }

    // ---- State ----
    bool m_bLoading = false;
    bool m_bFontsChanged = false;
    bool m_bDragging = false;
    bool m_bOverImage = false;
    int16_t m_iCaretLine = -1;
    int16_t m_iCaretChar = -1;
    int16_t m_iAnchorLine = -1;
    int16_t m_iAnchorChar = -1;

protected:
    // A rectangle of the preview, edges included (pixels).
    struct Box {
        int32_t l, t, r, b;
        bool Holds(int32_t x, int32_t y) const { return x >= l && x <= r && y >= t && y <= b; }
    };
    // Where the text lines are drawn: centred on x, the first line's top at
    // y0, lines h high; a click inside hit edits them.
    struct TextPlace {
        int32_t x;
        int32_t y0;
        int32_t h;
        Box hit;
    };
    // The editor's fixed parts.
    struct Shape {
        QString sForm;              // the object name of call-stack entries ("frmEditSpace!")
        QString sCaption;
        int32_t previewWidth;       // pixels
        int32_t previewHeight;
        int32_t dialogWidth;        // twips, inside the frame
        int32_t dialogHeight;
        Box image;                  // where the picture is painted
        QString sImageTip;          // the tip over the picture
        QString sSetAllFontsWhat;   // "space" or "corner"
    };

    explicit ElementTextEditor(const Shape& shape);

    // ---- What each editor supplies ----
    virtual C_FontInfo& WorkingFont() = 0;
    virtual C_Image& WorkingImage() = 0;
    // The edited text as one string, lines joined by CR LF.
    virtual QString WorkingText() const = 0;
    // Stores the edited text in the working copy, which re-fits it (the
    // preview's surface is bound for the measuring).
    virtual void StoreText(const QString& sText) = 0;
    // Gives the working copy another picture path.
    virtual void LetWorkingPicture(const QString& sFullPath) = 0;
    // The working copy differs from the model's element; is loaded again
    // from it.
    virtual bool WorkingDiffers() const = 0;
    virtual void RevertWorking() = 0;
    // Gives the working font to the other elements Set All Fonts reaches.
    virtual void CopyFontToOthers() = 0;
    // Draws the element's outline (and what goes with it) on the bound
    // drawing state.
    virtual void DrawOutline() = 0;
    virtual TextPlace TextLayout() const = 0;
    // The picture area answers the mouse whether or not there is a picture.
    virtual bool ImageAreaAlwaysLive() const = 0;
    // OK also removes the caret.
    virtual bool OkRemovesCaret() const = 0;

    // ShowForm's steps around the element's own: the loading flag while
    // loadWorking fills the working copy, no caret, Include Image as the
    // working picture says, the first drawing, the modal display; then
    // commit writes the copy back (True when it changed the element), and
    // the answer is that or the fonts having been set.
    bool RunShowForm(const std::function<void()>& loadWorking, const std::function<bool()>& commit);
    // Binds the drawing state to the preview's surface, so that a re-fit
    // measures there whatever was bound last.
    void BindPreview();
    // Selects the text's font (lines h high) on the bound drawing state.
    void SelectTextFont(int32_t h);
    const Shape& ShapeOf() const { return m_shape; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RemoveCaret();
    void StoreLines(const QStringList& asLines);
    // After a key: 1 redraws; 2 stores the lines and redraws.
    void AfterKey(int16_t iResult, const QStringList& asLines);
    void DrawPicture();
    void HideDialog();

    Shape m_shape;
    platform::Surface m_picDest;
    PictureBox m_picScratch;
    FormServices::KeyPreview* m_keys = nullptr;
};
