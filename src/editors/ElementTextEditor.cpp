/*
 * Runs a modal editor for one board element: the preview is drawn off-screen into m_picDest and
 * shown through picDest, and its text is edited in place. Mouse events from picDest arrive in
 * pixels and pass through WhereIsMouse. That hit test places the caret and anchor, or opens the
 * image browser. Keys from the key preview are applied by basEditTextArray to a copy of
 * EditedLines, which StoreLines writes back through StoreText. Every change ends in Redraw, which
 * draws the outline, the text with its selection and the picture, then hands the image to picDest.
 * Redraw and the browser do nothing while m_bLoading is set, so RunShowForm fills the working copy
 * first and draws once afterwards.
 */
#include "editors/ElementTextEditor.h"

#include "editors/EditorSupport.h"
#include "editors/basEditTextArray.h"
#include "forms/FormHelpers.h"
#include "foundation/basBMP.h"
#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/C_FontInfo.h"
#include "model/C_Image.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;
using vb::vbCrLf;
namespace gdi = platform::gdi;

namespace {
// The dialog's grey, which the preview's background takes too.
constexpr int32_t kDialogColor = 0xC0C0C0;
// Background of the tip box; it sits apart from the grey so the tip stands out over the preview.
constexpr int32_t kTipColor = 0xC0FFFF;
// The preview's place (twips from the dialog's top-left) and the tip box's.
constexpr int kMargin = 120;
// The tip box is placed at the preview's top-left corner, so it covers part of the preview while
// shown.
constexpr int kTipWidth = 1575;
constexpr int kTipHeight = 615;
// The column of commands right of the preview (twips).
constexpr int kButtonWidth = 1815;
constexpr int kButtonHeight = 375;
constexpr int kButtonGap = 120;
// A stored line keeps at most this many characters.
constexpr int kLineLength = 40;

// Passed both to the drawing in Redraw and to the hit test in WhereIsMouse, so a click finds the
// character where the lines were actually drawn.
const QString kCentred = QStringLiteral("C");

// Builds a tip of one or two lines, joined by CR LF so the multi-line tip box breaks there.
QString Tip(const char* line1, const char* line2 = nullptr)
{
    QString s = QString::fromLatin1(line1);
    if (line2)
        s += vbCrLf + QString::fromLatin1(line2);
    return s;
}

// True when a metafile can be read: the editor's picture area then shows it,
// and a file that cannot be read is reported by the picture reference.
bool MetafileReadable(const QString& sPath)
{
    // Both checks are needed: the file must exist, and the metafile loader must also return a
    // picture.
    return basCommon::DoesFileExist(sPath) && basBMP::LoadTheMetafile(sPath) != nullptr;
}
} // namespace

