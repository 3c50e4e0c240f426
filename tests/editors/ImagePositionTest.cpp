// The image position dialog: the zoom window, drag and right-click centring,
// the commit only on change, Cancel's question, the browser opened for an
// element without a loadable picture, and the zoom box's shape.

#include "TestEnv.h"

#include "editors/frmBrowse.h"
#include "editors/frmImagePosition.h"
#include "forms/FormHelpers.h"
#include "forms/MainWindowControls.h"
#include "foundation/basErrLog.h"
#include "model/C_Image.h"
#include "platform/App.h"

#include <QDir>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <cmath>

namespace {

// SetUp and TearDown both call ResetForTest on the position dialog and on the browser, so each
// test starts from the same dialog state whichever test ran before it.
class ImagePositionTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        testsupport::VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
        frmImagePosition::ResetForTest();
        frmBrowse::ResetForTest();
    }
    void TearDown() override
    {
        frmImagePosition::ResetForTest();
        frmBrowse::ResetForTest();
        testsupport::VelmoraTest::TearDown();
    }

    // Writes a solid-colour BMP of the given size into the games folder and returns its full path.
    // The save is checked with EXPECT, so a failed write is reported in the test that made the
    // file.
    QString Picture(const QString& name, int w, int h, QColor color = Qt::red) const
    {
        const QString path = GamesFolder() + QLatin1Char('/') + name;
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(color);
        EXPECT_TRUE(img.save(path, "BMP"));
        return path;
    }

    // A space's picture reference on a file.
    static C_Image Reference(const QString& path, int16_t zoom = 0, float xc = 0, float yc = 0)
    {
        C_Image image;
        image.Init(path, QStringLiteral("Space"), 3);
        // Zoom 0 with a centre of (0, 0) is what a freshly chosen picture carries; the first
        // dialog test shows the dialog replacing that centre with the picture's middle.
        image.LetZoom(zoom);
        image.LetXCenter(xc);
        image.LetYCenter(yc);
        return image;
    }

    // The action is queued before ShowForm because ShowForm runs the dialog modally, and the
    // queued action is what runs while it is open. Every action here ends with OK or Cancel, which
    // lets ShowForm return; ratio and round are passed straight through to ShowForm.
    void Position(C_Image& image, std::function<void(frmImagePosition&)> act, double ratio = 1.0, bool round = false)
    {
        modals.Queue([act](QDialog& d) { act(static_cast<frmImagePosition&>(d)); });
        frmImagePosition::Instance().ShowForm(image, ratio, round);
    }
};

TEST(ImagePositionWindow, ZoomWindowMaths)
{
    // Each row gives the picture size W×H, the box size Bw×Bh, and the zoom and centre asked for.
    // It then gives the expected window side S, the window's top-left corner, and the scale k from
    // picture pixels to box pixels.
    struct Row {
        const char* name;
        int32_t W, H, Bw, Bh;
        int16_t zoom;
        double xc, yc;
        int32_t S, left, top;
        double k;
    } rows[] = {
        {"landscape, whole", 400, 200, 297, 297, 0, 200, 100, 400, 0, -100, 297.0 / 400},
        {"portrait, twice", 200, 400, 297, 297, 10, 100, 200, 200, 0, 100, 297.0 / 200},
        {"square, a window off-centre", 100, 100, 297, 344, 20, 30, 70, 25, 18, 58, 344.0 / 25},
        {"money box: k from the width", 300, 100, 297, 344, 0, 150, 50, 300, 0, -100, 297.0 / 300},
        {"zoom -10 shows twice the picture", 100, 50, 297, 297, -10, 50, 25, 200, -50, -75, 297.0 / 200},
        {"largest zoom: at least one pixel", 100, 100, 297, 297, 90, 50, 50, 1, 50, 50, 297.0},
        {"zoom above 90 is taken as 90", 5120, 100, 297, 297, 400, 0, 0, 10, -5, -5, 29.7},
        {"zoom below -10 is taken as -10", 100, 100, 297, 297, -32768, 50, 50, 200, -50, -50, 297.0 / 200},
        {"side within 16 bits", 30000, 10, 297, 297, -10, 15000, 5, 32767, -1384, -16378, 297.0 / 32767},
        {"no picture", 0, 0, 297, 297, 0, 0, 0, 1, 0, 0, 297.0},
    };
    // Every ten steps of zoom halves the side: S is 400 at zoom 0, 400/2 at zoom 10, and 100/4 =
    // 25 at zoom 20. Zoom is held to -10..90 and S to 1..32767, and the window is centred on (xc,
    // yc). Halves round to the even neighbour, so 30 - 12.5 = 17.5 gives 18 and 5 - 16383.5 gives
    // -16378.
    for (const Row& r : rows) {
        const auto v = frmImagePosition::ZoomWindow(r.W, r.H, r.Bw, r.Bh, r.zoom, r.xc, r.yc);
        EXPECT_EQ(v.S, r.S) << r.name;
        EXPECT_EQ(v.left, r.left) << r.name;
        EXPECT_EQ(v.top, r.top) << r.name;
        EXPECT_NEAR(v.k, r.k, 1e-9) << r.name;
        // The empty picture would give a side of 0; S stays at 1, so k is 297 and not a division
        // by zero.
        EXPECT_TRUE(std::isfinite(v.k)) << r.name;
    }
}

