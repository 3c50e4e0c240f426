// Printing from the main window with no printer installed: File, Print opens
// the print dialog; a final print of the Good News cards or of a money sheet
// writes one Letter page as a PDF file in the games folder and says where. A
// print that fails, is cancelled or stops with an error leaves no PDF under
// the sheet's name and none of the sheet's own pictures; a folder that cannot
// be written is reported with the file and the system's reason; start-up
// removes what a print cut short by the end of the program left behind.

#include "MainWindowFixture.h"
#include "RecordingPrinter.h"

#include "board/basPosit.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/CommonDialog.h"
#include "platform/MsgBox.h"
#include "platform/SafeFile.h"
#include "platform/Surface.h"
#include "printing/frmPrntPrep.h"
#include "printing/frmQrimPrint.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace testsupport;

class PrintFromMainWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        InstallProgramFiles({"Default.dat", "BLNK100.bmp", "BLNK500.bmp", "BLNK1000.bmp", "BLNK5000.bmp",
                             "$$$ellipse.dat"});
        QueueWelcomeNotNow();
        StartProgram();
        GameFile::SomethingChanged = false;
        platform::SystemPrinter().setOutputFormat(QPrinter::PdfFormat);
        FixFreeBytes(1e12);
    }
    void TearDown() override
    {
        frmQrimPrint::ResetForTest();
        frmPrntPrep::ResetForTest();
        MainWindowTest::TearDown();
    }
    // File, Print; in the dialog the part, then the sheet, printed finally.
    QByteArray PrintFromMenu(int part, int16_t index)
    {
        const QStringList before = QDir(GamesFolder()).entryList({"*.pdf"});
        modals.Queue([&](QDialog& d) {
            auto& dlg = static_cast<frmQrimPrint&>(d);
            dlg.cmdNav_Click(part);
            modals.Queue([](QDialog& p) { static_cast<frmPrntPrep&>(p).cmd_Click(2); });
            boxes.Queue(platform::vbOK);
            dlg.cmdPrint_Click(index);
            dlg.cmdCancel_Click();
        });
        window->mnuFile_Click(7);
        EXPECT_TRUE(modals.actions.empty());
        EXPECT_TRUE(window->m_bPrintingStarted);
        QStringList made = QDir(GamesFolder()).entryList({"*.pdf"});
        for (const QString& f : before)
            made.removeAll(f);
        EXPECT_EQ(made.size(), 1);
        if (made.size() != 1)
            return {};
        const QString path = GamesFolder() + QLatin1Char('/') + made.front();
        EXPECT_FALSE(boxes.shown.empty());
        if (!boxes.shown.empty()) {
            EXPECT_TRUE(boxes.shown.back().prompt.endsWith(path)) << boxes.shown.back().prompt.toStdString();
        }
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // File, Print; the sheet in the part, answered at the paper prompt with
    // paperButton (0 Cancel, 2 Print); boxes shown meanwhile are answered OK.
    void ClickFromMenu(int part, int16_t index, int paperButton)
    {
        modals.Queue([=, this](QDialog& d) {
            auto& dlg = static_cast<frmQrimPrint&>(d);
            dlg.cmdNav_Click(part);
            modals.Queue([paperButton](QDialog& p) { static_cast<frmPrntPrep&>(p).cmd_Click(paperButton); });
            dlg.cmdPrint_Click(index);
            dlg.cmdCancel_Click();
        });
        window->mnuFile_Click(7);
        EXPECT_TRUE(modals.actions.empty());
    }
    QStringList Pdfs() const { return QDir(GamesFolder()).entryList({"*.pdf", "*.pdf.*"}, QDir::Files | QDir::Hidden); }
    static int Pages(const QByteArray& pdf) { return static_cast<int>(pdf.count("/Type /Page") - pdf.count("/Type /Pages")); }
};