// ImageDialogs defaults to the shared browser and position dialogs. m_picDest is sized to the
// preview in pixels. m_picScratch is the small scratch box that PaintPictureZoomed works in.
ElementTextEditor::ElementTextEditor(const Shape& shape)
    : ImageDialogs{EditorSupport::Browse, EditorSupport::Position}, m_shape(shape),
      m_picDest(shape.previewWidth, shape.previewHeight), m_picScratch(1, 1, true)
{
    using FormHelpers::PlaceControl;
    FormHelpers::SetUpFixedDialog(*this, shape.sCaption, shape.dialogWidth, shape.dialogHeight);
    // A fixed dialog frame with neither control box nor minimise or maximise
    // button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Without auto-fill the palette's window colour would not be painted behind the controls.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FormHelpers::DeviceColor(kDialogColor));
    pal.setColor(QPalette::Button, FormHelpers::DeviceColor(kDialogColor));
    setPalette(pal);

    // The preview surface works in pixels, matching the Box and TextPlace coordinates the hooks
    // give.
    m_picDest.LetScaleMode(platform::vbPixels);
    picDest = new PictureControl(this);
    picDest->setGeometry(FormHelpers::PixelsX(kMargin), FormHelpers::PixelsY(kMargin), shape.previewWidth,
                         shape.previewHeight);
    const auto pixels = [](auto handler) {
        // Divides the control's coordinates by TppX() and TppY() before calling the handler, so
        // the picDest_Mouse* handlers and WhereIsMouse receive preview pixels.
        return [handler](int16_t b, int16_t s, float x, float y) { handler(b, s, x / TppX(), y / TppY()); };
    };
    picDest->MouseDown = pixels([this](int16_t b, int16_t s, float x, float y) { picDest_MouseDown(b, s, x, y); });
    picDest->MouseMove = pixels([this](int16_t b, int16_t s, float x, float y) { picDest_MouseMove(b, s, x, y); });
    picDest->MouseUp = pixels([this](int16_t b, int16_t s, float x, float y) { picDest_MouseUp(b, s, x, y); });
    // Lets eventFilter see the preview's Leave event and reset the pointer shape.
    picDest->installEventFilter(this);

    // The hold-focus box takes the focus after each command, so no button keeps it and keys reach
    // the form's key preview.
    txtHoldFocus = FormServices::MakeHoldFocusBox(*this);

    txtToolTip = new QLabel(this);
    txtToolTip->setAutoFillBackground(true);
    QPalette tipPal = txtToolTip->palette();
    tipPal.setColor(QPalette::Window, FormHelpers::DeviceColor(kTipColor));
    txtToolTip->setPalette(tipPal);
    txtToolTip->setFrameShape(QFrame::Box);
    txtToolTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A multi-line box: a tip wraps at word breaks and keeps its own line
    // breaks.
    txtToolTip->setTextFormat(Qt::PlainText);
    txtToolTip->setWordWrap(true);
    txtToolTip->setFocusPolicy(Qt::NoFocus);
    // The preview under the box keeps receiving the mouse, which hides it.
    txtToolTip->setAttribute(Qt::WA_TransparentForMouseEvents);
    PlaceControl(*txtToolTip, kMargin, kMargin, kTipWidth, kTipHeight);
    txtToolTip->hide();

    // The command column starts right of the preview: the preview width is multiplied by 15 into
    // the twips PlaceControl uses, plus two gaps. For example, a 300-wide preview gives 120 + 4500
    // + 240 = 4860.
    const int left = kMargin + shape.previewWidth * 15 + 2 * kButtonGap;
    int top = kMargin;
    // Stacks each control below the last, advancing top by one height and one gap. extraGap opens
    // a larger space before a group.
    const auto place = [&](QWidget& w, int extraGap = 0) {
        top += extraGap;
        PlaceControl(w, left, top, kButtonWidth, kButtonHeight);
        top += kButtonHeight + kButtonGap;
        // No command takes the focus, so keys typed into the preview keep reaching the key
        // preview.
        w.setFocusPolicy(Qt::NoFocus);
        // Mouse tracking makes move events arrive with no button held, which eventFilter needs to
        // show each command's tip.
        w.setMouseTracking(true);
        w.installEventFilter(this);
    };
    chkIncludeImage = new QCheckBox(QStringLiteral("&Include Image"), this);
    place(*chkIncludeImage);
    connect(chkIncludeImage, &QCheckBox::clicked, this, [this] { chkIncludeImage_Click(); });
    // Makes one push button in the column and wires its click to the given member handler.
    const auto button = [&](const char* caption, void (ElementTextEditor::*handler)(), int extraGap = 0) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        place(*b, extraGap);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    cmdBitmap = button("&Find Image", &ElementTextEditor::cmdBitmap_Click);
    cmdCropImage = button("C&rop  Image", &ElementTextEditor::cmdCropImage_Click);
    // The extra gap separates the two font commands from the two picture commands above them.
    cmdChangeFont = button("Change &Font", &ElementTextEditor::cmdChangeFont_Click, kButtonGap);
    cmdSetAllFonts = button("Set &All Fonts", &ElementTextEditor::cmdSetAllFonts_Click);
    // OK and Cancel at the foot of the column.
    top = kMargin + shape.previewHeight * 15 - 2 * kButtonHeight - kButtonGap;
    cmdOK = button("&OK", &ElementTextEditor::cmdOK_Click);
    cmdCancel = button("&Cancel", &ElementTextEditor::cmdCancel_Click);

    // Keys go to Form_KeyDown and Form_KeyPress before any control sees them; KeyPress gets its
    // code by reference so it can consume it.
    m_keys = new FormServices::KeyPreview(*this);
    m_keys->KeyDown = [this](int16_t& KeyCode, int16_t Shift) { Form_KeyDown(KeyCode, Shift); };
    m_keys->KeyPress = [this](int16_t& KeyAscii) { Form_KeyPress(KeyAscii); };
    // Closing the frame goes through Cancel, so unsaved changes are still offered for saving.
    CloseRequested = [this] { cmdCancel_Click(); };

    // Loading the form: placed once, no caret, the preview on the dialog's
    // grey.
    FormHelpers::ShowEntireForm(*this);
    RemoveCaret();
    m_picDest.LetBackColor(kDialogColor);
    picDest->LetBackColor(kDialogColor);
}

