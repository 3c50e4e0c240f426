// The corner editor as the user drives it: block 0 edited in the diamond
// preview while block 1 travels untouched, its picture area live with or
// without a picture, Set All Fonts over all spaces and the other corners.

#include "ControlKeys.h"
#include "EditorFixture.h"

#include "platform/App.h"
#include "platform/MsgBox.h"

namespace editortest {
namespace {

using platform::vbOK;
using platform::vbYes;

class EditCornerTest : public EditorTest {
protected:
    bool Edit(int16_t i, std::function<void(frmEditCorner&)> action) { return EditorTest::Edit<frmEditCorner>(i, action); }
};

// "GO" in bold Arial 20: one line 27 pixels high, its top at 212.
constexpr int kLine0 = 225;

TEST_F(EditCornerTest, TypingEditsBlockZeroAndBlockOneTravelsUntouched)
{
    const bool changed = Edit(1, [this](frmEditCorner& f) {
        EXPECT_EQ(f.windowTitle(), "Edit Corner");
        EXPECT_EQ(f.GetTextArray(1), QStringList({"Collect", "$200"}));
        Click(f, 280, kLine0);
        EXPECT_EQ(f.m_iCaretChar, 2);
        Key(f, Qt::Key_Backspace);
        Key(f, Qt::Key_Backspace);
        // OK refuses an empty first block.
        boxes.Queue(vbOK);
        ClickButton(f.cmdOK);
        EXPECT_EQ(boxes.shown.back().prompt, "Please specify a name for the space.");
        EXPECT_TRUE(f.isVisible());
        Type(f, "Lose");
        Key(f, Qt::Key_Return);
        Type(f, "a Turn");
        ClickButton(f.cmdOK);
        // OK also removes the caret.
        EXPECT_EQ(f.m_iCaretLine, -1);
    });
    EXPECT_TRUE(changed);
    const C_Corner& c = basPosit::Corners(1);
    EXPECT_EQ(c.TextAll(0), "Lose\r\na Turn");
    EXPECT_EQ(c.TextAll(1), "Collect\r\n$200");
    C_Corner fitted;
    fitted.LoadFromObject(c);
    BindScreen();
    fitted.SetText(0, c.TextAll(0));
    EXPECT_FLOAT_EQ(c.TextSize(0), fitted.TextSize(0));
    EXPECT_EQ(c.m_fTextSize1, fitted.m_fTextSize1);
}

TEST_F(EditCornerTest, ControlKeysTypeNothingIntoTheText)
{
    const bool changed = Edit(1, [](frmEditCorner& f) {
        Click(f, 280, kLine0);
        ASSERT_EQ(f.m_iCaretChar, 2);
        ExpectNoControlKeyTyped(f, [&f] { return f.Working().TextAll(0); });
        Type(f, "!");
        EXPECT_EQ(f.Working().TextAll(0), "GO!");
        ClickButton(f.cmdOK);
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(basPosit::Corners(1).TextAll(0), "GO!");
    EXPECT_EQ(basPosit::Corners(1).TextAll(1), "Collect\r\n$200");
}

TEST_F(EditCornerTest, SetAllFontsGivesEverySpaceAndTheOtherCornersTheFont)
{
    platform::FontChoice courier;
    courier.name = QStringLiteral("Courier New");
    courier.size = 16;
    dialogs.fonts.push_back(courier);
    boxes.Queue(vbYes);
    boxes.Queue(vbOK);
    const bool changed = Edit(1, [](frmEditCorner& f) {
        ClickButton(f.cmdChangeFont);
        ClickButton(f.cmdSetAllFonts);
        ClickButton(f.cmdOK);
    });
    EXPECT_TRUE(changed);
    EXPECT_TRUE(boxes.shown[0].prompt.contains("in use on this corner to be used for all spaces and corners."));
    for (int16_t i = 0; i <= 27; ++i)
        EXPECT_EQ(basPosit::Spaces(i).Font().Family(), "Courier New") << i;
    // Corner 1 has it from its own commit; corner 3 keeps its font.
    for (int16_t i = 0; i <= 3; ++i)
        EXPECT_EQ(basPosit::Corners(i).Font().Family(), i == 3 ? "Arial" : "Courier New") << i;
}

TEST_F(EditCornerTest, ThePictureAreaAnswersWithOrWithoutAPicture)
{
    const QString mill = Picture("Mill.bmp", Qt::red);
    browseAnswers = {mill, QString(), QString()};
    const bool changed = Edit(2, [this, &mill](frmEditCorner& f) {
        EXPECT_FALSE(f.chkIncludeImage->isChecked());
        // Over the empty picture area: the up arrow and its tip.
        Move(f, 190, 130);
        EXPECT_EQ(platform::ScreenMousePointer(), platform::vbUpArrow);
        EXPECT_TRUE(f.txtToolTip->isVisible());
        EXPECT_EQ(f.txtToolTip->text(), "Click on Image\nto Edit");
        Move(f, 190, kLine0);
        EXPECT_EQ(platform::ScreenMousePointer(), platform::vbIbeam);
        EXPECT_EQ(f.txtToolTip->text(), "Click on Text\nto Edit");
        Move(f, 20, 20);
        EXPECT_EQ(platform::ScreenMousePointer(), platform::vbDefault);
        EXPECT_FALSE(f.txtToolTip->isVisible());
        // A click there opens nothing while Find Image is disabled.
        Click(f, 190, 130);
        EXPECT_TRUE(browseCalls.empty());

        ClickButton(f.chkIncludeImage);
        EXPECT_EQ(f.Working().Image().FullPath(), mill);
        EXPECT_EQ(f.picDest->Image().pixelColor(190, 130), QColor(Qt::red));
        // The text band stays where it was.
        EXPECT_EQ(f.GetTextArray(0), QStringList({"GO"}));
        // A double click on the dialog after a press on the picture opens
        // the browser, here cancelled.
        Click(f, 190, 130);
        ASSERT_EQ(browseCalls.size(), 2u);
        QTest::mouseDClick(&f, Qt::LeftButton, {}, {f.width() - 4, f.height() - 4});
        ASSERT_EQ(browseCalls.size(), 3u);
        EXPECT_EQ(browseCalls[2].path, mill);
        ClickButton(f.cmdOK);
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(basPosit::Corners(2).Image().FullPath(), mill);
}

} // namespace
} // namespace editortest