TEST_F(PrintFromMainWindowTest, GoodNewsCardsAndAMoneySheetBecomeOneLetterPageEach)
{
    const QByteArray news = PrintFromMenu(3, 5);
    EXPECT_EQ(Pages(news), 1);
    EXPECT_TRUE(news.contains("/MediaBox [0 0 612.000000 792.000000]"));
    EXPECT_EQ(news.count("/DCTDecode"), 0);

    boxes.allowUnexpected = true;   // the portrait placeholder may be reported missing
    const QByteArray money = PrintFromMenu(4, 7);
    EXPECT_EQ(Pages(money), 1);
    EXPECT_TRUE(money.contains("/MediaBox [0 0 612.000000 792.000000]"));
    // The note picture, painted ten times, is stored once and without loss.
    EXPECT_EQ(money.count("/Subtype /Image"), 1);
    EXPECT_EQ(money.count("/DCTDecode"), 0);
}

// A game whose name makes the sheet's file name longer than a file name may
// be still gets its sheet: the game's part of the name is cut short, and the
// message names the file as it was written.
TEST_F(PrintFromMainWindowTest, ASheetOfAGameWithAVeryLongNameIsWrittenAndTheMessageNamesItsFile)
{
    basPosit::SetSpecialText(1, QString(150, QChar(0x00D6)));   // 300 bytes
    const QByteArray news = PrintFromMenu(3, 5);   // checks that the message names the file made
    EXPECT_EQ(Pages(news), 1);
    const QString name = QString(116, QChar(0x00D6)) + QStringLiteral(" - Good News Cards.pdf");   // 254 bytes
    EXPECT_EQ(Pdfs(), QStringList{name});
}

// A deed sheet that is cancelled, stops with an error in its middle, or
// whose file cannot be put in place leaves no PDF and none of the pictures
// it made for itself.
TEST_F(PrintFromMainWindowTest, APrintThatDoesNotEndWellLeavesNoFileOfItsSheet)
{
    InstallProgramFiles({"deco_ul.dat", "deco_ur.dat", "deco_ll.dat", "deco_lr.dat", "uparrow.bmp", "downarrow.bmp",
                         "leftarrow.bmp", "rightarrow.bmp"});
    struct Case {
        const char* what;
        int paperButton;
        platform::FileStep failing;   // Remove: none
        const char* failingFile;      // the end of the failing path
        const char* shown;            // the start of the message shown, "" none
    };
    const Case cases[] = {
        {"cancelled at the paper prompt", 0, platform::FileStep::Remove, "", ""},
        {"an error in its middle", 2, platform::FileStep::Open, "/Rent5Image.bmp",
         "The following error has occurred in your application: "},
        {"its file cannot take its name", 2, platform::FileStep::Rename, "Property Deed Sheet #1.pdf",
         "Your printer has reported a problem. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        platform::SetFileFaultHook([&](platform::FileStep step, const QString& path) {
            return step == c.failing && path.endsWith(QLatin1String(c.failingFile));
        });
        if (*c.shown)
            boxes.Queue(platform::vbOK);
        ClickFromMenu(2, 12, c.paperButton);
        platform::SetFileFaultHook(nullptr);
        EXPECT_TRUE(Pdfs().isEmpty()) << Pdfs().join(", ").toStdString();
        for (const char* picture : {"Side0Image.bmp", "Side1Image.bmp", "Rent2Image.bmp", "Rent5Image.bmp"})
            EXPECT_FALSE(QFile::exists(GamesFolder() + QLatin1Char('/') + QLatin1String(picture))) << picture;
        if (*c.shown) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].prompt.startsWith(QLatin1String(c.shown))) << boxes.shown[0].prompt.toStdString();
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
    }
    // Printing works again and the sheet takes its own name.
    boxes.Queue(platform::vbOK);
    ClickFromMenu(2, 12, 2);
    EXPECT_EQ(Pdfs().size(), 1);
    EXPECT_TRUE(Pdfs().value(0).endsWith(QStringLiteral(" - Property Deed Sheet #1.pdf")));
}