TEST_F(ImagePositionTest, AFreshPictureIsShownWholeAndOkStoresTheFilledInCentre)
{
    const QString path = Picture(QStringLiteral("wide.bmp"), 200, 100);
    C_Image image = Reference(path);
    Position(image, [&](frmImagePosition& f) {
        EXPECT_TRUE(f.Loaded());
        // The slider runs opposite to the zoom: slider 90 is zoom 0, and 70 is zoom 20, as the
        // Cancel test sets it.
        EXPECT_EQ(f.sldZoom->value(), 90);
        // The reference's (0, 0) centre has been filled in with the middle of the 200×100 picture.
        EXPECT_EQ(f.Working().XCenter(), 100.0f);
        EXPECT_EQ(f.Working().YCenter(), 50.0f);
        // A loaded picture leaves the browse timer off; the no-picture test shows it switched on
        // instead.
        EXPECT_FALSE(f.timSelectAnImage->Enabled());
        // The whole picture, fitted across the square box: red in the middle,
        // the box's own colour above and below it.
        const QImage& box = f.ZoomBox();
        // A 200×100 picture fitted across the square box covers only a band of rows in the middle,
        // so the point 5 pixels from the top lies outside the picture.
        EXPECT_EQ(box.pixelColor(f.Bw() / 2, f.Bh() / 2), QColor(Qt::red));
        EXPECT_NE(box.pixelColor(f.Bw() / 2, 5), QColor(Qt::red));
        f.cmdOK_Click();
    });
    // OK writes back the centre the dialog filled in, even though the user moved nothing.
    EXPECT_EQ(image.XCenter(), 100.0f);
    EXPECT_EQ(image.YCenter(), 50.0f);
    EXPECT_EQ(image.Zoom(), 0);
    EXPECT_TRUE(boxes.shown.empty());

    // Opened again and closed without a change: nothing is written back.
    C_Image before;
    before.LoadFromObject(image, false);
    Position(image, [](frmImagePosition& f) { f.cmdOK_Click(); });
    // The second OK finds the working copy equal to what was shown, so the image is left as it
    // was.
    EXPECT_FALSE(image.IsDifferentFrom(before));
}

