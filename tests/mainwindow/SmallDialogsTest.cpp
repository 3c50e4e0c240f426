// The About box, the Welcome dialog and the print colour Setup dialog.

#include "MainWindowFixture.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmColor.h"
#include "mainwindow/frmPrintManual.h"
#include "platform/App.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;

namespace {

// Starts the error log and the settings path so that the dialogs can read and write their keys;
// Key reads a key back as text.
class SmallDialogsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        basErrLog::ErrInit(0, 60000);
        basCommon::InitIniPath(0);
    }
    QString Key(const QString& key) { return basCommon::GetIniString(key); }
};

TEST_F(SmallDialogsTest, AboutBoxShowsTheVersionAndItsNotice)
{
    // The screen is set before Instance is first called, since the About box is placed from the
    // screen's size.
    platform::ScreenInfo s;
    s.widthPx = 1024;
    s.heightPx = 768;
    platform::SetScreen(s);
    frmAbout& about = frmAbout::Instance();
    // Instance hands back the same box on every call.
    EXPECT_EQ(&about, &frmAbout::Instance());
    const platform::Version v = platform::AppVersion();
    EXPECT_EQ(about.lblVersion->text(), QString("Version %1.%2").arg(v.major).arg(v.minor));
    EXPECT_EQ(about.lblWarning->text(), frmAbout::WarningText());
    EXPECT_EQ(about.windowTitle(), "About 'Velmora'");
    // Placed by ShowEntireForm: 4155 x 4125 twips inside (277 x 275 pixels).
    EXPECT_EQ(about.pos(), QPoint(187, 164));  // 2801.25 and 2465 twips

    // The box is answered in advance; the double-click shows the full version, revision included,
    // in an OK-only box.
    boxes.Queue(platform::vbOK);
    about.lblVersion_DblClick();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, QString("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);

    // Shown first so that cmdOK_Click has a visible box to hide.
    about.show();
    about.cmdOK_Click();
    EXPECT_FALSE(about.isVisible());
}

TEST_F(SmallDialogsTest, SplashHidesOkAndShowsLoading)
{
    frmAbout& about = frmAbout::Instance();
    // StartSplash shows the box with OK hidden and the loading label shown; EndSplash undoes both,
    // checked with isVisibleTo because the hidden box makes isVisible false for its children.
    about.StartSplash();
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(about.cmdOK->isVisible());
    EXPECT_TRUE(about.lblLoading->isVisible());
    about.EndSplash();
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(about.cmdOK->isVisibleTo(&about));
    EXPECT_FALSE(about.lblLoading->isVisibleTo(&about));
}

TEST_F(SmallDialogsTest, WelcomeDialogModes)
{
    struct Case { bool starting; const char* heading; const char* message; };
    const QString address = frmPrintManual::HelpPageAddress();
    const Case cases[] = {
        {true, "Welcome to Velmora",
         "If you have not already done so, please print the assembly instructions that are available on your "
         "cd-rom or at "},
        {false, "Assembly Instructions", "Assembly instructions are available on your cd-rom or at "},
    };
    // For each mode the queued action runs when ShowForm opens the dialog, checks the labels and
    // which buttons show, then closes it with Do Not Print.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starting);
        frmPrintManual& w = frmPrintManual::Instance();
        modals.Queue([&](QDialog& d) {
            EXPECT_EQ(&d, &w);
            EXPECT_EQ(w.windowTitle(), "Welcome");
            EXPECT_EQ(w.Label1->text(), c.heading);
            // The message always ends with the help page address.
            EXPECT_EQ(w.Label2->text(), c.message + address);
            EXPECT_EQ(w.cmdAlreadyPrintedIt->isVisibleTo(&w), c.starting);
            EXPECT_EQ(w.cmdDoNotPrint->isVisibleTo(&w), c.starting);
            EXPECT_EQ(w.cmdOK->isVisibleTo(&w), !c.starting);
            w.cmdDoNotPrint_Click();
        });
        EXPECT_FALSE(w.ShowForm(c.starting));
        // modals.shown is not cleared between cases, so the count is 1 after the first case and 2
        // after the second.
        EXPECT_EQ(modals.shown.size(), c.starting ? 1u : 2u);
    }
}

