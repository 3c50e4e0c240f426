// The print dialog and driver: captions, visibility and paper prompts by
// edition, the part menu, the progress bar, Change Printer, and one print
// per click: paper prompt, orientation, free-space tests, the DONE mark, a
// failed end of job, an error in the middle of a sheet (which leaves none of
// the sheet's own pictures behind) and a click while a sheet prints.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "foundation/basQRIM.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/vbrt.h"
#include "printing/frmPrintTest.h"
#include "printing/frmPrntPrep.h"
#include "printing/frmQrimPrint.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using namespace printingtest;

// The paper prompt's buttons as cmd_Click indexes. As the tests below expect, kCancel prints
// nothing, kTest prints without marking the print button, and kPrint prints and adds "(DONE)" to
// the button's caption.
enum : int { kCancel = 0, kTest = 1, kPrint = 2 };

class PrintDialogTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        // A huge free-space figure lets every sheet pass its disk check; only
        // TooLittleFreeSpaceRefusesBeforeAnyPage lowers it.
        testsupport::FixFreeBytes(1e12);
        // Slot 1 supplies the document-name prefix ("Town - Good News Cards"), and slots 4 and 5
        // supply the news headings.
        basPosit::SpecialTexts[1].Text = QStringLiteral("Town");
        basPosit::SpecialTexts[4].Text = QStringLiteral("GOOD NEWS");
        basPosit::SpecialTexts[5].Text = QStringLiteral("BAD NEWS");
    }
    void TearDown() override
    {
        // Both dialogs are singletons, so they are reset here; otherwise the next test's Dialog
        // would get back this test's dialog and its edition.
        frmQrimPrint::ResetForTest();
        frmPrntPrep::ResetForTest();
        PrintingTest::TearDown();
    }
    frmQrimPrint& Dialog(const char* edition)
    {
        // GameVersion is set before Instance because the dialog takes its captions and visibility
        // from the edition. Tests that change edition call ResetForTest first so that the dialog
        // is rebuilt.
        basQRIM::GameVersion = QString::fromLatin1(edition);
        return frmQrimPrint::Instance();
    }
    // The paper prompt's next answer: the button clicked.
    void Prompt(int button)
    {
        // This must be queued before the click, because cmdPrint_Click shows the paper prompt
        // modally and takes the next queued action. The cast holds only because the next modal is
        // that prompt.
        modals.Queue([this, button](QDialog& d) {
            prompts << static_cast<frmPrntPrep&>(d).lblMain->text();
            static_cast<frmPrntPrep&>(d).cmd_Click(button);
        });
    }
    // A click on print button Index answered at the prompt by button.
    void Click(frmQrimPrint& dlg, int16_t Index, int button)
    {
        Prompt(button);
        dlg.cmdPrint_Click(Index);
    }
    // These are the state after any print, whether it finished, was refused or failed. A Progress
    // of -1 means the bar is hidden, as ProgressShowsAndHidesTheBar shows.
    void ExpectIdle(frmQrimPrint& dlg)
    {
        EXPECT_FALSE(dlg.Busy());
        EXPECT_EQ(platform::ScreenMousePointer(), platform::vbDefault);
        EXPECT_EQ(dlg.Progress(), -1);
        EXPECT_TRUE(dlg.cmdPrint[5]->isEnabled());
        EXPECT_TRUE(dlg.cmdCancel->isEnabled());
    }
    // The label text of each paper prompt answered, in the order shown.
    QStringList prompts;
};

