// Printing from the main window with no printer installed: File, Print opens
// the print dialog; a final print of the Good News cards or of a money sheet
// writes one Letter page as a PDF file in the games folder and says where.

#include "MainWindowFixture.h"
#include "RecordingPrinter.h"

#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/CommonDialog.h"
#include "platform/MsgBox.h"
#include "printing/frmPrntPrep.h"
#include "printing/frmQrimPrint.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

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

} // namespace