TEST_F(SmallDialogsTest, WelcomeButtonsSetShowSplash)
{
    // before is the ShowSplash value written first and after the value the button leaves. Traced:
    // Already printed stores False; Not now leaves the key as it was, False or empty; closing
    // leaves True; OK stores True.
    struct Case { const char* button; const char* before; const char* after; };
    const Case cases[] = {
        {"already", "", "False"},
        {"notnow", "False", "False"},
        {"notnow", "", ""},
        {"close", "True", "True"},
        {"ok", "False", "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        basCommon::WriteIniString("ShowSplash", c.before);
        frmPrintManual& w = frmPrintManual::Instance();
        // True prepares the start-up mode; the ok case needs the help mode, where OK is the button
        // shown.
        w.PrepareForm(QString(c.button) != "ok");
        w.show();
        const QString b = c.button;
        if (b == "already")
            w.cmdAlreadyPrintedIt_Click();
        else if (b == "notnow")
            w.cmdDoNotPrint_Click();
        else if (b == "close")
            w.close();
        else
            w.cmdOK_Click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(Key("ShowSplash"), c.after);
    }
}

TEST_F(SmallDialogsTest, ShowSplashCycleAcrossRuns)
{
    // First run: Welcome, "Already printed it".
    modals.Queue([](QDialog& d) { static_cast<frmPrintManual&>(d).cmdAlreadyPrintedIt_Click(); });
    // ShowSplash starts empty, so this run shows Welcome, and Already printed stores False.
    StartProgram();
    // Second run: the splash; then Help, Assembly Instructions, OK.
    StartProgram();
    // The second run found False: one splash pause and no new modal dialog. ShowForm(false)
    // answered with OK then stores True, so the third run shows Welcome again, with three modals
    // and still one pause.
    EXPECT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(modals.shown.size(), 1u);
    modals.Queue([](QDialog& d) { static_cast<frmPrintManual&>(d).cmdOK_Click(); });
    frmPrintManual::Instance().ShowForm(false);
    // Third run: Welcome again.
    QueueWelcomeNotNow();
    StartProgram();
    EXPECT_EQ(modals.shown.size(), 3u);
    EXPECT_EQ(sleeps.size(), 1u);
}

// Enter types the text and fires LostFocus, where the dialog checks the entry; Boxes joins the
// three box texts in the order 0, 1, 2.
class ColorDialogTest : public SmallDialogsTest {
protected:
    static void Enter(frmColor& f, int16_t i, const QString& text)
    {
        f.txtColor[i]->setText(text);
        f.txtColor_LostFocus(i);
    }
    static QString Boxes(const frmColor& f)
    {
        return f.txtColor[0]->text() + "," + f.txtColor[1]->text() + "," + f.txtColor[2]->text();
    }
};

TEST_F(ColorDialogTest, FirstOpeningByTheKey)
{
    // key is the PrintBlackAs text before the dialog is first made. The low byte goes to box 0:
    // "&H1E140A" gives 10,20,30. "657930" is decimal for 0x0A0A0A, so it reads as the default and
    // ticks the box. "1.6" rounds to 2, giving 2,0,0.
    struct Case { const char* key; bool ticked; const char* boxes; int32_t sample; };
    const Case cases[] = {
        {nullptr, true, "10,10,10", 0x0A0A0A},
        {"&H0A0A0A", true, "10,10,10", 0x0A0A0A},
        {"657930", true, "10,10,10", 0x0A0A0A},
        {"&H1E140A", false, "10,20,30", 0x1E140A},
        {"&H000000", false, "0,0,0", 0},
        {"1.6", false, "2,0,0", 2},               // rounded to a whole number
        {"dark please", true, "10,10,10", 0x0A0A0A},  // not a number: the default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "(none)");
        // Dropping the instance makes the next Instance read the key afresh, as at a new run.
        frmColor::ResetForTest();
        basCommon::WriteIniString("PrintBlackAs", c.key ? c.key : "");
        frmColor& f = frmColor::Instance();
        EXPECT_EQ(f.chkUseDefaults->isChecked(), c.ticked);
        for (QLineEdit* box : f.txtColor)
            EXPECT_EQ(box->isEnabled(), !c.ticked);
        EXPECT_EQ(Boxes(f), c.boxes);
        EXPECT_EQ(f.SampleColor(), c.sample);
        EXPECT_EQ(Key("PrintBlackAs"), c.key ? c.key : "");  // reading stores nothing
    }
}

TEST_F(ColorDialogTest, OkStoresTheSampleColor)
{
    frmColor& f = frmColor::Instance();
    // An OK with the defaults ticked still stores the default colour as "&H0A0A0A".
    f.cmdOK_Click();
    EXPECT_EQ(Key("PrintBlackAs"), "&H0A0A0A");
    f.chkUseDefaults->setChecked(false);
    for (QLineEdit* box : f.txtColor)
        EXPECT_TRUE(box->isEnabled());
    Enter(f, 0, "10");
    Enter(f, 1, "20");
    Enter(f, 2, " 30 ");
    // Spaces round " 30 " are accepted; the sample is 30 << 16 | 20 << 8 | 10 = 0x1E140A.
    EXPECT_EQ(f.SampleColor(), 0x1E140A);
    f.cmdOK_Click();
    EXPECT_EQ(Key("PrintBlackAs"), "&H1E140A");
    EXPECT_EQ(f.Color(), 0x1E140A);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ColorDialogTest, BlackIsStoredAndComesBackInTheNextRun)
{
    frmColor& f = frmColor::Instance();
    f.chkUseDefaults->setChecked(false);
    for (int16_t i = 0; i < 3; ++i)
        Enter(f, i, "0");
    f.cmdOK_Click();
    EXPECT_EQ(Key("PrintBlackAs"), "&H000000");
    // At the next run black is not the default, so the box starts unticked and the entry boxes are
    // enabled.
    frmColor::ResetForTest();
    frmColor& next = frmColor::Instance();
    EXPECT_FALSE(next.chkUseDefaults->isChecked());
    EXPECT_TRUE(next.txtColor[0]->isEnabled());
    EXPECT_EQ(Boxes(next), "0,0,0");
}

TEST_F(ColorDialogTest, EntriesOutsideZeroTo255AreRefused)
{
    frmColor& f = frmColor::Instance();
    f.chkUseDefaults->setChecked(false);
    // Each refused entry shows one OK-only box and leaves the sample at 0x0A0A0A. "&H100" is 256
    // in hex and is refused, while "&HFF" is 255 and is taken like "255".
    for (const char* bad : {"256", "-1", "a", "", "&H100"}) {
        SCOPED_TRACE(bad);
        boxes.shown.clear();
        boxes.Queue(platform::vbOK);
        Enter(f, 1, bad);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].prompt, "Entry must be number between 0 and 255");
        EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
        EXPECT_EQ(f.SampleColor(), 0x0A0A0A);
    }
    Enter(f, 1, "255");
    EXPECT_EQ(f.SampleColor(), 0x0AFF0A);
    Enter(f, 1, "&HFF");
    EXPECT_EQ(f.SampleColor(), 0x0AFF0A);
}