TEST_F(PrintDialogTest, CaptionsButtonsAndPaperPromptsFollowTheEdition)
{
    struct Case {
        const char* edition;
        const char* print0;
        const char* print3;
        bool deeds;   // sheets 1 and 2 shown, else the label sheet
        const char* prompt7;
        const char* prompt12;
    };
    // Every paper prompt ends with this text. An empty prompt12 means sheet 12 is unused in that
    // edition, and its prompt then reads "Not used for this version.".
    const QString begin = QStringLiteral("and click 'Print' to begin printing.");
    const Case cases[] = {
        {"8", "Box Top && Token Stickers", "East, North && Title Board Stickers", true,
         "Please load white paper into the printer ", "Please load white card stock into the printer "},
        {"5", "Green  Box && Board Labels #1", "Game  Box Red Sheet", true, "Please load white paper into the printer ",
         "Please load white card stock into the printer "},
        {"Q", "Green  Box && Board Labels #1", "Game  Box Red Sheet", true, "Please load white paper into the printer ",
         "Please load white card stock into the printer "},
        {"2A", "Green  Box && Board Labels #1", "Game  Box Red Sheet", false, "Please load pink paper into the printer ",
         ""},
    };
    for (const Case& c : cases) {
        // Each edition needs a new dialog, because Instance would otherwise keep the previous
        // case's captions.
        frmQrimPrint::ResetForTest();
        frmQrimPrint& dlg = Dialog(c.edition);
        EXPECT_EQ(dlg.cmdPrint[0]->text(), QString::fromLatin1(c.print0)) << c.edition;
        EXPECT_EQ(dlg.cmdPrint[3]->text(), QString::fromLatin1(c.print3)) << c.edition;
        // Deed editions show buttons 12 and 13 and hide the label sheet button 4. Edition 2A does
        // the reverse.
        EXPECT_EQ(!dlg.cmdPrint[12]->isHidden(), c.deeds) << c.edition;
        EXPECT_EQ(!dlg.cmdPrint[13]->isHidden(), c.deeds) << c.edition;
        EXPECT_EQ(!dlg.cmdPrint[4]->isHidden(), !c.deeds) << c.edition;
        // Button 2 is hidden in every edition, and its prompt is only a placeholder.
        EXPECT_TRUE(dlg.cmdPrint[2]->isHidden());
        EXPECT_EQ(dlg.lbl[2]->text(), c.deeds ? QStringLiteral("Select the sheet of cards you would like to print:")
                                              : QStringLiteral("Click to Print Deed Card Label Sheet."));
        EXPECT_EQ(dlg.PaperPrompt()[7], QString::fromLatin1(c.prompt7) + begin) << c.edition;
        EXPECT_EQ(dlg.PaperPrompt()[12],
                  *c.prompt12 ? QString::fromLatin1(c.prompt12) + begin : QStringLiteral("Not used for this version."));
        EXPECT_EQ(dlg.PaperPrompt()[2], QStringLiteral("Obsolete"));
        // The sheet-count combo is hidden yet filled: five entries, with "1" selected.
        EXPECT_TRUE(dlg.cboNumberOfSheets->isHidden());
        EXPECT_EQ(dlg.cboNumberOfSheets->count(), 5);
        EXPECT_EQ(dlg.cboNumberOfSheets->currentText(), QStringLiteral("1"));
    }
    // Only 2A shows button 4, and its prompt asks for label stock rather than paper.
    EXPECT_EQ(Dialog("2A").PaperPrompt()[4], QStringLiteral("Please position a sheet of white label stock in the printer ") + begin);
}

