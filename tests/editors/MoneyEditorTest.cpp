// The money editor played through Qt events: one text for every note and
// both its bands, switching notes, Include Image, Cancel dropping every
// change, the commit of changed notes and the preview of a bad portrait.

#include "TokenMoneyFixture.h"

#include "forms/MainWindowControls.h"
#include "platform/Gdi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace editortest;
using platform::vbOK;

// Each test queues its actions with OnDialog and then calls ShowForm on the single instance that
// Editor returns. ShowForm's result and the note index it writes back are what the tests check.
class MoneyEditorTest : public TokenMoneyTest {
protected:
    static frmEditMoney& Editor() { return frmEditMoney::Instance(); }
};

TEST_F(MoneyEditorTest, OneTextIsGivenToAllFourNotes)
{
    int16_t iMoney = 1;
    OnDialog<frmEditMoney>([&](frmEditMoney& f) {
        EXPECT_TRUE(f.optMoney[1]->isChecked());
        f.txtSpace->selectAll();
        Type(f.txtSpace, "Velmora");
        // Return in the text box stores CR LF in the working notes, while the box itself shows a
        // plain line feed.
        QTest::keyClick(f.txtSpace, Qt::Key_Return);
        Type(f.txtSpace, "Bank");
        for (int16_t i = 0; i < 4; ++i)
            for (int16_t band = 0; band < 2; ++band)
                EXPECT_EQ(f.Working(i).Text(band), "Velmora\r\nBank") << i << " " << band;
        // Switching notes keeps the shared text, and the note shown last is written back into
        // iMoney.
        Click(f.optMoney[2]);
        EXPECT_EQ(f.CurrentNote(), 2);
        EXPECT_EQ(f.txtSpace->toPlainText(), "Velmora\nBank");
        Click(f.cmdOK);
    });
    EXPECT_TRUE(Editor().ShowForm(iMoney));
    EXPECT_EQ(iMoney, 2);
    for (int16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(basPosit::MoneyNotes(i).Text(0), "Velmora\r\nBank");
        EXPECT_EQ(basPosit::MoneyNotes(i).Text(1), "Velmora\r\nBank");
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MoneyEditorTest, CancelDropsEveryChangeWithoutAsking)
{
    const QString face = Picture("mayor.bmp", 82, 95);
    basPosit::MoneyNotes(3).FaceImage().LetFullPath(face);
    const QString before = basPosit::MoneyNotes(3).GetQuotedString();
    int16_t iMoney = 3;
    OnDialog<frmEditMoney>([&](frmEditMoney& f) {
        EXPECT_TRUE(f.chkIncludeImage->isChecked());
        EXPECT_EQ(f.txtBitmapPath->text(), face);
        // Unticking Include Image clears the working note's portrait path and disables both the
        // browse button and the crop button.
        Click(f.chkIncludeImage);
        EXPECT_EQ(f.Working(3).FaceImage().FullPath(), "");
        EXPECT_FALSE(f.cmdBitmap->isEnabled());
        EXPECT_FALSE(f.cmdCropImage->isEnabled());
        Type(f.txtSpace, "X");
        Click(f.optMoney[0]);
        Click(f.cmdCancel);
    });
    // Cancel returns false and drops the cleared portrait and the typed text, while iMoney still
    // takes the note that was selected last.
    EXPECT_FALSE(Editor().ShowForm(iMoney));
    EXPECT_EQ(iMoney, 0);
    EXPECT_EQ(basPosit::MoneyNotes(3).GetQuotedString(), before);
    EXPECT_EQ(basPosit::MoneyNotes(0).Text(0), "Town Bank");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MoneyEditorTest, OnlyTheChangedNoteIsWrittenBack)
{
    const QString face = Picture("mayor.bmp", 82, 95);
    int16_t iMoney = 3;
    OnDialog<frmEditMoney>([&](frmEditMoney& f) {
        // A portrait set on the working note as the browser would.
        f.Working(3).FaceImage().LetFullPath(face);
        Click(f.cmdOK);
    });
    EXPECT_TRUE(Editor().ShowForm(iMoney));
    EXPECT_EQ(iMoney, 3);
    EXPECT_EQ(basPosit::MoneyNotes(3).FaceImage().FullPath(), face);
    // The three notes that were not touched keep their empty portrait paths.
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ(basPosit::MoneyNotes(i).FaceImage().FullPath(), "");
}

TEST_F(MoneyEditorTest, AnUnreadablePortraitLeavesTheOvalEmptyAndIsReportedOnce)
{
    const QString face = WriteFile(GamesFolder() + "/broken.bmp", "BM not really a picture");
    basPosit::MoneyNotes(0).FaceImage().LetFullPath(face);
    // The unreadable file is reported while the dialog is filled, before the queued action runs.
    boxes.allowUnexpected = true;
    int16_t iMoney = 0;
    OnDialog<frmEditMoney>([&](frmEditMoney& f) {
        // Reported when the dialog was filled; not again by later drawings.
        ASSERT_FALSE(boxes.shown.empty());
        for (const testsupport::ShownBox& b : boxes.shown)
            EXPECT_TRUE(b.prompt.contains(face)) << b.prompt.toStdString();
        // The box count is taken before typing; the redraw that typing causes must not add another
        // report.
        const size_t reported = boxes.shown.size();
        Type(f.txtSpace, "ZZ");
        EXPECT_EQ(boxes.shown.size(), reported);
        // The note's colour and its text are drawn; the oval stays empty.
        const QImage s = f.Surface();
        EXPECT_EQ(s.pixelColor(30, 50), QColor(0xC0, 0xFF, 0xC0));
        // The oval's position in inches at 96 pixels per inch, offset by the surface margin: (1.43
        // + 0.41) × 96 gives 176, plus 12 is 188, and (0.52 + 0.475) × 96 gives 95, plus 36 is
        // 131.
        const QPoint ovalCentre(12 + static_cast<int>((1.43 + 0.41) * 96), 36 + static_cast<int>((0.52 + 0.475) * 96));
        EXPECT_EQ(s.pixelColor(ovalCentre), QColor(0xC0, 0xFF, 0xC0));
        bool bText = false;
        for (int y = 36 + 72; y < 36 + 120 && !bText; ++y)
            for (int x = 12 + 45; x < 12 + 120 && !bText; ++x)
                bText = s.pixelColor(x, y) == Qt::black;
        EXPECT_TRUE(bText);
        Click(f.cmdOK);
    });
    EXPECT_TRUE(Editor().ShowForm(iMoney));
    // The text is typed at the start of the existing text, so "ZZ" ends up before "Town Bank".
    EXPECT_EQ(basPosit::MoneyNotes(0).Text(0), "ZZTown Bank");
}

TEST_F(MoneyEditorTest, ThePathBoxSendsTheUserToFindImage)
{
    int16_t iMoney = 0;
    OnDialog<frmEditMoney>([&](frmEditMoney& f) {
        boxes.Queue(vbOK);
        // Clicking the path box only shows a hint; it does not open the browser.
        f.txtBitmapPath_Click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].prompt, "To change the Bitmap, please click the 'Find Image' button.");
        Click(f.cmdOK);
    });
    // Nothing was changed, so ShowForm returns false.
    EXPECT_FALSE(Editor().ShowForm(iMoney));
}

} // namespace