// Called by each editor's ShowForm with its own load and commit steps. commit runs whether the
// dialog was closed by OK or by Cancel, so commit decides what is written back.
bool ElementTextEditor::RunShowForm(const std::function<void()>& loadWorking, const std::function<bool()>& commit)
{
    {
        // m_bLoading stays set only inside this block, which keeps Redraw and cmdBitmap_Click idle
        // while the working copy is filled.
        FormServices::LoadingScope loading(m_bLoading);
        m_bFontsChanged = false;
        m_bDragging = false;
        loadWorking();
        RemoveCaret();
        // Include Image follows the picture, and its handler sets the picture
        // buttons whatever the box showed before.
        chkIncludeImage->setChecked(!WorkingImage().FullPath().isEmpty());
        // During loading, the handler's call to cmdBitmap->click() reaches cmdBitmap_Click, which
        // returns at once, so no browser opens.
        chkIncludeImage_Click();
    }
    // This first drawing comes after the loading block ends, because Redraw skips while m_bLoading
    // is set.
    Redraw();
    platform::ShowModal(*this);
    const bool bChanged = commit();
    // Set All Fonts changes other elements directly, so the caller is told of a change even when
    // commit reports none.
    return bChanged || m_bFontsChanged;
}

void ElementTextEditor::RemoveCaret()
{
    // A caret line of -1 marks "no caret": the key handlers then ignore keys, and the selection
    // drawing shows none.
    m_iCaretLine = -1;
    m_iCaretChar = -1;
    m_iAnchorLine = -1;
    m_iAnchorChar = -1;
}

void ElementTextEditor::BindPreview() { basDraw::Draw_SetHdc(m_picDest.hDC()); }

void ElementTextEditor::SelectTextFont(int32_t h)
{
    const C_FontInfo& font = WorkingFont();
    // The character width passed is half the line height, rounded by CLng. For h = 25, that is
    // 12.5, rounded to 12.
    basDraw::Draw_SetFont(font.Family(), h, vb::CLng(h * 0.5), 0, 0, font.Bold(), font.Italic(), false);
}

void ElementTextEditor::Redraw()
{
    // Trap wraps the drawing, so a failure is logged rather than breaking the calling handler.
    Trap(m_shape.sForm, QStringLiteral("Redraw"), ErrArgs(), [&] {
        if (m_bLoading)
            return;
        FormServices::HourglassWhile hourglass;
        const gdi::HDC dc = m_picDest.hDC();
        // The DC state is saved before the basDraw calls and restored after releasing their
        // objects, so the pen, brush and font they select do not stay on the surface.
        const int32_t saved = gdi::SaveDC(dc);
        m_picDest.Cls();
        BindPreview();
        basDraw::Draw_SetPen(0, 3, 0);
        basDraw::Draw_SetBrush(basQRIM::BoardBackColor);
        DrawOutline();
        const TextPlace place = TextLayout();
        SelectTextFont(place.h);
        basDraw::Draw_SetSelection(m_iCaretChar, m_iCaretLine, m_iAnchorChar, m_iAnchorLine);
        // The selection set just before decides which part of the lines is drawn highlighted.
        // EditedLines gives at least one line, so an empty text still has a line for the caret.
        basDraw::Draw_TextArrayShowingSelection(EditedLines(), kCentred, place.x, place.y0, 0);
        basDraw::Draw_ReleaseObjects();
        gdi::RestoreDC(dc, saved);
        // The picture is drawn after the DC is restored, so it lands on top of the outline and the
        // text, free of the text's selected objects.
        DrawPicture();
        // picDest shows nothing new until the finished image is handed to it here.
        picDest->SetImage(m_picDest.Image());
    });
}

