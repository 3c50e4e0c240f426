// Pictures chosen and framed through the real image browser and image
// position dialog, played with Qt events: a money note's portrait reached by
// ticking Include Image, and a token switched from its text to a picture.

#include "TokenMoneyFixture.h"

#include "editors/frmBrowse.h"
#include "editors/frmImagePosition.h"
#include "forms/MainWindowControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

using namespace editortest;
using platform::vbYes;

class PortraitTest : public TokenMoneyTest {
protected:
    void SetUp() override
    {
        TokenMoneyTest::SetUp();
        frmBrowse::ResetForTest();
        frmImagePosition::ResetForTest();
    }
    void TearDown() override
    {
        frmBrowse::ResetForTest();
        frmImagePosition::ResetForTest();
        TokenMoneyTest::TearDown();
    }

    // The browser's part: the file named in the games folder, then OK.
    void ChooseInBrowser(const QString& name)
    {
        OnDialog<frmBrowse>([this, name](frmBrowse& b) {
            b.LetDirPath(GamesFolder());
            const int32_t i = static_cast<int32_t>(b.FilEntries().indexOf(name));
            ASSERT_GE(i, 0) << name.toStdString();
            b.LetFilListIndex(i);
            Click(b.cmdOK);
        });
    }
    // A right click at (x, y) pixels of the zoom box centres the picture
    // there.
    static void RightClick(frmImagePosition& p, int x, int y)
    {
        QTest::mouseClick(p.picZoomed, Qt::RightButton, Qt::NoModifier, QPoint(x, y));
    }
};

TEST_F(PortraitTest, APortraitIsChosenAndCroppedByTickingIncludeImage)
{
    const QString face = Picture("mayor.bmp", 82, 95, Qt::blue);
    int16_t iMoney = 1;
    OnDialog<frmEditMoney>([&](frmEditMoney& f) {
        EXPECT_FALSE(f.chkIncludeImage->isChecked());
        Click(f.chkIncludeImage);
        const C_Image& oFace = f.Working(1).FaceImage();
        EXPECT_EQ(oFace.FullPath(), face);
        EXPECT_NE(oFace.XCenter(), 41.0f);
        EXPECT_TRUE(f.chkIncludeImage->isChecked());
        // The preview shows the portrait in the oval.
        const QPoint ovalCentre(12 + static_cast<int>((1.43 + 0.41) * 96), 36 + static_cast<int>((0.52 + 0.475) * 96));
        EXPECT_EQ(f.Surface().pixelColor(ovalCentre), QColor(Qt::blue));
        Click(f.cmdOK);
    });
    OnDialog<frmImagePosition>([&](frmImagePosition& p) {
        // No picture yet: the browser opens by itself.
        QTest::qWait(300);
        ASSERT_TRUE(p.Loaded());
        EXPECT_EQ(p.Bh(), vb::CLng(p.Bw() * 190.0 / 164.0));
        RightClick(p, p.Bw() / 4, p.Bh() / 4);
        Click(p.cmdOK);
    });
    ChooseInBrowser("mayor.bmp");
    EXPECT_TRUE(frmEditMoney::Instance().ShowForm(iMoney));
    const C_Image& oStored = basPosit::MoneyNotes(1).FaceImage();
    EXPECT_EQ(oStored.FullPath(), face);
    EXPECT_LT(oStored.XCenter(), 41.0f);
    EXPECT_EQ(basPosit::MoneyNotes(0).FaceImage().FullPath(), "");
}

TEST_F(PortraitTest, ATokenTurnsFromTextToACroppedPicture)
{
    const QString pawn = Picture("pawn.bmp", 60, 60, Qt::red);
    OnDialog<frmEditToken>([&](frmEditToken& f) {
        boxes.Queue(vbYes);
        Click(f.cmdBitmap);   // Clear Text? Yes; the browser picks pawn.bmp
        EXPECT_EQ(TakeBoxTitles(), std::vector<QString>{"Clear Text"});
        EXPECT_TRUE(f.optInclude[1]->isChecked());
        EXPECT_EQ(f.Working().Image().FullPath(), pawn);
        EXPECT_EQ(f.Working().TextAll(), "");
        EXPECT_EQ(f.txtToken->toPlainText(), "");
        Click(f.cmdCropImage);
        EXPECT_EQ(f.Working().Image().Zoom(), 10);
        Click(f.cmdOK);
    });
    ChooseInBrowser("pawn.bmp");
    OnDialog<frmImagePosition>([&](frmImagePosition& p) {
        EXPECT_EQ(p.Bh(), p.Bw());
        // A disc: the corners show the dialog's colour.
        const QColor corner = p.ZoomBox().pixelColor(1, 1);
        EXPECT_NE(corner, QColor(Qt::red));
        EXPECT_EQ(p.ZoomBox().pixelColor(p.Bw() / 2, p.Bh() / 2), QColor(Qt::red));
        p.sldZoom->setValue(80);
        p.sldZoom_MouseMove();
        Click(p.cmdOK);
    });
    EXPECT_TRUE(frmEditToken::Instance().ShowForm(0));
    EXPECT_EQ(basPosit::Tokens(0).Image().FullPath(), pawn);
    EXPECT_EQ(basPosit::Tokens(0).TextAll(), "");
}

TEST_F(PortraitTest, APictureChosenOverAnEmptyTextSelectsThePictureOption)
{
    // Never both: a token whose text box is empty takes the picture and
    // shows the picture mode's buttons.
    const QString pawn = Picture("pawn.bmp");
    basPosit::Tokens(3).SetText(QString());
    OnDialog<frmEditToken>([&](frmEditToken& f) {
        ASSERT_TRUE(f.optInclude[0]->isChecked());
        Click(f.cmdBitmap);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(f.Working().Image().FullPath(), pawn);
        EXPECT_TRUE(f.optInclude[1]->isChecked());
        EXPECT_TRUE(f.cmdCropImage->isEnabled());
        EXPECT_FALSE(f.cmdChangeFont->isEnabled());
        Click(f.cmdOK);
    });
    ChooseInBrowser("pawn.bmp");
    EXPECT_TRUE(frmEditToken::Instance().ShowForm(3));
    EXPECT_EQ(basPosit::Tokens(3).Image().FullPath(), pawn);
}

} // namespace
