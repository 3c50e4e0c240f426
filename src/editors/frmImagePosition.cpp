/*
 * Runs the dialog that picks a picture and frames it. A working C_Image and an entry snapshot are
 * both copied from the caller's image, picOriginal holds the loaded picture, and Zoom paints the
 * working image's zoomed window onto an off-screen surface that is then shown in picZoomed. The
 * slider sets the zoom to 90 minus its value, a left drag moves the centre and a right click
 * recentres. When no picture loads, a timer opens the browser shortly after the dialog appears.
 * When the dialog closes, ShowForm writes the working image back only if it differs from the entry
 * snapshot.
 */
#include "editors/frmImagePosition.h"

#include "editors/frmBrowse.h"
#include "forms/FormHelpers.h"
#include "forms/MainWindowControls.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "model/C_Image.h"
#include "model/frmBMP.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;
using vb::vbCrLf;

namespace {

const QString kForm = QStringLiteral("frmImagePosition!");

// The zoom box's designed width and the dialog's height beyond the box.
constexpr int32_t kBoxWidth = 4455;
// 255 twips are added below the zoom box, whatever height ShowForm gives it.
constexpr int32_t kHeightBelowBox = 4710 - 4455;

// Makes a framed, word-wrapped plain-text label in the right-hand column, 5880 twips in and 2055
// wide, at the given top and height.
QLabel* HelpText(QWidget* parent, const QString& text, int top, int height)
{
    auto* box = new QLabel(text, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setFrameShape(QFrame::StyledPanel);
    box->setMargin(2);
    box->setWordWrap(true);
    FormHelpers::PlaceControl(*box, 5880, top, 2055, height);
    return box;
}

// The slider: mouse moves over it are the zoom handler's cue.
class SliderMoves final : public QObject {
public:
    SliderMoves(QObject* parent, std::function<void()> moved) : QObject(parent), m_moved(std::move(moved)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // With mouse tracking on, a move over the slider counts even with no button held.
        // Returning false still lets the slider handle the event.
        if (event->type() == QEvent::MouseMove)
            m_moved();
        return false;
    }

private:
    std::function<void()> m_moved;
};

} // namespace

frmImagePosition& frmImagePosition::Instance()
{
    return FormHelpers::RunInstance<frmImagePosition>::Get([](frmImagePosition& f) { f.Form_Load(); });
}

void frmImagePosition::ResetForTest() { FormHelpers::RunInstance<frmImagePosition>::Reset(); }

frmImagePosition::~frmImagePosition() = default;

frmImagePosition::frmImagePosition()
{
    using FormHelpers::PlaceControl;
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Find and Position Image"), 8175, 4710);
    // The close box runs Cancel, with its question when there are changes.
    CloseRequested = [this] { cmdCancel_Click(); };
    // The designed text boxes and buttons hold their texts at 8 points.
    setFont(FormHelpers::MakeFont(QStringLiteral("Arial"), 8, false));

    picZoomed = new PictureControl(this);
    PlaceControl(*picZoomed, 120, 120, kBoxWidth, kBoxWidth);
    picZoomed->LetBackColor(BackColor());
    // The handlers take the zoom box's pixels.
    picZoomed->MouseDown = [this](int16_t b, int16_t s, float x, float y) {
        picZoomed_MouseDown(b, s, x / TppX(), y / TppY());
    };
    picZoomed->MouseMove = [this](int16_t b, int16_t s, float x, float y) {
        picZoomed_MouseMove(b, s, x / TppX(), y / TppY());
    };
    picOriginal = std::make_unique<PictureBox>(1, 1, true);
    // Sized to the control's pixel size here; ShowForm resizes it for each ratio.
    m_zoomSurface = std::make_unique<platform::Surface>(picZoomed->width(), picZoomed->height());
    m_zoomSurface->LetScaleMode(platform::vbPixels);
    m_zoomSurface->LetBackColor(BackColor());

    Label1 = new QLabel(QStringLiteral("Zoom"), this);
    PlaceControl(*Label1, 4680, 120, 855, 255);
    sldZoom = new QSlider(Qt::Vertical, this);
    sldZoom->setRange(0, 100);
    // The zoom is 90 minus the value, so value 0 is zoom 90 and value 90 is zoom 0.
    sldZoom->setInvertedAppearance(true);   // 0, the largest zoom, at the top
    sldZoom->setTickPosition(QSlider::TicksBothSides);
    sldZoom->setTickInterval(10);
    sldZoom->setMouseTracking(true);
    PlaceControl(*sldZoom, 4800, 480, 675, 3975);
    sldZoom->installEventFilter(new SliderMoves(this, [this] { sldZoom_MouseMove(); }));
    // Changes made by code under m_bSettingSlider do not run the handler; those made by the user
    // do.
    connect(sldZoom, &QSlider::valueChanged, this, [this] {
        if (!m_bSettingSlider)
            sldZoom_MouseMove();
    });

    cmdSelectImage = new QPushButton(QStringLiteral("Select Different Image"), this);
    PlaceControl(*cmdSelectImage, 5880, 120, 2055, 495);
    connect(cmdSelectImage, &QPushButton::clicked, this, [this] { cmdSelectImage_Click(); });
    Text3 = HelpText(this, QStringLiteral("Use slider at left to zoom \nthe image."), 720, 615);
    Text1 = HelpText(this, QStringLiteral("Left click mouse and drag \nto move the image."), 1440, 495);
    Text2 = HelpText(this, QStringLiteral("Right click to center the \nimage on the point clicked."), 2040, 735);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    PlaceControl(*cmdOK, 5880, 3480, 2055, 495);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceControl(*cmdCancel, 5880, 4080, 2055, 495);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Disabled until ShowForm finds no picture loaded. Its tick disables it first, so it opens the
    // browser once per showing, 100 ms after it is armed.
    timSelectAnImage = new IntervalTimer(this);
    timSelectAnImage->LetEnabled(false);
    timSelectAnImage->LetInterval(100);
    timSelectAnImage->Tick = [this] { timSelectAnImage_Timer(); };

    m_oWorking = std::make_unique<C_Image>();
    m_oEntry = std::make_unique<C_Image>();
}

void frmImagePosition::Form_Load() {}

int32_t frmImagePosition::BackColor() const
{
    const QColor c = palette().color(QPalette::Window);
    // Packs the window colour with red in the low byte. Example: (255, 128, 0) gives 0x0080FF.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

int32_t frmImagePosition::Bw() const { return picZoomed->width(); }
int32_t frmImagePosition::Bh() const { return picZoomed->height(); }
const QImage& frmImagePosition::ZoomBox() const { return picZoomed->Image(); }

// The loaded picture's size in pixels, from its size in twips.
int32_t frmImagePosition::PictureW() const { return vb::CLng(picOriginal->Width() / TppX()); }
int32_t frmImagePosition::PictureH() const { return vb::CLng(picOriginal->Height() / TppY()); }

frmImagePosition::ZoomView frmImagePosition::ZoomWindow(int32_t W, int32_t H, int32_t Bw, int32_t Bh, int16_t iZoom,
                                                        double xc, double yc)
{
    const C_Image::ZoomSquare sq = C_Image::ZoomWindow(W, H, iZoom, xc, yc);
    // Box pixels per unit of the square's side. The box height is used when the picture is no
    // wider than tall. Example: a side of 200 in a box 300 high gives k = 1.5.
    const double k = (W <= H ? Bh : Bw) / static_cast<double>(sq.side);
    return {sq.side, sq.left, sq.top, k};
}

frmImagePosition::ZoomView frmImagePosition::CurrentView() const
{
    return ZoomWindow(PictureW(), PictureH(), Bw(), Bh(), m_oWorking->Zoom(), m_oWorking->XCenter(),
                      m_oWorking->YCenter());
}

void frmImagePosition::ShowForm(C_Image& objImage, double dblHeightToWidth, bool bRound)
{
    Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(&objImage, dblHeightToWidth, bRound), [&] {
        // The zoom box keeps its width and takes the height of the ratio;
        // the dialog grows with it.
        const int32_t boxHeight = vb::CLng(kBoxWidth * dblHeightToWidth);
        FormHelpers::PlaceControl(*picZoomed, 120, 120, kBoxWidth, boxHeight);
        setFixedSize(FormHelpers::PixelsX(8175), FormHelpers::PixelsY(boxHeight + kHeightBelowBox));
        // The surface follows the box's new pixel size, so Zoom fills the whole box.
        m_zoomSurface->Resize(Bw(), Bh());

        m_bRound = bRound;
        // Both copies come from the caller's image. Later edits change only m_oWorking, and
        // m_oEntry stays as the comparison for Cancel and for writing back.
        m_oWorking = std::make_unique<C_Image>();
        m_oWorking->LoadFromObject(objImage, false);
        m_oEntry = std::make_unique<C_Image>();
        m_oEntry->LoadFromObject(objImage, false);
        m_bDragging = false;

        // Syncs the slider to the stored zoom without running its handler; for example, a zoom of
        // 0 puts the slider at 90.
        m_bSettingSlider = true;
        sldZoom->setValue(90 - m_oWorking->Zoom());
        m_bSettingSlider = false;

        // Cleared first, so no picture from an earlier showing stays in the boxes.
        EmptyBoxes();
        if (LoadMyPicture(m_oWorking->FullPath()))
            Zoom();
        // An empty, missing or failed path leaves m_bLoaded false, which arms the timer to offer
        // the browser once the dialog is showing.
        if (!m_bLoaded)
            timSelectAnImage->LetEnabled(true);

        platform::ShowModal(*this);
        // Closed before the browser came: it does not come afterwards.
        timSelectAnImage->LetEnabled(false);

        // The caller's image is touched only when something changed.
        if (m_oEntry->IsDifferentFrom(*m_oWorking))
            objImage.LoadFromObject(*m_oWorking, false);
    });
}

void frmImagePosition::EmptyBoxes()
{
    // An empty Picture clears the original; the cleared surface is then shown.
    picOriginal->LetPicture(platform::Picture());
    m_zoomSurface->Cls();
    picZoomed->SetImage(m_zoomSurface->Image());
}

bool frmImagePosition::LoadMyPicture(const QString& sPath)
{
    return Trap(kForm, QStringLiteral("LoadMyPicture"), ErrArgs(sPath), [&] {
        // Cleared first, so every failure below leaves it false, and Zoom and the mouse handlers
        // do nothing until a picture loads.
        m_bLoaded = false;
        if (sPath.isEmpty()) {
            EmptyBoxes();
            return false;
        }
        if (!basCommon::DoesFileExist(sPath)) {
            EmptyBoxes();
            platform::MsgBox(QStringLiteral("The file named '") + sPath + QStringLiteral("' could not be found.")
                             + vbCrLf + QStringLiteral("No image was loaded."));
            return false;
        }
        try {
            // A non-empty result of MatchExistingPath is loaded in place of sPath.
            const QString found = basCommon::MatchExistingPath(sPath);
            const platform::Picture picture = platform::LoadPicture(found.isEmpty() ? sPath : found);
            // A null picture or one with no width or height is raised as invalid, so it takes the
            // failure path below with its message.
            if (picture.IsNull() || picture.Width() <= 0 || picture.Height() <= 0)
                vb::Raise(vb::ErrInvalidPicture);
            picOriginal->LetPicture(picture);
        } catch (const platform::ProgramEnded&) {
            throw;
        } catch (...) {
            // The error is read before basErrLog marks it settled, so its description is still
            // there for the message.
            const vb::Error e = vb::CurrentAsError();
            basErrLog::ErrSettled();
            platform::MsgBox(QStringLiteral("The file named '") + sPath + QStringLiteral("' could not be loaded.")
                             + vbCrLf + QStringLiteral("The following error was reported:") + vbCrLf
                             + e.Description());
            EmptyBoxes();
            // After a failed load, the browser is offered at once; this call still returns false.
            cmdSelectImage_Click();
            return false;
        }
        m_bLoaded = true;
        return true;
    });
}

void frmImagePosition::Zoom()
{
    Trap(kForm, QStringLiteral("Zoom"), ErrArgs(), [&] {
        if (!m_bLoaded)
            return;
        platform::Surface& box = *m_zoomSurface;
        box.Cls();
        m_oWorking->PaintPictureZoomed(box, *picOriginal, platform::vbTwips, 0, 0, Bw(), Bh(), -1);
        box.LetDrawWidth(100);
        // With bRound set, a ring 100 wide in the dialog's back colour is drawn around the box's
        // inscribed circle. The draw width is set back to 1 afterwards.
        if (m_bRound)
            box.Circle(Bw() / 2.0f, Bh() / 2.0f, Bw() / 2.0f + 50, BackColor());
        box.LetDrawWidth(1);
        picZoomed->SetImage(box.Image());
    });
}

void frmImagePosition::sldZoom_MouseMove()
{
    TrapReport(kForm, QStringLiteral("sldZoom_MouseMove"), ErrArgs(), [&] {
        // Example: a slider value of 30 gives a zoom of 60.
        m_oWorking->LetZoom(vb::CInt(90 - sldZoom->value()));
        Zoom();
    });
}

void frmImagePosition::picZoomed_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("picZoomed_MouseDown"), ErrArgs(Button, Shift, X, Y), [&] {
        // Without a picture there is nothing to move or centre.
        if (!m_bLoaded)
            return;
        // A left press stores the centre and the mouse position as integers; the drag then works
        // from these starting values.
        if (Button == vbLeftButton) {
            m_bDragging = true;
            m_iStartCX = vb::CInt(m_oWorking->XCenter());
            m_iStartCY = vb::CInt(m_oWorking->YCenter());
            m_iStartMX = vb::CInt(X);
            m_iStartMY = vb::CInt(Y);
        } else if (Button == vbRightButton) {
            const ZoomView v = CurrentView();
            // Maps the box pixel to the image's units. Example: with left 100, k 1.5 and X 150,
            // the centre moves to 200.
            m_oWorking->LetXCenter(static_cast<float>(v.left + X / v.k));
            m_oWorking->LetYCenter(static_cast<float>(v.top + Y / v.k));
            Zoom();
        }
    });
}