void ElementTextEditor::DrawPicture()
{
    C_Image& image = WorkingImage();
    const QString sPath = image.FullPath();
    // With no picture, any bad path remembered earlier is cleared, so choosing the same file again
    // later is reported afresh.
    if (sPath.isEmpty()) {
        image.LetBadPath(QString());
        return;
    }
    const Box& b = m_shape.image;
    if (image.IsWMF()) {
        // The player stays silent; a file that cannot be shown is reported by
        // the picture reference, once per path, as any other picture is.
        QString sSilent = sPath;
        basBMP::BMP_DrawWMF(m_picDest.hDC(), sPath, sSilent, b.l, b.t, b.r - b.l, b.b - b.t);
        // The readability check runs only while this path is not already recorded as bad, which
        // keeps the report to once per path.
        if (image.BadPath() != sPath && !MetafileReadable(sPath))
            image.SetBadPath(QString());
    } else {
        // The painting reports a picture it cannot show once per path and
        // remembers it; the area stays empty.
        image.PaintPictureZoomed(m_picDest, m_picScratch, platform::vbTwips, b.l, b.t, b.r, b.b, -1);
    }
}

void ElementTextEditor::WhereIsMouse(float X, float Y, int16_t& iLine, int16_t& iChar, bool& bOverImage,
                                     bool& bOverText)
{
    Trap(m_shape.sForm, QStringLiteral("WhereIsMouse"), ErrArgs(X, Y, iLine, iChar, bOverImage, bOverText), [&] {
        // The float pixel position is rounded by CLng, so the Box tests below compare whole
        // pixels, edges included.
        const int32_t x = vb::CLng(X);
        const int32_t y = vb::CLng(Y);
        // Over the picture area counts only when the editor keeps the area live or there is a
        // picture path, so an empty area can be inert.
        bOverImage = m_shape.image.Holds(x, y) && (ImageAreaAlwaysLive() || !WorkingImage().FullPath().isEmpty());
        const TextPlace place = TextLayout();
        bOverText = place.hit.Holds(x, y);

        // The position under the point, measured as the preview draws.
        const gdi::HDC dc = m_picDest.hDC();
        const int32_t saved = gdi::SaveDC(dc);
        BindPreview();
        // The same binding and font as Redraw, so the measured insert point matches the drawn
        // glyphs.
        SelectTextFont(place.h);
        iLine = 0;
        iChar = 0;
        // iLine and iChar start at 0 and are set to the nearest insert point, even when the point
        // lies outside the text's hit box.
        basDraw::Draw_FindInsertPoint(EditedLines(), kCentred, place.x, place.y0, x, y, iChar, iLine);
        basDraw::Draw_ReleaseObjects();
        gdi::RestoreDC(dc, saved);
    });
}

void ElementTextEditor::picDest_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(m_shape.sForm, QStringLiteral("picDest_MouseDown"), ErrArgs(Button, Shift, X, Y), [&] {
        // Only the left button places the caret or opens the browser.
        if (Button != vbLeftButton)
            return;
        int16_t iLine = 0;
        int16_t iChar = 0;
        bool bOverText = false;
        // m_bOverImage is written here as a member; the move handler keeps its own local copy and
        // leaves this one alone.
        WhereIsMouse(X, Y, iLine, iChar, m_bOverImage, bOverText);
        if (bOverText) {
            m_bDragging = true;
            // Caret and anchor start together, an empty selection. Dragging then moves only the
            // anchor, so the caret stays where the press was.
            m_iCaretLine = m_iAnchorLine = iLine;
            m_iCaretChar = m_iAnchorChar = iChar;
        } else {
            // A click outside the text ends editing, so following keys fall through to the dialog.
            RemoveCaret();
        }
        Redraw();
        // Clicking the button by code opens the browser only while it is
        // enabled.
        if (m_bOverImage)
            cmdBitmap->click();
    });
}

