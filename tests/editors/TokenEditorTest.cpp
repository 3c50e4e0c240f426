// The token editor played through Qt events: text or picture with the two
// questions that guard the switch, the text box's text reaching the token on
// every change, fonts, and Cancel with its question.

#include "TokenMoneyFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace editortest;
using platform::vbCancel;
using platform::vbNo;
using platform::vbOK;
using platform::vbYes;

class TokenEditorTest : public TokenMoneyTest {
protected:
    static frmEditToken& Editor() { return frmEditToken::Instance(); }
};

TEST_F(TokenEditorTest, OpensInTheModeOfTheTokenWithItsButtons)
{
    basPosit::Tokens(4).SetImagePath(Picture("pawn.bmp"));
    basPosit::Tokens(4).SetText(QString());
    // The centre the preview would give the picture (its middle).
    basPosit::Tokens(4).Image().LetXCenter(30);
    basPosit::Tokens(4).Image().LetYCenter(30);
    struct Case {
        int16_t token;
        bool image;
    };
    for (const Case c : {Case{1, false}, Case{4, true}}) {
        SCOPED_TRACE(c.token);
        OnDialog<frmEditToken>([&](frmEditToken& f) {
            EXPECT_EQ(f.optInclude[1]->isChecked(), c.image);
            EXPECT_EQ(f.cmdBitmap->text(), c.image ? "Cha&nge Image" : "&Select Image");
            EXPECT_EQ(f.cmdCropImage->isEnabled(), c.image);
            EXPECT_EQ(f.cmdChangeFont->isEnabled(), !c.image);
            EXPECT_EQ(f.cmdSetAllFonts->isEnabled(), !c.image);
            EXPECT_EQ(f.txtToken->toPlainText(), c.image ? "" : "Token 2");
            // The preview: the token's disc filling the 380-pixel box, the
            // dialog's grey outside it.
            const QImage preview = f.Preview();
            EXPECT_EQ(preview.size(), QSize(380, 380));
            EXPECT_EQ(preview.pixelColor(2, 2), QColor(0xC0, 0xC0, 0xC0));
            if (!c.image)
                EXPECT_EQ(preview.pixelColor(190, 20), FormHelpers::DeviceColor(kTokenColors[c.token]));
            else
                EXPECT_EQ(preview.pixelColor(190, 20), QColor(Qt::red));
            Click(f.cmdOK);
        });
        EXPECT_FALSE(Editor().ShowForm(c.token));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TokenEditorTest, ATokenSwitchedBetweenTextAndPictureAsksBeforeLosingEither)
{
    const QString pawn = Picture("pawn.bmp");
    basPosit::Tokens(2).SetImagePath(pawn);
    basPosit::Tokens(2).SetText(QString());
    OnDialog<frmEditToken>([&](frmEditToken& f) {
        // Typing into a token with a picture: No keeps the picture and
        // empties the box again.
        boxes.Queue(vbNo);
        Type(f.txtToken, "A");
        EXPECT_EQ(TakeBoxTitles(), std::vector<QString>{"Clear Image"});
        EXPECT_EQ(f.txtToken->toPlainText(), "");
        EXPECT_EQ(f.Working().Image().FullPath(), pawn);
        EXPECT_TRUE(f.optInclude[1]->isChecked());
        // Yes removes the picture and keeps what was typed.
        boxes.Queue(vbYes);
        Type(f.txtToken, "B");
        EXPECT_EQ(TakeBoxTitles(), std::vector<QString>{"Clear Image"});
        EXPECT_TRUE(f.optInclude[0]->isChecked());
        EXPECT_EQ(f.Working().Image().FullPath(), "");
        Type(f.txtToken, "us");
        EXPECT_EQ(f.Working().TextAll(), "Bus");
        EXPECT_FALSE(f.cmdCropImage->isEnabled());
        // Choosing a picture over the text: No keeps everything.
        boxes.Queue(vbNo);
        Click(f.cmdBitmap);
        EXPECT_EQ(TakeBoxTitles(), std::vector<QString>{"Clear Text"});
        EXPECT_EQ(f.Working().TextAll(), "Bus");
        EXPECT_TRUE(f.optInclude[0]->isChecked());
        Click(f.cmdOK);
    });
    EXPECT_TRUE(Editor().ShowForm(2));
    EXPECT_EQ(basPosit::Tokens(2).TextAll(), "Bus");
    EXPECT_EQ(basPosit::Tokens(2).Image().FullPath(), "");
}

TEST_F(TokenEditorTest, TextPastedIntoTheBoxIsKeptOnOK)
{
    OnDialog<frmEditToken>([&](frmEditToken& f) {
        f.txtToken->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("Top Hat\nand Cane"));
        f.txtToken->setFocus();
        QTest::keySequence(f.txtToken, QKeySequence::Paste);
        ASSERT_EQ(f.txtToken->toPlainText(), "Top Hat\nand Cane");
        // No key is released after the paste: the token has the text already.
        Click(f.cmdOK);
    });
    EXPECT_TRUE(Editor().ShowForm(3));
    EXPECT_EQ(basPosit::Tokens(3).TextAll(), "Top Hat\r\nand Cane");
    EXPECT_EQ(basPosit::Tokens(3).NLines(), 2);
}