// With the games folder read-only or out of file slots, each kind of sheet
// names the file it could not write and the system's reason below the
// message's own first line.
TEST_F(PrintFromMainWindowTest, AFolderThatCannotBeWrittenIsReportedWithTheFileAndTheReason)
{
    InstallProgramFiles({"GamePlay.dat"});
    const QString games = GamesFolder() + QLatin1Char('/');
    struct Sheet {
        int part;
        int16_t index;
        QString firstLine;
        QString file;   // the file named: a picture of the sheet, or its PDF
    };
    const QString errorLine = QStringLiteral("Path/File access error");
    const Sheet sheets[] = {
        {1, 0, errorLine, games + QStringLiteral("BmpTitle.temp")},
        {2, 12, errorLine, games + QStringLiteral("Side0Image.bmp")},
        {3, 5, errorLine, games + QStringLiteral("TempNewsBMP0.temp")},
        {5, 11,
         QStringLiteral("Your printer has reported a problem. Please close this game and make sure that your computer "
                        "has 50 to 100 MB of free disk space to use as a print buffer. Then try printing again. "),
         QString()},
    };
    struct Folder {
        const char* what;
        int err;
        const char* reason;
    };
    const Folder folders[] = {{"read-only", EACCES, "Permission denied"},
                              {"out of file slots", ENOSPC, "No space left on device"}};
    for (const Folder& f : folders)
        for (const Sheet& sh : sheets) {
            SCOPED_TRACE(testing::Message() << f.what << ", sheet " << sh.index);
            boxes.shown.clear();
            boxes.allowUnexpected = true;   // pictures that could not be made may be reported too
            boxes.Queue(platform::vbOK);
            platform::SetFileFaultHook([&](platform::FileStep step, const QString& path) {
                if (step != platform::FileStep::Open || !path.startsWith(games))
                    return false;
                errno = f.err;
                return true;
            });
            ClickFromMenu(sh.part, sh.index, 2);
            platform::SetFileFaultHook(nullptr);
            ASSERT_FALSE(boxes.shown.empty());
            const QString& shown = boxes.shown[0].prompt;
            const QString file = sh.file.isEmpty() ? platform::Printer().OutputFile() : sh.file;
            const QString named = QStringLiteral("The file '") + file + QStringLiteral("' could not be written: ")
                                  + QLatin1String(f.reason);
            EXPECT_TRUE(shown.contains(sh.firstLine + QStringLiteral("\r\n") + (sh.file.isEmpty() ? QStringLiteral("\r\n") : QString()) + named))
                << shown.toStdString();
            EXPECT_TRUE(Pdfs().isEmpty());
        }
}

// A print cut short by the end of the program leaves its file under the
// program's temporary name only; the next start removes it, and leaves the
// file of a print that is still going on.
TEST_F(PrintFromMainWindowTest, StartUpRemovesTheFilesOfPrintsCutShortAndKeepsThoseGoingOn)
{
    platform::PrinterSurface& printer = platform::Printer();
    printer.PrepareJob(QStringLiteral("Town - Good News Cards"), GamesFolder());
    printer.LetScaleMode(platform::vbPixels);
    printer.Line(0, 0, 600, 600);
    const QString going = printer.Device().outputFileName();   // the file the job is written to
    ASSERT_TRUE(QFile::exists(going));
    EXPECT_FALSE(QFile::exists(printer.OutputFile()));

    // The same file as a run that has ended would have left it.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    QString cut = going;
    cut.replace(QStringLiteral("~velmora-%1-").arg(::getpid()), QStringLiteral("~velmora-%1-").arg(ended));
    ASSERT_NE(cut, going);
    ASSERT_TRUE(QFile::copy(going, cut));

    GameFile::RemoveStaleWriteFiles();
    EXPECT_FALSE(QFile::exists(cut));
    EXPECT_TRUE(QFile::exists(going));
    EXPECT_TRUE(printer.EndDoc());
    EXPECT_EQ(Pdfs(), QStringList{QStringLiteral("Town - Good News Cards.pdf")});
}

} // namespace