TEST_F(ImagePositionTest, DragMovesTheCentreAgainstTheMouseAndEndsWithoutTheButton)
{
    C_Image image = Reference(Picture(QStringLiteral("wide.bmp"), 200, 100), 0, 100, 50);
    Position(image, [&](frmImagePosition& f) {
        // k is taken from ZoomWindow with the same inputs the dialog uses, so the expected centres
        // follow its rounding.
        const double k = frmImagePosition::ZoomWindow(200, 100, f.Bw(), f.Bh(), 0, 100, 50).k;
        f.picZoomed_MouseDown(vbLeftButton, 0, 100, 100);
        f.picZoomed_MouseMove(vbLeftButton, 0, 110, 100);
        // Moving the mouse 10 pixels right moves the centre 10/k picture pixels left: with k =
        // 297/200 = 1.485, 100 - 6.73 rounds to 93.
        EXPECT_EQ(f.Working().XCenter(), static_cast<float>(std::nearbyint(100 - 10 / k)));
        EXPECT_EQ(f.Working().YCenter(), 50.0f);
        // Offsets are measured from the press point, not from the previous move, so returning to x
        // = 100 puts the X centre back at 100.
        f.picZoomed_MouseMove(vbLeftButton, 0, 100, 130);
        EXPECT_EQ(f.Working().XCenter(), 100.0f);
        EXPECT_EQ(f.Working().YCenter(), static_cast<float>(std::nearbyint(50 - 30 / k)));
        // Moving with another button (or none) ends the drag.
        f.picZoomed_MouseMove(vbLeftButton | vbRightButton, 0, 150, 150);
        const float x = f.Working().XCenter();
        f.picZoomed_MouseMove(vbLeftButton, 0, 10, 10);
        EXPECT_EQ(f.Working().XCenter(), x);
        f.cmdOK_Click();
    });
    // The value is written with the box width spelt out as 297, so it also pins the box size: 50 -
    // 30/1.485 = 29.8, which rounds to 30.
    EXPECT_EQ(image.YCenter(), static_cast<float>(std::nearbyint(50 - 30 / (297.0 / 200))));
}

TEST_F(ImagePositionTest, RightClickCentresOnThePointClicked)
{
    struct Row {
        const char* name;
        int w, h;
    } shapes[] = {{"portrait", 100, 200}, {"landscape", 200, 100}, {"square", 150, 150}};
    for (const Row& r : shapes) {
        C_Image image = Reference(Picture(QStringLiteral("%1.bmp").arg(r.name), r.w, r.h));
        Position(image, [&](frmImagePosition& f) {
            const float cx = f.Working().XCenter();
            const float cy = f.Working().YCenter();
            // The middle of the box leaves the centre where it is.
            f.picZoomed_MouseDown(vbRightButton, 0, f.Bw() / 2.0f, f.Bh() / 2.0f);
            EXPECT_NEAR(f.Working().XCenter(), cx, 1.0f) << r.name;
            EXPECT_NEAR(f.Working().YCenter(), cy, 1.0f) << r.name;
            // A point near the top-left corner becomes the centre.
            const auto v = frmImagePosition::ZoomWindow(r.w, r.h, f.Bw(), f.Bh(), 0, f.Working().XCenter(),
                                                        f.Working().YCenter());
            f.picZoomed_MouseDown(vbRightButton, 0, 12, 20);
            EXPECT_EQ(f.Working().XCenter(), static_cast<float>(std::nearbyint(v.left + 12 / v.k))) << r.name;
            EXPECT_EQ(f.Working().YCenter(), static_cast<float>(std::nearbyint(v.top + 20 / v.k))) << r.name;
            // The middle button does nothing.
            const float x = f.Working().XCenter();
            f.picZoomed_MouseDown(vbMiddleButton, 0, 200, 200);
            EXPECT_EQ(f.Working().XCenter(), x) << r.name;
            f.cmdOK_Click();
        });
    }
}