void frmImagePosition::picZoomed_MouseMove(int16_t Button, int16_t Shift, float X, float Y)
{
    TrapReport(kForm, QStringLiteral("picZoomed_MouseMove"), ErrArgs(Button, Shift, X, Y), [&] {
        // The centre moves against the mouse, scaled down by k, so the picture follows the
        // pointer. Example: 30 pixels to the right with k 1.5 takes 20 off the centre x.
        if (Button == vbLeftButton && m_bDragging && m_bLoaded) {
            const double k = CurrentView().k;
            m_oWorking->LetXCenter(static_cast<float>(m_iStartCX - (X - m_iStartMX) / k));
            m_oWorking->LetYCenter(static_cast<float>(m_iStartCY - (Y - m_iStartMY) / k));
            Zoom();
        } else {
            // Any move without the left button, or with no drag under way, ends the drag; this is
            // how a release is seen.
            m_bDragging = false;
        }
    });
}

void frmImagePosition::cmdSelectImage_Click()
{
    TrapReport(kForm, QStringLiteral("cmdSelectImage_Click"), ErrArgs(), [&] {
        const QString sPath = m_oWorking->FullPath();
        const QString sNew = frmBrowse::Instance().ShowForm(sPath, false);
        // When the browser returns the current path, nothing changes.
        if (sNew == sPath)
            return;
        // A new picture starts centred at 0, 0 with zoom 0, and the slider goes to 90 to match. If
        // loading fails, the working image keeps its old path, but the boxes are empty and
        // m_bLoaded is false.
        if (LoadMyPicture(sNew)) {
            m_oWorking->LetFullPath(sNew);
            m_oWorking->LetXCenter(0);
            m_oWorking->LetYCenter(0);
            m_oWorking->LetZoom(0);
            m_bSettingSlider = true;
            sldZoom->setValue(90);
            m_bSettingSlider = false;
            Zoom();
        }
    });
}