TEST_F(TokenEditorTest, CancelAsksAboutUnsavedChanges)
{
    struct Case {
        const char* what;
        int32_t answer;
        bool changed;
    };
    const Case cases[] = {{"yes keeps", vbYes, true}, {"no reverts", vbNo, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        basPosit::Tokens(1).SetText(QStringLiteral("Boot"));
        OnDialog<frmEditToken>([&](frmEditToken& f) {
            f.txtToken->moveCursor(QTextCursor::End);
            Type(f.txtToken, "s");
            // Cancel of the question keeps the dialog open with the change.
            boxes.Queue(vbCancel);
            Click(f.cmdCancel);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.Working().TextAll(), "Boots");
            boxes.Queue(c.answer);
            Click(f.cmdCancel);
            EXPECT_FALSE(f.isVisible());
        });
        EXPECT_EQ(Editor().ShowForm(1), c.changed);
        EXPECT_EQ(TakeBoxTitles(), (std::vector<QString>{"Save Changes", "Save Changes"}));
        EXPECT_EQ(basPosit::Tokens(1).TextAll(), c.changed ? "Boots" : "Boot");
    }
    // Escape is Cancel, with its question.
    OnDialog<frmEditToken>([&](frmEditToken& f) {
        Type(f.txtToken, "x");
        boxes.Queue(vbNo);
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(Editor().ShowForm(1));
    EXPECT_EQ(TakeBoxTitles(), std::vector<QString>{"Save Changes"});
    // Without changes Cancel asks nothing.
    OnDialog<frmEditToken>([&](frmEditToken& f) { Click(f.cmdCancel); });
    EXPECT_FALSE(Editor().ShowForm(1));
    EXPECT_TRUE(boxes.shown.empty());
}

// A token whose picture cannot be read (not a picture, cut short, gone)
// opens and is cancelled without a question when nothing was changed, also
// when its game file gave it text beside the picture: the board shows that
// text, the editor shows the picture option with an empty text box, and the
// token stays as it was stored.
TEST_F(TokenEditorTest, CancelAsksNothingForAnUnchangedTokenWhosePictureCannotBeRead)
{
    struct Case {
        const char* what;
        QString path;
    };
    const auto truncated = [this] {
        const QString path = Picture("Truncated.bmp");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(200));
        return path;
    };
    const Case cases[] = {
        {"not a picture", WriteFile(GamesFolder() + "/Broken.bmp", "not a picture")},
        {"cut short", truncated()},
        {"a metafile that is not one", WriteFile(GamesFolder() + "/Broken.wmf", "not a metafile")},
        {"gone", GamesFolder() + "/Gone.bmp"},
    };
    for (const Case& c : cases) {
        for (const QString& text : {QString(), QStringLiteral("Mayor")}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(text.toStdString());
            basPosit::Tokens(3).SetImagePath(c.path);
            basPosit::Tokens(3).SetText(text);
            // Where a game file puts the centre of a picture of 128 pixels.
            basPosit::Tokens(3).Image().LetXCenter(64);
            basPosit::Tokens(3).Image().LetYCenter(64);
            boxes.allowUnexpected = true;   // the picture is reported when drawn
            OnDialog<frmEditToken>([&](frmEditToken& f) {
                boxes.shown.clear();
                Click(f.cmdCancel);
                EXPECT_FALSE(f.isVisible());
            });
            EXPECT_FALSE(Editor().ShowForm(3));
            EXPECT_EQ(TakeBoxTitles(), std::vector<QString>{});
            EXPECT_EQ(basPosit::Tokens(3).Image().FullPath(), c.path);
            EXPECT_EQ(basPosit::Tokens(3).TextAll(), text);
        }
    }
}

TEST_F(TokenEditorTest, SetAllFontsIsAskedOnCancelAndClearedByNo)
{
    for (const int32_t answer : {vbYes, vbNo}) {
        SCOPED_TRACE(answer);
        OnDialog<frmEditToken>([&](frmEditToken& f) {
            boxes.Queue(vbYes);
            boxes.Queue(vbOK);
            Click(f.cmdSetAllFonts);
            EXPECT_TRUE(f.ChangeAllFonts);
            boxes.Queue(answer);
            Click(f.cmdCancel);
        });
        EXPECT_EQ(Editor().ShowForm(0), answer == vbYes);
        EXPECT_EQ(Editor().ChangeAllFonts, answer == vbYes);
        ASSERT_EQ(boxes.shown.size(), 3u);
        EXPECT_EQ(boxes.shown[0].title, "Set All Fonts?");
        EXPECT_EQ(boxes.shown[0].style, platform::vbYesNoCancel | platform::vbExclamation);
        EXPECT_EQ(boxes.shown[1].prompt, "The font for all tokens will be changed as soon as you exit this form.");
        EXPECT_EQ(boxes.shown[2].title, "Save Changes");
        boxes.shown.clear();
    }
}

TEST_F(TokenEditorTest, ChangeFontRefitsTheTextAndCropRefusesAMetafile)
{
    dialogs.fonts.push_back(platform::FontChoice{QStringLiteral("Times New Roman"), 72.0f, true});
    OnDialog<frmEditToken>([&](frmEditToken& f) {
        const float before = f.Working().TextSize();
        const QImage preview = f.Preview();
        Click(f.cmdChangeFont);
        EXPECT_EQ(f.Working().Font().Family(), "Times New Roman");
        EXPECT_TRUE(f.Working().Font().Bold());
        EXPECT_NE(f.Working().TextSize(), before);
        EXPECT_NE(f.Preview(), preview);
        Click(f.cmdOK);
    });
    EXPECT_TRUE(Editor().ShowForm(5));
    EXPECT_EQ(basPosit::Tokens(5).Font().Size(), 72.0f);

    const QString wmf = GamesFolder() + "/hat.wmf";
    WriteFile(wmf, "not read here");
    basPosit::Tokens(5).SetText(QString());
    basPosit::Tokens(5).Image().LetFullPath(wmf);
    boxes.shown.clear();
    boxes.allowUnexpected = true;   // the preview reports the unreadable metafile
    OnDialog<frmEditToken>([&](frmEditToken& f) {
        boxes.shown.clear();
        boxes.Queue(vbOK);
        Click(f.cmdCropImage);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].prompt,
                  "This image is a 'Windows Metafile'. You are not allowed to crop or zoom this type of image.");
        EXPECT_EQ(boxes.shown[0].style, platform::vbInformation);
        Click(f.cmdOK);
    });
    EXPECT_FALSE(Editor().ShowForm(5));
}

} // namespace