TEST_F(PrintDialogTest, OpeningShowsThePartMenuAndDoneHidesTheDialog)
{
    frmQrimPrint& dlg = Dialog("8");
    // Navigating to part 3 before showing the dialog does not carry over: the shown dialog opens
    // on frame 0, the part menu.
    dlg.cmdNav_Click(3);
    modals.Queue([&](QDialog& d) {
        // The queued action runs once the dialog is shown modally, so the frames can be checked
        // only from inside it.
        ASSERT_EQ(&d, &dlg);
        EXPECT_FALSE(dlg.fraPrint[0]->isHidden());
        for (size_t i = 1; i < 6; ++i)
            EXPECT_TRUE(dlg.fraPrint[i]->isHidden()) << i;
        dlg.cmdNav_Click(4);
        EXPECT_FALSE(dlg.fraPrint[4]->isHidden());
        EXPECT_TRUE(dlg.fraPrint[0]->isHidden());
        dlg.cmdCancel_Click();
    });
    bool printed = true;
    EXPECT_TRUE(frmPrintTest::Instance().ShowForm(printed));
    // The action was used up, and cancelling from the part menu started no job.
    EXPECT_TRUE(modals.actions.empty());
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(PrintDialogTest, ProgressShowsAndHidesTheBar)
{
    frmQrimPrint& dlg = Dialog("8");
    // A new dialog starts at 0 with its bar hidden. Showing the bar takes a change of value, so
    // LetProgress(0) does nothing here.
    EXPECT_EQ(dlg.Progress(), 0);
    EXPECT_TRUE(dlg.fraProgress->isHidden());
    dlg.LetProgress(0);   // the value it has: nothing happens
    EXPECT_TRUE(dlg.fraProgress->isHidden());
    dlg.LetProgress(500);
    EXPECT_FALSE(dlg.fraProgress->isHidden());
    // Progress is in thousandths of the bar. For example, 500 / 1000 of the back shape's width
    // gives half of that width.
    EXPECT_EQ(dlg.shpProgressFore->width(), dlg.shpProgressBack->width() / 2);
    dlg.LetProgress(-1);
    EXPECT_TRUE(dlg.fraProgress->isHidden());
    // After -1 hides the bar, 0 is a change again, so the bar reappears at its smallest width.
    dlg.LetProgress(0);
    EXPECT_FALSE(dlg.fraProgress->isHidden());
    EXPECT_EQ(dlg.shpProgressFore->width(), 1);   // 15 twips
}

TEST_F(PrintDialogTest, CancelAtThePaperPromptPrintsNothingButCountsAsStartedPrinting)
{
    frmQrimPrint& dlg = Dialog("8");
    // A false entry answers the printer dialog with a cancel. It is used up without a message, and
    // no printing is recorded.
    dialogs.printers.push_back(false);
    dlg.cmdChangePrinter_Click();   // a cancelled printer dialog is silent
    EXPECT_TRUE(dialogs.printers.empty());
    EXPECT_FALSE(dlg.PrintedSomething());

    // Cancelling at the paper prompt starts no job and leaves the caption unmarked. It still sets
    // PrintedSomething, so Change Printer refuses afterwards.
    Click(dlg, 5, kCancel);
    EXPECT_EQ(prompts, QStringList{"Please position a sheet of colored card stock in the printer and click 'Print' to "
                                   "begin printing."});
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_EQ(dlg.cmdPrint[5]->text(), QStringLiteral("Good News Cards"));
    EXPECT_TRUE(dlg.PrintedSomething());
    ExpectIdle(dlg);

    boxes.Queue(platform::vbOK);
    dlg.cmdChangePrinter_Click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt,
              QStringLiteral("Sorry, but you can't change printers once you have started the printing process.\r\n"
                             "Please stop and restart the program before changing printers."));
    EXPECT_EQ(boxes.shown[0].style, platform::vbInformation);
}

TEST_F(PrintDialogTest, AFinalPrintMarksItsButtonOnceAndATestSheetLeavesItUnmarked)
{
    frmQrimPrint& dlg = Dialog("5");
    // A second final print of the same sheet does not add a second "(DONE)". The test print of
    // sheet 6 still makes a full job.
    Click(dlg, 5, kPrint);
    Click(dlg, 5, kPrint);
    Click(dlg, 6, kTest);
    EXPECT_EQ(dlg.cmdPrint[5]->text(), QStringLiteral("Good News Cards (DONE)"));
    EXPECT_EQ(dlg.cmdPrint[6]->text(), QStringLiteral("Bad News Cards"));
    ASSERT_EQ(printer->jobs.size(), 3u);
    for (const auto& job : printer->jobs) {
        EXPECT_TRUE(job.ended);
        EXPECT_EQ(job.orientation, 1);
        EXPECT_EQ(job.pages, 1);
    }
    EXPECT_EQ(printer->jobs[0].docName, QStringLiteral("Town - Good News Cards"));
    EXPECT_EQ(printer->jobs[2].docName, QStringLiteral("Town - Bad News Cards"));
    // Each news sheet paints 12 heading pictures, so three jobs give 3 x 12 = 36.
    EXPECT_EQ(printer->Items(Kind::Picture).size(), 36u);
    ExpectIdle(dlg);
}