TEST_F(ImagePositionTest, CancelAsksOnlyAboutChanges)
{
    const QString path = Picture(QStringLiteral("pic.bmp"), 100, 100);
    struct Row {
        const char* name;
        int32_t answer;
        bool committed;
        bool stays;
    } rows[] = {
        {"Yes keeps", platform::vbYes, true, false},
        {"No reverts", platform::vbNo, false, false},
        {"Cancel stays", platform::vbCancel, true, true},
    };
    for (const Row& r : rows) {
        C_Image image = Reference(path, 0, 50, 50);
        boxes.shown.clear();
        boxes.Queue(r.answer);
        bool stayed = false;
        Position(image, [&](frmImagePosition& f) {
            f.show();
            // Slider 70 is zoom 20, because the slider value is 90 minus the zoom.
            f.sldZoom->setValue(70);   // zoom 20
            EXPECT_EQ(f.Working().Zoom(), 20);
            f.cmdCancel_Click();
            // The dialog was shown just before, so whether it is still visible right after Cancel
            // tells whether the answer closed it.
            stayed = f.isVisible();
            if (stayed)
                f.cmdOK_Click();
        });
        EXPECT_EQ(stayed, r.stays) << r.name;
        EXPECT_EQ(image.Zoom(), r.committed ? 20 : 0) << r.name;
        // Only one answer is queued per row, and exactly one question must have been asked.
        ASSERT_EQ(boxes.shown.size(), 1u) << r.name;
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Save Changes"));
    }
    // Without a change Cancel closes at once.
    boxes.shown.clear();
    C_Image image = Reference(path, 0, 50, 50);
    Position(image, [](frmImagePosition& f) { f.cmdCancel_Click(); });
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ImagePositionTest, WithoutALoadablePictureTheTimerOpensTheBrowser)
{
    // No picture: the empty dialog, and the browser 100 ms later; a
    // cancelled browser leaves it empty and Cancel asks nothing.
    C_Image none;
    none.Init(QString(), QStringLiteral("Token"), 2);
    Position(none, [&](frmImagePosition& f) {
        EXPECT_FALSE(f.Loaded());
        // With nothing loaded the timer is enabled with a 100 ms interval. The test calls its
        // handler directly instead of waiting for it.
        EXPECT_TRUE(f.timSelectAnImage->Enabled());
        EXPECT_EQ(f.timSelectAnImage->Interval(), 100);
        // The browser's action is queued before the timer handler opens the browser modally.
        modals.Queue([](QDialog& b) { static_cast<frmBrowse&>(b).cmdCancel_Click(); });
        f.timSelectAnImage_Timer();
        // After the timer has fired once it is disabled, so the browser does not open again.
        EXPECT_FALSE(f.timSelectAnImage->Enabled());
        EXPECT_FALSE(f.Loaded());
        f.cmdCancel_Click();
    }, 1.0, true);
    // The first modal is the position dialog and the second is the browser the timer opened.
    ASSERT_EQ(modals.shown.size(), 2u);
    EXPECT_EQ(modals.shown[1]->windowTitle(), QStringLiteral("Image Browser"));
    EXPECT_EQ(none.FullPath(), QString());
    EXPECT_TRUE(boxes.shown.empty());

    // A picture whose file is gone: the not-found message, then the browser,
    // in which another picture is chosen; it comes whole, zoom 0.
    const QString gone = GamesFolder() + QStringLiteral("/gone.bmp");
    const QString other = Picture(QStringLiteral("other.bmp"), 40, 80);
    C_Image image;
    image.LoadFromObject(Reference(other), false);
    // Setting a missing path reports the missing file on its own. That box is allowed and then
    // cleared, so only the messages shown while the dialog opens are counted.
    boxes.allowUnexpected = true;
    image.LetFullPath(gone);   // its own report of the missing file
    boxes.shown.clear();
    boxes.allowUnexpected = false;
    // The queued OK answers the not-found message; the browser then opens from the timer.
    boxes.Queue(platform::vbOK);
    Position(image, [&](frmImagePosition& f) {
        modals.Queue([](QDialog& b) {
            auto& browser = static_cast<frmBrowse&>(b);
            // The browser's list entry is picked by its position in FilEntries.
            browser.LetFilListIndex(browser.FilEntries().indexOf(QStringLiteral("other.bmp")));
            browser.cmdOK_Click();
        });
        f.timSelectAnImage_Timer();
        EXPECT_TRUE(f.Loaded());
        EXPECT_EQ(f.sldZoom->value(), 90);
        f.cmdOK_Click();
    });
    ASSERT_GE(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt,
              QStringLiteral("The file named '") + gone + QStringLiteral("' could not be found.\r\nNo image was loaded."));
    EXPECT_EQ(image.FullPath(), other);
    EXPECT_EQ(image.Zoom(), 0);
    // (20, 40) is the middle of the 40×80 picture chosen in the browser.
    EXPECT_EQ(image.XCenter(), 20.0f);
    EXPECT_EQ(image.YCenter(), 40.0f);
}