void ElementTextEditor::picDest_MouseMove(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(m_shape.sForm, QStringLiteral("picDest_MouseMove"), ErrArgs(Button, Shift, X, Y), [&] {
        int16_t iLine = 0;
        int16_t iChar = 0;
        bool bOverImage = false;
        bool bOverText = false;
        WhereIsMouse(X, Y, iLine, iChar, bOverImage, bOverText);
        if (m_bDragging) {
            if (Button != 0) {
                // Redraws only when the drag reaches another character, which avoids a redraw on
                // every pixel of movement.
                if (iLine != m_iAnchorLine || iChar != m_iAnchorChar) {
                    m_iAnchorLine = iLine;
                    m_iAnchorChar = iChar;
                    Redraw();
                }
            } else {
                // The button was released outside the preview.
                m_bDragging = false;
                // Nothing reports the release in this case, so the drag's pointer and tip are
                // reset here.
                platform::LetScreenMousePointer(platform::vbDefault);
                SetToolTip(QString());
            }
        } else if (bOverImage) {
            // The pointer and tip follow what is under the mouse. The picture area wins over the
            // text when their boxes overlap.
            platform::LetScreenMousePointer(platform::vbUpArrow);
            SetToolTip(m_shape.sImageTip);
        } else if (bOverText) {
            platform::LetScreenMousePointer(platform::vbIbeam);
            SetToolTip(Tip("Click on Text", "to Edit"));
        } else {
            platform::LetScreenMousePointer(platform::vbDefault);
            SetToolTip(QString());
        }
    });
}

void ElementTextEditor::picDest_MouseUp(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(m_shape.sForm, QStringLiteral("picDest_MouseUp"), ErrArgs(Button, Shift, X, Y), [&] {
        // Releasing the left button ends a drag. The caret and anchor stay where they are, and so
        // does the selection.
        if (Button == vbLeftButton)
            m_bDragging = false;
    });
}

void ElementTextEditor::Form_KeyDown(int16_t& KeyCode, int16_t Shift)
{
    TrapReport(m_shape.sForm, QStringLiteral("Form_KeyDown"), ErrArgs(KeyCode, Shift), [&] {
        // Without a caret the key is not touched and passes on to the dialog's own handling.
        if (m_iCaretLine < 0 || m_iCaretChar < 0)
            return;
        // The edit works on a copy; AfterKey writes it back only when the text changed, so caret
        // moves leave the stored text alone.
        QStringList asLines = EditedLines();
        // The key-down code itself is left for the control.
        int16_t iKey = KeyCode;
        const int16_t iResult = basEditTextArray::ETA_KeyDown(asLines, iKey, m_iCaretChar, m_iCaretLine,
                                                              m_iAnchorChar, m_iAnchorLine);
        AfterKey(iResult, asLines);
    });
}

void ElementTextEditor::Form_KeyPress(int16_t& KeyAscii)
{
    TrapReport(m_shape.sForm, QStringLiteral("Form_KeyPress"), ErrArgs(KeyAscii), [&] {
        if (m_iCaretLine < 0 || m_iCaretChar < 0)
            return;
        QStringList asLines = EditedLines();
        // KeyAscii goes by reference: ETA_KeyPress sets it to 0 when it edits, consuming the key,
        // and leaves it when it ignores a control character.
        const int16_t iResult = basEditTextArray::ETA_KeyPress(asLines, KeyAscii, m_iCaretChar, m_iCaretLine,
                                                               m_iAnchorChar, m_iAnchorLine);
        AfterKey(iResult, asLines);
    });
}

void ElementTextEditor::AfterKey(int16_t iResult, const QStringList& asLines)
{
    // On code 2 the lines are stored before the redraw, so the preview shows the re-fitted text.
    if (iResult == 2)
        StoreLines(asLines);
    if (iResult == 1 || iResult == 2)
        Redraw();
}