TEST_F(PrintDialogTest, OrientationByEditionAndButton)
{
    struct Case {
        const char* edition;
        int16_t index;
        int16_t orientation;
    };
    // Orientation 2 is expected for edition 8 buttons 0 and 3 and for edition 5 button 3. Every
    // other listed case expects 1. kTest keeps the DONE marks out of the way.
    for (const Case& c : {Case{"8", 0, 2}, Case{"8", 3, 2}, Case{"8", 12, 1}, Case{"8", 5, 1}, Case{"5", 3, 2},
                          Case{"5", 1, 1}, Case{"2A", 0, 1}}) {
        frmQrimPrint::ResetForTest();
        frmQrimPrint& dlg = Dialog(c.edition);
        Click(dlg, c.index, kTest);
        EXPECT_EQ(printer->Orientation(), c.orientation) << c.edition << " " << c.index;
    }
}

TEST_F(PrintDialogTest, TooLittleFreeSpaceRefusesBeforeAnyPage)
{
    struct Case {
        double free;
        int16_t index;
        const char* shown;   // "" when the sheet prints
    };
    // Button 5 needs 10,000,000 bytes and button 7 needs 40,000,000, so one byte below each is
    // refused. The megabytes shown match whole units of 1,048,576 bytes: 39,999,999 / 1,048,576 is
    // about 38.1, which shows as 38.
    const Case cases[] = {
        {9999999, 5, "You have only 9 megabytes of free disk space on the drive of '%1'.\r\nYou must have at least 10 MB "
                     "free disk space to print Velmora.\r\nPlease free up some disk space and try again."},
        {10000000, 5, ""},
        {39999999, 7, "You have only 38 megabytes of free disk space on the drive of '%1'.\r\nYou must have at least 40 "
                      "MB free disk space to print Velmora.\r\nPlease free up some disk space and try again."},
        {40000000, 7, ""},
    };
    boxes.allowUnexpected = true;   // the note frame picture is not in this program folder
    frmQrimPrint& dlg = Dialog("8");
    for (const Case& c : cases) {
        // Each case starts from its own free space, an empty job list and an empty message list,
        // so the counts below belong to that case alone.
        testsupport::FixFreeBytes(c.free);
        printer->jobs.clear();
        boxes.shown.clear();
        Click(dlg, c.index, kPrint);
        if (*c.shown) {
            EXPECT_TRUE(printer->jobs.empty()) << c.free;
            ASSERT_FALSE(boxes.shown.empty());
            EXPECT_EQ(boxes.shown.back().prompt, QString::fromLatin1(c.shown).arg(GamesFolder())) << c.free;
            EXPECT_EQ(boxes.shown.back().style, platform::vbOKOnly);
            // A refused sheet is not marked, so the same button can be tried again in the next
            // case.
            EXPECT_FALSE(dlg.cmdPrint[static_cast<size_t>(c.index)]->text().endsWith(QStringLiteral("(DONE)")));
        } else {
            EXPECT_EQ(printer->jobs.size(), 1u) << c.free;
        }
        ExpectIdle(dlg);
    }
}

TEST_F(PrintDialogTest, AJobThePrinterRefusesIsReportedAndNotMarked)
{
    frmQrimPrint& dlg = Dialog("8");
    // The recorded printer reports failure when the document ends, after the whole sheet has been
    // drawn.
    printer->endDocAnswer = false;
    boxes.Queue(platform::vbOK);
    Click(dlg, 5, kPrint);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt,
              QStringLiteral("Your printer has reported a problem. Please close this game and make sure that your "
                             "computer has 50 to 100 MB of free disk space to use as a print buffer. Then try printing "
                             "again. "));
    EXPECT_EQ(dlg.cmdPrint[5]->text(), QStringLiteral("Good News Cards"));
    ExpectIdle(dlg);
}