TEST_F(ImagePositionTest, TheMoneyPortraitBoxIsTallerAndRound)
{
    C_Image image = Reference(Picture(QStringLiteral("face.bmp"), 164, 190));
    Position(image, [&](frmImagePosition& f) {
        // The box height is the 4455-twip height scaled by the portrait's 190/164 ratio: 4455 ×
        // 190 / 164 = 5161.28, which CLng makes 5161 twips.
        const int32_t boxHeight = vb::CLng(4455 * 190.0 / 164);
        EXPECT_EQ(f.Bh(), FormHelpers::PixelsY(boxHeight));
        // The dialog keeps its 4710 - 4455 = 255 twips around the box, so it grows by exactly as
        // much as the box does.
        EXPECT_EQ(f.height(), FormHelpers::PixelsY(boxHeight + 4710 - 4455));
        // The corners show the dialog's colour, the middle the picture.
        const QImage& box = f.ZoomBox();
        // BackColor holds red in its low byte, then green, then blue.
        const QColor back(f.BackColor() & 0xFF, (f.BackColor() >> 8) & 0xFF, (f.BackColor() >> 16) & 0xFF);
        // With round set, the corners of the box are painted in the dialog's colour rather than
        // the picture's.
        EXPECT_EQ(box.pixelColor(1, 1), back);
        EXPECT_EQ(box.pixelColor(f.Bw() - 2, f.Bh() - 2), back);
        EXPECT_EQ(box.pixelColor(f.Bw() / 2, f.Bh() / 2), QColor(Qt::red));
        f.cmdOK_Click();
    }, 190.0 / 164, true);
}

// Qt's own mouse and key events on the shown dialog: a right click centres,
// Escape asks about the change and No closes without it.
TEST_F(ImagePositionTest, RealMouseAndKeyEventsReachTheDialog)
{
    C_Image image = Reference(Picture(QStringLiteral("sq.bmp"), 100, 100), 0, 50, 50);
    boxes.Queue(platform::vbNo);
    bool closed = false;
    Position(image, [&](frmImagePosition& f) {
        f.show();
        QTest::mouseClick(f.picZoomed, Qt::RightButton, {}, QPoint(30, 30));
        // At zoom 0 the 100-pixel picture fills the 297 box, so k = 2.97 and the window's left is
        // 0. The click at 30 becomes 30/2.97 = 10.1, which rounds to 10.
        EXPECT_EQ(f.Working().XCenter(), static_cast<float>(std::nearbyint(30 / 2.97)));
        // A drag with the left button.
        const float x = f.Working().XCenter();
        QTest::mousePress(f.picZoomed, Qt::LeftButton, {}, QPoint(100, 100));
        // The move event carries Qt::LeftButton as the button held; the drag test shows that a
        // move with any other button state ends the drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(130, 100), f.picZoomed->mapToGlobal(QPointF(130, 100)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.picZoomed, &move);
        EXPECT_EQ(f.Working().XCenter(), static_cast<float>(std::nearbyint(x - 30 / 2.97)));
        QTest::mouseRelease(f.picZoomed, Qt::LeftButton, {}, QPoint(130, 100));
        // Escape goes through the same question as Cancel. The queued No closes the dialog and
        // drops both moves, so the centre stays at 50.
        QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
        closed = !f.isVisible();
    });
    EXPECT_TRUE(closed);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("There are unsaved changes. Do you want to save them?"));
    EXPECT_EQ(image.XCenter(), 50.0f);
}

} // namespace