void ElementTextEditor::StoreLines(const QStringList& asLines)
{
    // Each line is cut to kLineLength characters before storing. A 45-character line keeps its
    // first 40, and the caret may then sit past the cut.
    QStringList cut;
    for (const QString& line : asLines)
        cut << line.left(kLineLength);
    // The surface is bound first because StoreText measures the text there for its re-fit.
    BindPreview();
    StoreText(cut.join(vbCrLf));
}

void ElementTextEditor::HideDialog() { hide(); }

void ElementTextEditor::cmdOK_Click()
{
    TrapReport(m_shape.sForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] {
        // An empty text refuses OK and keeps the dialog open.
        if (WorkingText().isEmpty()) {
            platform::MsgBox(QStringLiteral("Please specify a name for the space."));
            return;
        }
        if (OkRemovesCaret()) {
            RemoveCaret();
            platform::LetScreenMousePointer(platform::vbDefault);
        }
        // The focus moves to the hold box before hiding, so no command button keeps it for the
        // next showing.
        txtHoldFocus->setFocus();
        HideDialog();
    });
}

void ElementTextEditor::cmdCancel_Click()
{
    TrapReport(m_shape.sForm, QStringLiteral("cmdCancel_Click"), ErrArgs(), [&] {
        // Bound ahead of RevertWorking, which may re-fit the reloaded text.
        BindPreview();
        bool bClose = true;
        if (WorkingDiffers()) {
            switch (FormServices::AskSaveChanges()) {
            // Keep leaves the edited working copy in place for RunShowForm's commit to write back.
            case FormServices::SaveChangesAnswer::Keep: break;
            case FormServices::SaveChangesAnswer::Discard: RevertWorking(); break;
            // Stay keeps the dialog open. The caret is still removed below, and the redraw shows
            // the preview without it.
            case FormServices::SaveChangesAnswer::Stay: bClose = false; break;
            }
        }
        RemoveCaret();
        platform::LetScreenMousePointer(platform::vbDefault);
        txtHoldFocus->setFocus();
        if (bClose)
            HideDialog();
        else
            Redraw();
    });
}

void ElementTextEditor::cmdChangeFont_Click()
{
    TrapReport(m_shape.sForm, QStringLiteral("cmdChangeFont_Click"), ErrArgs(), [&] {
        // The chosen font goes into WorkingFont directly.
        EditorSupport::ChooseFont(cdlgFont, WorkingFont());
        BindPreview();
        // Storing the unchanged text again makes the working copy re-fit it to the new font.
        StoreText(WorkingText());
        Redraw();
    });
}

void ElementTextEditor::cmdSetAllFonts_Click()
{
    TrapReport(m_shape.sForm, QStringLiteral("cmdSetAllFonts_Click"), ErrArgs(), [&] {
        const QString sPrompt = QStringLiteral("Clicking 'Yes' below will force the font and max size") + vbCrLf
                                + QStringLiteral("in use on this ") + m_shape.sSetAllFontsWhat
                                + QStringLiteral(" to be used for all spaces and corners.") + vbCrLf + vbCrLf
                                + QStringLiteral("This action CANNOT be undone. Do you wish to continue?");
        // Only Yes goes on; No and Cancel both leave every font as it was.
        if (platform::MsgBox(sPrompt, platform::vbYesNoCancel | platform::vbExclamation,
                             QStringLiteral("Set All Fonts?"))
            != platform::vbYes)
            return;
        CopyFontToOthers();
        platform::MsgBox(QStringLiteral("All fonts have been changed. The change will be visible as soon as you "
                                        "exit the current form."),
                         platform::vbInformation);
        // Recorded so that RunShowForm reports a change once the dialog closes.
        m_bFontsChanged = true;
    });
}

