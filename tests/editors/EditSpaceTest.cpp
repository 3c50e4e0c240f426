// The space editor as the user drives it: a click places the caret, a drag
// selects, keys edit the text of the working copy, OK commits it, Cancel asks
// about unsaved changes; Change Font and Set All Fonts; Include Image, Find
// Image and Crop Image with a scripted browser and position dialog; pictures
// that cannot be shown.

#include "ControlKeys.h"
#include "EditorFixture.h"

#include "foundation/basQRIM.h"
#include "platform/App.h"
#include "platform/MsgBox.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QFileInfo>

namespace editortest {
namespace {

using platform::vbCancel;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

class EditSpaceTest : public EditorTest {
protected:
    bool Edit(int16_t i, std::function<void(frmEditSpace&)> action) { return EditorTest::Edit<frmEditSpace>(i, action); }
    // The fitted size of the text in a copy of the space, measured on the
    // bound context.
    static float FittedSize(const C_Space& from, const QString& sText, const QString& sPicture = QString())
    {
        C_Space s;
        s.LoadFromObject(from);
        s.Image().Init(sPicture, QStringLiteral("Space"), 12);
        s.SetText(sText);
        return s.TextSize();
    }
};

// Space 12 shows "Main" and "Street" in Arial 12: lines 24 pixels high from
// y 144 (centred in the band from 63 to 273).
constexpr int kLine0 = 150;
constexpr int kLine1 = 176;

TEST_F(EditSpaceTest, TypingIntoThePreviewStoresTheTextWithItsFittedSize)
{
    const bool changed = Edit(12, [](frmEditSpace& f) {
        // Keys do nothing before the text is clicked.
        Type(f, "zz");
        EXPECT_EQ(f.Working().TextAll(), "Main\r\nStreet");
        // A click right of line 1 puts the caret at its end.
        Click(f, 180, kLine1);
        EXPECT_EQ(f.m_iCaretLine, 1);
        EXPECT_EQ(f.m_iCaretChar, 6);
        Type(f, "s");
        Key(f, Qt::Key_Return);
        // Left and Backspace edit inside the line.
        Type(f, "Wesst");
        Key(f, Qt::Key_Left);
        Key(f, Qt::Key_Left);
        Key(f, Qt::Key_Backspace);
        Key(f, Qt::Key_Right);
        Key(f, Qt::Key_Right);
        Type(f, " End Boulevard of the Old Town Quarter Extra");
        // A click beside the text removes the caret: keys are ignored again.
        Click(f, 5, 5);
        EXPECT_EQ(f.m_iCaretLine, -1);
        Type(f, "q");
        ClickButton(f.cmdOK);
    });
    EXPECT_TRUE(changed);
    const C_Space& s = basPosit::Spaces(12);
    // Each stored line keeps its first 40 characters.
    const QString expected = "Main\r\nStreets\r\nWest End Boulevard of the Old Town Quart";
    EXPECT_EQ(s.TextAll(), expected);
    EXPECT_EQ(s.NLines(), 3);
    EXPECT_FLOAT_EQ(s.TextSize(), FittedSize(basPosit::Spaces(0), expected));
    EXPECT_LT(s.TextSize(), 0.012f);
    EXPECT_FALSE(frmEditSpace::Instance().isVisible());
}

// Of the control characters only Backspace and Enter edit the text; Escape
// is left for the dialog, where it is Cancel.
TEST_F(EditSpaceTest, ControlKeysTypeNothingIntoTheText)
{
    const bool changed = Edit(12, [](frmEditSpace& f) {
        Click(f, 180, kLine1);
        ASSERT_EQ(f.m_iCaretChar, 6);
        ExpectNoControlKeyTyped(f, [&f] { return f.Working().TextAll(); });
        Type(f, "s");
        EXPECT_EQ(f.Working().TextAll(), "Main\r\nStreets");
        Key(f, Qt::Key_Backspace);
        Key(f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(changed);
    EXPECT_EQ(basPosit::Spaces(12).TextAll(), "Main\r\nStreet");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditSpaceTest, ADragSelectionIsDeletedByAKeyAndAnEmptyTextIsRefused)
{
    const bool changed = Edit(12, [this](frmEditSpace& f) {
        // From the start of line 0 to past the end of line 1.
        Press(f, 26, kLine0);
        EXPECT_TRUE(f.m_bDragging);
        QTest::mouseMove(f.picDest, {150, kLine1});
        QTest::mouseMove(f.picDest, {188, 260});
        Release(f, 188, 260);
        EXPECT_FALSE(f.m_bDragging);
        EXPECT_EQ(f.m_iCaretLine, 0);
        EXPECT_EQ(f.m_iCaretChar, 0);
        EXPECT_EQ(f.m_iAnchorLine, 1);
        EXPECT_EQ(f.m_iAnchorChar, 6);
        Key(f, Qt::Key_Delete);
        EXPECT_EQ(f.Working().TextAll(), "");
        // OK refuses an empty text and keeps the dialog open with its changes.
        boxes.Queue(vbOK);
        ClickButton(f.cmdOK);
        EXPECT_EQ(boxes.shown.back().prompt, "Please specify a name for the space.");
        EXPECT_EQ(boxes.shown.back().style, platform::vbOKOnly);
        EXPECT_TRUE(f.isVisible());
        Type(f, "Pier");
        ClickButton(f.cmdOK);
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(basPosit::Spaces(12).TextAll(), "Pier");
}

TEST_F(EditSpaceTest, CancelAsksOnlyAboutChangesAndFollowsTheAnswer)
{
    // Nothing changed: Cancel closes without a question.
    EXPECT_FALSE(Edit(12, [](frmEditSpace& f) { ClickButton(f.cmdCancel); }));
    EXPECT_TRUE(boxes.shown.empty());

    struct Case {
        int32_t answer;
        bool closes;
        QString committed;
    };
    const Case cases[] = {
        {vbYes, true, "MainX\r\nStreet"},
        {vbNo, true, "Main\r\nStreet"},
        {vbCancel, false, "MainXY\r\nStreet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        FillSpace(12, "Main\r\nStreet");
        boxes.shown.clear();
        boxes.Queue(c.answer);
        const bool changed = Edit(12, [&](frmEditSpace& f) {
            Click(f, 130, kLine0);
            Type(f, "X");
            ClickButton(f.cmdCancel);
            EXPECT_EQ(f.isVisible(), !c.closes);
            // Cancel removes the caret whatever the answer.
            EXPECT_EQ(f.m_iCaretLine, -1);
            if (!c.closes) {
                Click(f, 130, kLine0);
                Type(f, "Y");
                ClickButton(f.cmdOK);
            }
        });
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].prompt, "There are unsaved changes. Do you want to save them?");
        EXPECT_EQ(boxes.shown[0].title, "Save Changes");
        EXPECT_EQ(boxes.shown[0].style & 0xF, platform::vbYesNoCancel);
        EXPECT_EQ(changed, c.answer != vbNo);
        EXPECT_EQ(basPosit::Spaces(12).TextAll(), c.committed);
    }
}

TEST_F(EditSpaceTest, SetAllFontsReachesEverySpaceAndCornerAndSurvivesCancel)
{
    platform::FontChoice times;
    times.name = QStringLiteral("Times New Roman");
    times.size = 14;
    times.bold = true;
    dialogs.fonts.push_back(times);
    boxes.Queue(vbYes);   // Set All Fonts?
    boxes.Queue(vbOK);    // All fonts have been changed
    boxes.Queue(vbNo);    // Cancel: unsaved changes, not kept
    const bool changed = Edit(12, [](frmEditSpace& f) {
        ClickButton(f.cmdChangeFont);
        EXPECT_EQ(f.Working().Font().Family(), "Times New Roman");
        ClickButton(f.cmdSetAllFonts);
        ClickButton(f.cmdCancel);
    });
    EXPECT_TRUE(changed);
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].title, "Set All Fonts?");
    EXPECT_EQ(boxes.shown[0].style, platform::vbYesNoCancel | platform::vbExclamation);
    EXPECT_EQ(boxes.shown[0].prompt,
              "Clicking 'Yes' below will force the font and max size\r\nin use on this space to be used for all "
              "spaces and corners.\r\n\r\nThis action CANNOT be undone. Do you wish to continue?");
    EXPECT_EQ(boxes.shown[1].style, platform::vbInformation);
    for (int16_t i = 0; i <= 27; ++i) {
        const C_FontInfo& font = basPosit::Spaces(i).Font();
        EXPECT_EQ(font.Family(), i == 12 ? "Arial" : "Times New Roman") << i;
        EXPECT_EQ(font.Bold(), i != 12) << i;
        EXPECT_EQ(font.Size(), i == 12 ? 12.0f : 14.0f) << i;
    }
    for (int16_t i = 0; i <= 3; ++i)
        EXPECT_EQ(basPosit::Corners(i).Font().Family(), i == 3 ? "Arial" : "Times New Roman") << i;

    // Any answer but Yes changes nothing.
    FillSpace(0, "Start");
    boxes.Queue(vbNo);
    EXPECT_FALSE(Edit(0, [](frmEditSpace& f) {
        ClickButton(f.cmdSetAllFonts);
        ClickButton(f.cmdOK);
    }));
    EXPECT_EQ(basPosit::Spaces(1).Font().Family(), "Times New Roman");
}

TEST_F(EditSpaceTest, IncludeImageTogglesThePictureAndTheTextBand)
{
    const QString bus = Picture("Bus.bmp", Qt::blue);
    C_Space& s = basPosit::Spaces(12);
    s.SetImagePath(bus);
    browseAnswers = {QString(), bus, QString()};   // cancelled, the bus again, cancelled
    Edit(12, [&](frmEditSpace& f) {
        EXPECT_TRUE(f.chkIncludeImage->isChecked());
        EXPECT_TRUE(f.cmdBitmap->isEnabled());
        // The picture fills its box; the text stands below it.
        const QImage withPicture = f.picDest->Image();
        EXPECT_EQ(withPicture.pixelColor(100, 120), QColor(Qt::blue));
        int16_t iLine = 0, iChar = 0;
        bool bOverImage = false, bOverText = false;
        f.WhereIsMouse(100, 150, iLine, iChar, bOverImage, bOverText);
        EXPECT_TRUE(bOverImage);
        EXPECT_FALSE(bOverText);

        ClickButton(f.chkIncludeImage);   // unticked: no picture, text band from 63
        EXPECT_TRUE(f.Working().Image().FullPath().isEmpty());
        EXPECT_FALSE(f.cmdBitmap->isEnabled());
        EXPECT_FALSE(f.cmdCropImage->isEnabled());
        EXPECT_NE(f.picDest->Image().pixelColor(100, 120), QColor(Qt::blue));
        f.WhereIsMouse(100, 150, iLine, iChar, bOverImage, bOverText);
        EXPECT_FALSE(bOverImage);
        EXPECT_TRUE(bOverText);
        // Without a picture a click on its area opens nothing.
        Click(f, 100, 100);
        EXPECT_TRUE(browseCalls.empty());

        ClickButton(f.chkIncludeImage);   // ticked: the browser opens, is cancelled
        ASSERT_EQ(browseCalls.size(), 1u);
        EXPECT_TRUE(browseCalls[0].path.isEmpty());
        EXPECT_TRUE(browseCalls[0].allowWmf);
        EXPECT_FALSE(f.chkIncludeImage->isChecked());
        EXPECT_FALSE(f.cmdBitmap->isEnabled());

        ClickButton(f.chkIncludeImage);   // ticked again: the bus is chosen
        EXPECT_EQ(f.Working().Image().FullPath(), bus);
        EXPECT_EQ(f.picDest->Image().pixelColor(100, 120), QColor(Qt::blue));
        // With a picture a click on it opens the browser.
        Click(f, 100, 120);
        ASSERT_EQ(browseCalls.size(), 3u);
        EXPECT_EQ(browseCalls[2].path, bus);
        ClickButton(f.cmdOK);
    });
    EXPECT_EQ(s.Image().FullPath(), bus);
}

TEST_F(EditSpaceTest, APictureChosenThroughTheBrowserIsCommittedWithItsTextRefitted)
{
    const QString boat = Picture("Boat.bmp", Qt::green);
    FillSpace(12, "One\r\nTwo\r\nThree\r\nFour");
    browseAnswers = {boat};
    const bool changed = Edit(12, [](frmEditSpace& f) {
        ClickButton(f.chkIncludeImage);
        ClickButton(f.cmdCropImage);
        ClickButton(f.cmdOK);
    });
    EXPECT_TRUE(changed);
    const C_Space& s = basPosit::Spaces(12);
    EXPECT_EQ(s.Image().FullPath(), boat);
    // The four lines now share the half band below the picture.
    EXPECT_FLOAT_EQ(s.TextSize(), FittedSize(basPosit::Spaces(0), "One\r\nTwo\r\nThree\r\nFour", boat));
    ASSERT_EQ(positionCalls.size(), 1u);
    EXPECT_EQ(positionCalls[0].path, boat);
    EXPECT_EQ(positionCalls[0].ratio, 1.0);
    EXPECT_FALSE(positionCalls[0].round);
    EXPECT_EQ(s.Image().Zoom(), 10);
}

TEST_F(EditSpaceTest, EachControlShowsItsTipAndThePreviewHidesIt)
{
    Edit(12, [](frmEditSpace& f) {
        struct Case {
            QWidget* control;
            const char* tip;
        };
        const Case cases[] = {
            {f.chkIncludeImage, "Click to Add\nAn Image"},
            {f.cmdBitmap, "Click to Change\nThe Image"},
            {f.cmdCropImage, "Click to Crop The Image"},
            {f.cmdChangeFont, "Change font and max size"},
            {f.cmdSetAllFonts, "Set font for all spaces"},
            {f.cmdOK, "Click to Save\nYour Changes"},
            {f.cmdCancel, "Click to Undo\nYour Changes"},
        };
        for (const Case& c : cases) {
            QTest::mouseMove(c.control);
            EXPECT_TRUE(f.txtToolTip->isVisible()) << c.tip;
            EXPECT_EQ(f.txtToolTip->text(), c.tip);
        }
        f.chkIncludeImage->setChecked(true);
        QTest::mouseMove(f.chkIncludeImage);
        EXPECT_EQ(f.txtToolTip->text(), "Click to\nRemove Image");
        // Over the text the I-beam; beside it the tip goes away.
        Move(f, 100, kLine0);
        EXPECT_EQ(f.txtToolTip->text(), "Click on Text\nto Edit");
        EXPECT_EQ(platform::ScreenMousePointer(), platform::vbIbeam);
        Move(f, 5, 300);
        EXPECT_FALSE(f.txtToolTip->isVisible());
        EXPECT_EQ(platform::ScreenMousePointer(), platform::vbDefault);
        f.chkIncludeImage->setChecked(false);
        ClickButton(f.cmdOK);
    });
}

// Every tip of the space and corner editors is shown whole: the box lays it
// out on as many lines as it needs, breaking at word breaks and at the
// tip's own line breaks, and holds every line in full.
TEST_F(EditSpaceTest, EveryTipOfBothEditorsFitsItsBox)
{
    const char* const tips[] = {
        "Click to Add\r\nAn Image", "Click to\r\nRemove Image",   "Click to Change\r\nThe Image",
        "Click to Crop The Image",  "Change font and max size",   "Set font for all spaces",
        "Click to Save\r\nYour Changes", "Click to Undo\r\nYour Changes", "Click on Image\r\nto Change",
        "Click on Image\r\nto Edit",     "Click on Text\r\nto Edit",
    };
    const auto check = [&](ElementTextEditor& f) {
        const QLabel& box = *f.txtToolTip;
        for (const char* tip : tips) {
            SCOPED_TRACE(tip);
            f.SetToolTip(QString::fromLatin1(tip));
            ASSERT_TRUE(box.isVisible());
            // The lines as the box lays them out, in its font.
            const QRect inside = box.contentsRect();
            const int flags = Qt::AlignLeft | Qt::AlignTop | (box.wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed = box.fontMetrics().boundingRect(inside, flags, box.text());
            EXPECT_LE(needed.width(), inside.width());
            EXPECT_LE(needed.height(), inside.height());
            // The tip's own line breaks stay breaks.
            EXPECT_EQ(box.text().count(QLatin1Char('\n')), QString::fromLatin1(tip).count(QStringLiteral("\r\n")));
        }
        ClickButton(f.cmdOK);
    };
    Edit(12, [&](frmEditSpace& f) { check(f); });
    EditorTest::Edit<frmEditCorner>(1, [&](frmEditCorner& f) { check(f); });
}

TEST_F(EditSpaceTest, CropImageRefusesAMetafile)
{
    const QString wmf = WriteFile(GamesFolder() + "/Logo.wmf", QByteArray(40, '\0'));
    C_Space& s = basPosit::Spaces(12);
    s.SetImagePath(wmf);
    boxes.allowUnexpected = true;   // the unreadable metafile's warning
    EXPECT_FALSE(Edit(12, [](frmEditSpace& f) {
        ClickButton(f.cmdCropImage);
        ClickButton(f.cmdOK);
    }));
    EXPECT_EQ(BoxesWith("This image is a 'Windows Metafile'. You are not allowed to crop or zoom this type of image."),
              1);
    EXPECT_TRUE(positionCalls.empty());
}

TEST_F(EditSpaceTest, APictureThatCannotBeShownIsReportedOnceAndTheDialogWorksOn)
{
    // The boxes of one report of the picture: an unreadable bitmap's painting
    // warns and records its bad path (two boxes), an unreadable metafile is
    // reported by the picture reference, a missing file when the working
    // copy takes its path.
    struct Case {
        const char* name;
        size_t boxes;
    };
    const Case cases[] = {{"Broken.bmp", 2}, {"Broken.wmf", 1}, {"Missing.jpg", 1}};
    boxes.allowUnexpected = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QString path = WriteFile(GamesFolder() + "/" + name, "not a picture at all");
        FillSpace(12, "Main\r\nStreet");
        basPosit::Spaces(12).SetImagePath(path);
        if (name.startsWith("Missing"))
            QFile::remove(path);
        boxes.shown.clear();
        const bool changed = Edit(12, [&](frmEditSpace& f) {
            EXPECT_EQ(boxes.shown.size(), c.boxes);
            // Line 1, in the band below the picture's area: every key redraws.
            Click(f, 180, 250);
            Type(f, "!");
            Key(f, Qt::Key_Left);
            ClickButton(f.cmdOK);
        });
        EXPECT_TRUE(changed);
        ASSERT_EQ(boxes.shown.size(), c.boxes);
        for (const auto& b : boxes.shown)
            EXPECT_TRUE(b.prompt.contains(name)) << b.prompt.toStdString();
        EXPECT_EQ(basPosit::Spaces(12).TextAll(), "Main\r\nStreet!");
    }
}

TEST_F(EditSpaceTest, TextIsRefittedOnThePreviewWhateverContextWasBoundBefore)
{
    // The last context bound before the re-fits is one that is gone.
    const auto bindGone = [] {
        QImage gone(8, 8, QImage::Format_RGB32);
        const platform::gdi::HDC dc = platform::gdi::CreateImageDC(&gone);
        basDraw::Draw_SetHdc(dc);
        platform::gdi::DeleteDC(dc);
    };
    platform::FontChoice big;
    big.name = QStringLiteral("Arial");
    big.size = 40;
    dialogs.fonts.push_back(big);
    const bool changed = Edit(12, [&](frmEditSpace& f) {
        bindGone();
        ClickButton(f.cmdChangeFont);
        BindScreen();
        EXPECT_FLOAT_EQ(f.Working().TextSize(), FittedSize(f.Working(), f.Working().TextAll()));
        bindGone();
        Click(f, 180, kLine1);
        Type(f, " of Broken Dreams");
        ClickButton(f.cmdOK);
    });
    EXPECT_TRUE(changed);
    BindScreen();
    const C_Space& s = basPosit::Spaces(12);
    EXPECT_EQ(s.TextAll(), "Main\r\nStreet of Broken Dreams");
    EXPECT_FLOAT_EQ(s.TextSize(), FittedSize(s, s.TextAll()));
    // The long line is fitted well below the font's own size.
    EXPECT_LT(s.TextSize(), 0.02f);
}

} // namespace
} // namespace editortest
