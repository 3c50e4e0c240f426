// Every sheet of the four paper kits, printed from the sample game "Town.gam"
// through the print dialog, is the same page when it is printed again and
// when it follows the instruction sheet: no sheet takes a font, colour or
// line width that an earlier job left on the run's printer.

#include "MainWindowFixture.h"
#include "RecordingPrinter.h"

#include "foundation/basQRIM.h"
#include "mainwindow/GameFile.h"
#include "platform/App.h"
#include "printing/frmPrntPrep.h"
#include "printing/frmQrimPrint.h"

#include <QDir>
#include <QPushButton>

namespace {

using namespace testsupport;

struct Kit {
    const char* exe;
    const char* edition;
};
void PrintTo(const Kit& kit, std::ostream* os) { *os << kit.exe; }

// How an item is drawn: font, colour, line width and place.
QString Drawn(const PrintedItem& it)
{
    return QStringLiteral("%1 %2pt%3%4 colour %5 width %6 at (%7, %8)")
        .arg(it.fontName)
        .arg(it.fontSize)
        .arg(it.bold ? QStringLiteral(" bold") : QString(), it.italic ? QStringLiteral(" italic") : QString())
        .arg(it.color, 6, 16, QLatin1Char('0'))
        .arg(it.drawWidth)
        .arg(it.x)
        .arg(it.y);
}

// The first difference between two recordings of one sheet, "" when the
// pages are the same (the job number aside).
QString FirstDifference(const std::vector<PrintedItem>& a, const std::vector<PrintedItem>& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const PrintedItem& p = a[i];
        const PrintedItem& q = b[i];
        const bool same = p.kind == q.kind && p.page == q.page && p.orientation == q.orientation && p.x == q.x
                          && p.y == q.y && p.w == q.w && p.h == q.h && p.text == q.text && p.fontName == q.fontName
                          && p.fontSize == q.fontSize && p.bold == q.bold && p.italic == q.italic
                          && p.color == q.color && p.drawWidth == q.drawWidth && p.picture == q.picture
                          && p.rop == q.rop;
        if (!same)
            return QStringLiteral("item %1 (\"%2\"): %3, then %4%5")
                .arg(QString::number(i), p.text, Drawn(p), Drawn(q),
                     p.picture == q.picture ? QString() : QStringLiteral(", another picture"));
    }
    if (a.size() != b.size())
        return QStringLiteral("%1 items, then %2").arg(a.size()).arg(b.size());
    return {};
}

class PrintAgainTest : public MainWindowTest, public testing::WithParamInterface<Kit> {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        platform::SetExeName(QString::fromLatin1(GetParam().exe));
        // The sample game, its pictures, and what the sheets draw from the
        // program folder.
        QStringList files;
        for (const QString& f : QDir(QStringLiteral(VELMORA_DATA_DIR)).entryList({"*.bmp", "*.dat", "Town.gam"}, QDir::Files))
            if (f != QLatin1String("Rents.dat"))
                files << f;
        InstallProgramFiles(files);
        QueueWelcomeNotNow();
        StartProgram();
        ASSERT_EQ(basQRIM::GameVersion, QString::fromLatin1(GetParam().edition));
        ASSERT_TRUE(GameFile::OpenGame(ProgramFolder() + QStringLiteral("/Town.gam")));
        printer = &InstallRecordingPrinter(600);
        FixFreeBytes(1e12);
        boxes.allowUnexpected = true;   // pictures a sheet cannot find may be reported
        frmQrimPrint::ResetForTest();
    }
    void TearDown() override
    {
        frmQrimPrint::ResetForTest();
        frmPrntPrep::ResetForTest();
        MainWindowTest::TearDown();
    }
    // What print button Index puts on the page, answered "Print" at the
    // paper prompt.
    std::vector<PrintedItem> Print(int16_t Index)
    {
        modals.Queue([](QDialog& d) { static_cast<frmPrntPrep&>(d).cmd_Click(2); });
        const size_t from = printer->items.size();
        frmQrimPrint::Instance().cmdPrint_Click(Index);
        EXPECT_TRUE(modals.actions.empty());
        return {printer->items.begin() + static_cast<std::ptrdiff_t>(from), printer->items.end()};
    }

    RecordingPrinter* printer = nullptr;
};

TEST_P(PrintAgainTest, EverySheetIsTheSamePageAgainAndAfterTheInstructionSheet)
{
    const int16_t kInstructions = 11;
    frmQrimPrint& dlg = frmQrimPrint::Instance();
    int sheets = 0;
    for (int16_t i = 0; i < static_cast<int16_t>(dlg.cmdPrint.size()); ++i) {
        if (dlg.cmdPrint[static_cast<size_t>(i)]->isHidden())
            continue;
        const QString sheet = dlg.cmdPrint[static_cast<size_t>(i)]->text();
        SCOPED_TRACE(sheet.toStdString());
        const std::vector<PrintedItem> first = Print(i);
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(FirstDifference(first, Print(i)).toStdString(), "") << "printed again";
        Print(kInstructions);
        EXPECT_EQ(FirstDifference(first, Print(i)).toStdString(), "") << "after the instruction sheet";
        ++sheets;
    }
    EXPECT_GE(sheets, 11);
}

INSTANTIATE_TEST_SUITE_P(Kits, PrintAgainTest,
                         testing::Values(Kit{"velmora", "8"}, Kit{"Bordane2", "2"}, Kit{"Bordane2A", "2A"},
                                         Kit{"Bordane5", "5"}),
                         [](const testing::TestParamInfo<Kit>& info) { return std::string("Kit") + info.param.edition; });

} // namespace