void ElementTextEditor::chkIncludeImage_Click()
{
    TrapReport(m_shape.sForm, QStringLiteral("chkIncludeImage_Click"), ErrArgs(), [&] {
        if (chkIncludeImage->isChecked()) {
            // Checking the box enables both picture commands and opens the browser at once. If
            // that browse is cancelled with no picture, cmdBitmap_Click unchecks the box again.
            cmdBitmap->setEnabled(true);
            cmdCropImage->setEnabled(true);
            cmdBitmap->click();
        } else {
            BindPreview();
            // Unchecking drops the working picture path, and then the preview's picture area.
            LetWorkingPicture(QString());
            cmdCropImage->setEnabled(false);
            cmdBitmap->setEnabled(false);
        }
        Redraw();
        // Focus is moved only when the dialog is shown; RunShowForm calls this handler before the
        // modal display.
        if (isVisible())
            txtHoldFocus->setFocus();
    });
}

void ElementTextEditor::cmdBitmap_Click()
{
    TrapReport(m_shape.sForm, QStringLiteral("cmdBitmap_Click"), ErrArgs(), [&] {
        // During loading the checkbox handler clicks this button. Returning here keeps the browser
        // from opening before the dialog appears.
        if (m_bLoading)
            return;
        const QString sPath = WorkingImage().FullPath();
        const QString sChosen = ImageDialogs.Browse(sPath, true);
        // Browse returns the current path when cancelled, so an unchanged path means cancel (or
        // the same file picked) and nothing is stored.
        if (sChosen != sPath) {
            BindPreview();
            LetWorkingPicture(sChosen);
            Redraw();
        } else if (sChosen.isEmpty()) {
            // The browser was cancelled while there was no picture.
            chkIncludeImage->setChecked(false);
            chkIncludeImage_Click();
        }
        txtHoldFocus->setFocus();
    });
}

void ElementTextEditor::cmdCropImage_Click()
{
    TrapReport(m_shape.sForm, QStringLiteral("cmdCropImage_Click"), ErrArgs(), [&] {
        // Cropping stops when RefuseMetafile returns true for the working image.
        if (EditorSupport::RefuseMetafile(WorkingImage()))
            return;
        // The position dialog edits the picture in place, given a height-to-width ratio of 1.0
        // with bRound false.
        ImageDialogs.Position(WorkingImage(), 1.0, false);
        Redraw();
    });
}

void ElementTextEditor::SetToolTip(const QString& sText)
{
    Trap(m_shape.sForm, QStringLiteral("SetToolTip"), ErrArgs(sText), [&] {
        // An empty text hides the box; this is how leaving the picture and the text areas clears
        // the tip.
        if (sText.isEmpty()) {
            txtToolTip->hide();
            return;
        }
        txtToolTip->setText(EditorSupport::TextToBox(sText));
        txtToolTip->show();
        // Raised so the box stays above the preview, which it overlaps.
        txtToolTip->raise();
    });
}

bool ElementTextEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A move over any watched command shows its tip. Moves over the preview are handled by
    // picDest_MouseMove, so sTip stays empty for it.
    if (event->type() == QEvent::MouseMove) {
        QString sTip;
        if (watched == chkIncludeImage)
            sTip = chkIncludeImage->isChecked() ? Tip("Click to", "Remove Image") : Tip("Click to Add", "An Image");
        else if (watched == cmdBitmap)
            sTip = Tip("Click to Change", "The Image");
        else if (watched == cmdCropImage)
            sTip = Tip("Click to Crop The Image");
        else if (watched == cmdChangeFont)
            sTip = Tip("Change font and max size");
        else if (watched == cmdSetAllFonts)
            sTip = Tip("Set font for all spaces");
        else if (watched == cmdOK)
            sTip = Tip("Click to Save", "Your Changes");
        else if (watched == cmdCancel)
            sTip = Tip("Click to Undo", "Your Changes");
        // Only a matched control sets a tip; a move elsewhere leaves the current tip as it is.
        if (!sTip.isEmpty())
            SetToolTip(sTip);
    } else if (watched == picDest && event->type() == QEvent::Leave && !m_bDragging) {
        // The preview's pointer shapes end at its edge.
        platform::LetScreenMousePointer(platform::vbDefault);
    }
    // Always hands the event on to the base filter; this filter only adds tips and pointer resets,
    // and blocks nothing.
    return FormServices::FormDialog::eventFilter(watched, event);
}