TEST_F(ColorDialogTest, TickingUseDefaultsPutsTenBack)
{
    frmColor& f = frmColor::Instance();
    f.chkUseDefaults->setChecked(false);
    Enter(f, 2, "200");
    // Ticking puts 10 back in all three boxes and disables them, so the typed 200 is lost.
    f.chkUseDefaults->setChecked(true);
    EXPECT_EQ(Boxes(f), "10,10,10");
    EXPECT_EQ(f.SampleColor(), 0x0A0A0A);
    for (QLineEdit* box : f.txtColor)
        EXPECT_FALSE(box->isEnabled());
}

TEST_F(ColorDialogTest, CancelAndSampleClickStoreNothingAndTheDialogKeepsItsState)
{
    frmColor& f = frmColor::Instance();
    f.chkUseDefaults->setChecked(false);
    Enter(f, 0, "40");
    // Cancel stores nothing, but the same instance keeps the typed 40. Clicking the sample then
    // hides the dialog and sets Color to 0x0A0A28 (40 is 0x28 in the low byte), still without
    // storing the key.
    f.cmdCancel_Click();
    EXPECT_EQ(Key("PrintBlackAs"), "");
    // Opened again in the same run: as it was left, not as the key holds it.
    EXPECT_EQ(&frmColor::Instance(), &f);
    EXPECT_EQ(Boxes(f), "40,10,10");
    f.show();
    f.picColorSample_Click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Color(), 0x0A0A28);
    EXPECT_EQ(Key("PrintBlackAs"), "");
}

} // namespace