TEST_F(PrintDialogTest, AnErrorInASheetEndsTheJobAndPrintingWorksAgain)
{
    frmQrimPrint& dlg = Dialog("8");
    // onItem runs as each item is recorded. Raising at the 40th item throws disk-full from inside
    // the sheet's drawing.
    printer->onItem = [&](const PrintedItem&) {
        if (printer->items.size() == 40)
            vb::Raise(vb::ErrDiskFull);
    };
    boxes.Queue(platform::vbOK);   // the error dialog: go on
    Click(dlg, 6, kPrint);
    ASSERT_EQ(printer->jobs.size(), 1u);
    // The failed job is killed rather than ended, and the error is logged under the click
    // handler's name.
    EXPECT_TRUE(printer->jobs[0].killed);
    EXPECT_FALSE(printer->jobs[0].ended);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(ReadLog().contains(QStringLiteral("frmQrimPrint!cmdPrint_Click")));
    EXPECT_EQ(dlg.cmdPrint[6]->text(), QStringLiteral("Bad News Cards"));
    ExpectIdle(dlg);

    // With the hook removed, the same button prints and gets its DONE mark, so the error left no
    // busy state or disabled button behind.
    printer->onItem = nullptr;
    Click(dlg, 6, kPrint);
    ASSERT_EQ(printer->jobs.size(), 2u);
    EXPECT_TRUE(printer->jobs[1].ended);
    EXPECT_EQ(dlg.cmdPrint[6]->text(), QStringLiteral("Bad News Cards (DONE)"));
}

// A sheet that stops with an error once it has made its own pictures
// deletes them as it would have when finished.
TEST_F(PrintDialogTest, AnErrorInASheetLeavesNoneOfThePicturesItMadeForItself)
{
    struct Case {
        const char* edition;
        int16_t index;
        QStringList pictures;
    };
    // These are the temporary pictures each sheet writes in the games folder. They differ by
    // edition and button.
    const Case cases[] = {
        {"8", 0, {"BmpTitle.temp", "BmpSubtitle.temp", "BmpSubtitleRed.temp", "BmpSubtitleML.temp"}},
        {"8", 3, {"BmpTitle.temp", "BmpSubtitle.temp"}},
        {"8", 5, {"TempNewsBMP0.temp"}},
        {"8", 6, {"TempNewsBMP1.temp"}},
        {"8", 12, {"Side0Image.bmp", "Side1Image.bmp"}},
        {"8", 13, {"Side2Image.bmp", "Side3Image.bmp"}},
        {"5", 0, {"TempBMP1.temp", "TempBMP2.temp", "TempBMP3.temp", "TempBMP3ML.temp"}},
        {"5", 3, {"RedSingle.bmp", "RedMulti.bmp"}},
        {"2A", 0, {"TempBMP1.temp", "TempBMP2.temp", "TempBMP3.temp"}},
        {"2A", 3, {"TempBMP2.temp"}},
    };
    // The board sheets take their title lines from slots 1 to 3.
    SetSlot(1, {QStringLiteral("Town")});
    SetSlot(2, {QStringLiteral("The Game")});
    SetSlot(3, {QStringLiteral("of Streets")});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.edition << ", button " << c.index);
        frmQrimPrint::ResetForTest();
        frmQrimPrint& dlg = Dialog(c.edition);
        auto allMade = [&] {
            for (const QString& name : c.pictures)
                if (!QFile::exists(Games(name)))
                    return false;
            return true;
        };
        bool failed = false;
        // The hook raises at the first item recorded after all of the case's pictures exist, so
        // the error falls after they are made. The failed flag keeps items drawn later from
        // raising again.
        printer->onItem = [&](const PrintedItem&) {
            if (!failed && allMade()) {
                failed = true;
                vb::Raise(vb::ErrDiskFull);
            }
        };
        boxes.shown.clear();
        boxes.Queue(platform::vbOK);   // the error dialog: go on
        Click(dlg, c.index, kPrint);
        // The hook is cleared before the checks, so the next case starts without it.
        printer->onItem = nullptr;
        ASSERT_TRUE(failed);
        ASSERT_FALSE(printer->jobs.empty());
        EXPECT_TRUE(printer->jobs.back().killed);
        EXPECT_EQ(boxes.shown.size(), 1u);
        for (const QString& name : c.pictures)
            EXPECT_FALSE(QFile::exists(Games(name))) << name.toStdString();
        ExpectIdle(dlg);
    }
}