void frmImagePosition::timSelectAnImage_Timer()
{
    TrapReport(kForm, QStringLiteral("timSelectAnImage_Timer"), ErrArgs(), [&] {
        // Disabled before browsing, so the browser opens only once per arming.
        timSelectAnImage->LetEnabled(false);
        cmdSelectImage_Click();
    });
}

void frmImagePosition::cmdOK_Click()
{
    // Only hides the dialog; ShowForm then writes the working image back if it differs.
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] { hide(); });
}

void frmImagePosition::cmdCancel_Click()
{
    TrapReport(kForm, QStringLiteral("cmdCancel_Click"), ErrArgs(), [&] {
        // With nothing changed the dialog closes at once. Otherwise Keep closes and ShowForm
        // writes the changes back, Discard restores the entry image so nothing is written, and
        // Stay leaves the dialog open.
        if (!m_oWorking->IsDifferentFrom(*m_oEntry)) {
            hide();
            return;
        }
        switch (FormServices::AskSaveChanges()) {
        case FormServices::SaveChangesAnswer::Keep: hide(); break;
        case FormServices::SaveChangesAnswer::Discard:
            m_oWorking->LoadFromObject(*m_oEntry, false);
            hide();
            break;
        case FormServices::SaveChangesAnswer::Stay: break;
        }
    });
}