TEST_F(PrintDialogTest, WhileASheetPrintsOtherClicksDoneAndClosingDoNothing)
{
    frmQrimPrint& dlg = Dialog("8");
    dlg.show();
    bool checked = false;
    // The checks run once, at the first recorded item, which is while the sheet is still printing.
    printer->onItem = [&](const PrintedItem&) {
        if (checked)
            return;
        checked = true;
        EXPECT_TRUE(dlg.Busy());
        EXPECT_EQ(platform::ScreenMousePointer(), platform::vbHourglass);
        EXPECT_FALSE(dlg.cmdPrint[6]->isEnabled());
        EXPECT_FALSE(dlg.cmdCancel->isEnabled());
        // None of these calls may act during a print. A second prompt would find no queued answer,
        // and a second job would make the job count 2.
        dlg.cmdPrint_Click(6);   // no prompt, no second job
        dlg.cmdCancel_Click();
        dlg.reject();            // Escape or the close box
        EXPECT_TRUE(dlg.isVisible());
    };
    Click(dlg, 5, kPrint);
    EXPECT_TRUE(checked);
    EXPECT_EQ(printer->jobs.size(), 1u);
    // The one queued answer was used by the first click, so no second paper prompt was shown.
    EXPECT_TRUE(modals.actions.empty());
    ExpectIdle(dlg);
    // Once the print is idle, closing works again.
    dlg.reject();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(PrintDialogTest, AnUnknownEditionRefusesItsBoardSheetsWithoutMarkingThem)
{
    // Edition "Q" has the captions of edition 5, but its board sheet is refused with a message and
    // no job.
    frmQrimPrint& dlg = Dialog("Q");
    boxes.Queue(platform::vbOK);
    Click(dlg, 0, kPrint);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("This program only prints if the EXE name is set to 'Bordane2.exe' "
                                                    "or 'Bordane2a.exe' or 'Bordane4.exe'"));
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_FALSE(dlg.cmdPrint[0]->text().endsWith(QStringLiteral("(DONE)")));
    ExpectIdle(dlg);
}

TEST_F(PrintDialogTest, AnInstructionSheetWithoutItsFileOrFromAnEmptyFileIsReportedPrintsNoJobAndIsNotMarked)
{
    frmQrimPrint& dlg = Dialog("8");
    // Button 11 reads GamePlay.dat from the program folder. The cases must run in this order,
    // because the second case creates the file that the first expects to be absent.
    struct FileCase {
        const char* name;
        bool exists;
        const char* message;
    };
    const FileCase cases[] = {
        {"no file", false, "Unable to open the file named '"},
        {"an empty file", true, "Nothing was printed from the file named '"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exists)
            WriteFile(ProgramFolder() + QStringLiteral("/GamePlay.dat"), QByteArray());
        boxes.shown.clear();
        boxes.Queue(platform::vbOK);
        Click(dlg, 11, kPrint);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].prompt.startsWith(QString::fromUtf8(c.message)));
        EXPECT_TRUE(printer->jobs.empty());
        // A sheet that printed nothing keeps its plain caption, with no "(DONE)".
        EXPECT_EQ(dlg.cmdPrint[11]->text(), QStringLiteral("Game Play Instruction Sheet"));
        ExpectIdle(dlg);
    }
}

} // namespace
