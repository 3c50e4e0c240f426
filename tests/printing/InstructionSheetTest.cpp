// The instruction sheet on a 600-dpi recording printer: the game-play lines
// as one table (regions, fonts, sizes, alignments, styles, tags, wrapping
// and cutting inside the column, bad lines), the file's choice and its open
// and read failures, a failing line passed over, and the shipped file.

#include "PrintingFixture.h"

#include "board/basPosit.h"
#include "platform/MsgBox.h"
#include "printing/GamePlay.h"
#include "printing/SheetLayouts.h"
#include "printing/clsRenderDestination.h"

#include <QBuffer>
#include <QFile>

namespace {

using namespace printingtest;

const QString kBadLine = QStringLiteral("An error occurred processing one of the lines in the GamePlay.dat file.");

class InstructionSheetTest : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        basPosit::SpecialTexts[0].Text = QStringLiteral("QUELT");
        basPosit::SpecialTexts[1].Text = QStringLiteral("Pine\r\nHollow");
        basPosit::Spaces(3).LetTextAll(QStringLiteral("NEWS!\r\nUp"));
        basPosit::Spaces(17).LetTextAll(QStringLiteral("NEWS!\r\nDown"));
        const char* corners[] = {"GO\r\n<START>", "JAIL", "PARK", "FATE!"};
        for (int16_t c = 0; c < 4; ++c)
            basPosit::Corners(c).LetTextAll(0, QString::fromLatin1(corners[c]));
    }
    // Prints a game-play text through a renderer bound to the printer.
    void PrintText(const QString& text)
    {
        clsRenderDestination dest;
        dest.Init(*printer, 1.0);
        dest.PrintGamePlayText(text.toUtf8(), &progress);
    }
    // The point size of a line h pixels high, as the renderer calibrates it.
    float Points(int32_t h)
    {
        platform::Surface& p = *printer;
        p.LetFontName(QStringLiteral("Arial"));
        p.LetFontSize(150);
        const double factor = 150 / (p.TextHeight(QStringLiteral("Test")) * 0.625);
        return static_cast<float>(h * 0.625 * factor);
    }
    float Width(const PrintedItem& like, const QString& text)
    {
        platform::Surface& p = *printer;
        p.LetFontName(like.fontName);
        p.LetFontSize(like.fontSize);
        p.LetFontBold(like.bold);
        p.LetFontItalic(like.italic);
        return p.TextWidth(text);
    }
};

struct LineCase {
    const char* text;       // the file's lines (LF separated)
    QStringList printed;    // every line printed, in order
    double left, top, width;   // the region of the last line (inches)
    const char* font;       // of the last line printed
    int32_t points;         // its size as the file gives it
    char align;
    bool bold, italic;
    bool bad;               // the bad-line message is shown (once)
    double firstTop = -1;   // where the first line prints, when not at the region's top
};

TEST_F(InstructionSheetTest, GamePlayLinesPrintInTheirRegionFontSizeAlignmentAndStyle)
{
    const QString sentence = QStringLiteral(
        "Roll both dice and move your token that many spaces clockwise around the board, then do what the "
        "space says.");
    const QString word(90, QLatin1Char('W'));
    const std::vector<LineCase> cases = {
        {"<Head>\nArial,18,C,B:<VELMORA> Rules", {"Pine Hollow QUELT Rules"}, 1.0, 0.75, 6.0, "Times New Roman", 18,
         'C', true, false, false},
        {"<Col1>\ntimes,10,L,R:x", {"x"}, 1.0, 1.375, 2.75, "Arial", 10, 'L', false, false, false},
        {"<Col2>\nARIAL,10,R,I:x", {"x"}, 4.25, 1.375, 2.75, "Times New Roman", 10, 'R', false, true, false},
        {"<Col1>\nCourier New , 10.9 , C , BI : a, b: c", {"a, b: c"}, 1.0, 1.375, 2.75, "Courier New", 10, 'C', true,
         true, false},
        // Without a style the previous one stays.
        {"<Col1>\nArial,12,L,BI:a\nArial,12,R,b", {"a", "b"}, 1.0, 1.375, 2.75, "Times New Roman", 12, 'R', true,
         true, false},
        // An empty text moves down one line of its size.
        {"<Col1>\nArial,10,L,R:\n\n   \nArial,10,L,R:x", {"x"}, 1.0, 1.375, 2.75, "Times New Roman", 10, 'L', false,
         false, false, 1.375 + 83 / 600.0},
        {"<Col1>\nArial,6,L,R:<GOOD NEWS>|<BAD NEWS>|<START>|<DETENTION>|<REST STOP>|<FATE>|<start>",
         {"NEWS! Up|NEWS! Down|GO <START>|JAIL|PARK|FATE!|<start>"}, 1.0, 1.375, 2.75, "Times New Roman", 6, 'L',
         false, false, false},
        // Bad lines: the lines before them stay printed, nothing after.
        {"<Col1>\nArial,10,L,R:a\nArial,10,L,Note: x\nArial,10,L,R:c", {"a"}, 1.0, 1.375, 2.75, "Times New Roman",
         10, 'L', false, false, true},
        {"<Col1>\nArial,ten,L,R:x", {}, 0, 0, 0, "", 0, 'L', false, false, true},
        {"<Col1>\nArial,10,l,R:x", {}, 0, 0, 0, "", 0, 'L', false, false, true},
        {"<Col1>\nArial,10,L,IB:x", {}, 0, 0, 0, "", 0, 'L', false, false, true},
        {"<Col1>\nArial,-4,L,R:x", {}, 0, 0, 0, "", 0, 'L', false, false, true},
        {"<Col1>\nArial,10,L", {}, 0, 0, 0, "", 0, 'L', false, false, true},
        {"<col1>", {}, 0, 0, 0, "", 0, 'L', false, false, true},
        // Before any region nothing fits; a line taller than the rest of
        // the page is not printed.
        {"Arial,10,L,R:x", {}, 0, 0, 0, "", 0, 'L', false, false, false},
        {"<Col1>\nArial,700,L,R:x", {}, 0, 0, 0, "", 0, 'L', false, false, false},
        // The head ends where the columns begin.
        {"<Head>\nArial,40,L,R:a\nArial,40,L,R:b", {"a"}, 1.0, 0.75, 6.0, "Times New Roman", 40, 'L', false, false,
         false},
        // Wrapped at blanks, cut inside a word wider than the column.
        {"<Col1>\nArial,12,L,R:sentence", {}, 1.0, 1.375, 2.75, "Times New Roman", 12, 'L', false, false, false},
        {"<Col2>\nArial,12,R,B:word", {}, 4.25, 1.375, 2.75, "Times New Roman", 12, 'R', true, false, false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        printer->items.clear();
        boxes.shown.clear();
        QString text = QString::fromLatin1(c.text);
        const bool wraps = text.endsWith(QLatin1String(":sentence"));
        const bool cuts = text.endsWith(QLatin1String(":word"));
        if (wraps || cuts)
            text.replace(text.lastIndexOf(QLatin1Char(':')) + 1, 8, wraps ? sentence : word);
        if (c.bad)
            boxes.Queue(platform::vbOK);
        PrintText(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));

        ASSERT_EQ(boxes.shown.size(), c.bad ? 1u : 0u);
        if (c.bad) {
            EXPECT_EQ(boxes.shown[0].prompt, kBadLine);
            EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
        }
        const auto items = printer->Items(Kind::Text);
        ASSERT_EQ(items.size(), printer->items.size());
        QStringList printed;
        for (const PrintedItem& it : items)
            printed << it.text;
        if (wraps || cuts) {
            ASSERT_GE(printed.size(), 3);
            EXPECT_EQ(printed.join(wraps ? QStringLiteral(" ") : QString()), wraps ? sentence : word);
        } else {
            EXPECT_EQ(printed, c.printed);
        }
        if (items.empty())
            continue;

        const int32_t h = static_cast<int32_t>(std::nearbyint(c.points * 600 / 72.0));
        const int32_t left = Dots(c.left), right = Dots(c.left + c.width);
        EXPECT_EQ(Dots(items.front().y), Dots(c.firstTop >= 0 ? c.firstTop : c.top));
        for (size_t k = 0; k < items.size(); ++k) {
            const PrintedItem& it = items[k];
            if (k > 0) {
                EXPECT_EQ(Dots(it.y) - Dots(items[k - 1].y), h);
            }
            // Inside the column; a cut piece is the longest start that fits.
            EXPECT_GE(Dots(it.x), left) << k;
            EXPECT_LE(Dots(it.x + it.w), right) << k;
            if (cuts && k + 1 < items.size()) {
                EXPECT_GT(Width(it, it.text + QLatin1Char('W')), right - left) << k;
            }
        }
        const PrintedItem& last = items.back();
        EXPECT_EQ(last.fontName, QString::fromLatin1(c.font));
        EXPECT_NEAR(last.fontSize, Points(h), 0.01);
        EXPECT_EQ(last.bold, c.bold);
        EXPECT_EQ(last.italic, c.italic);
        const int32_t x = Dots(last.x), w = Dots(last.w);
        if (c.align == 'L')
            EXPECT_EQ(x, left);
        else if (c.align == 'R')
            EXPECT_NEAR(x + w, right, 1);
        else
            EXPECT_NEAR(x + w / 2.0, (left + right) / 2.0, 1);
    }
}

TEST_F(InstructionSheetTest, ReadsGamePlayElseTheUsFileAndWithNeitherPrintsNoJob)
{
    boxes.Queue(platform::vbOK);
    EXPECT_FALSE(SheetLayouts::InstructionSheet(progress));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt,
              QStringLiteral("Unable to open the file named '") + ProgramFolder()
                  + QStringLiteral("/GamePlay_US.dat'.\r\n\r\nThe following error was reported: \r\n\r\nFile not "
                                   "found\r\n\r\nThe instruction sheet cannot be printed without this file."));
    EXPECT_EQ(boxes.shown[0].style, platform::vbInformation);
    EXPECT_TRUE(printer->items.empty());
    EXPECT_TRUE(printer->jobs.empty());

    WriteFile(ProgramFolder() + QStringLiteral("/GamePlay_US.dat"), "<Col1>\r\ntimes,10,L,us");
    EXPECT_TRUE(SheetLayouts::InstructionSheet(progress));
    WriteFile(ProgramFolder() + QStringLiteral("/gameplay.DAT"), "<Col2>\nArial,10,L,own\n");
    EXPECT_TRUE(SheetLayouts::InstructionSheet(progress));
    EXPECT_EQ(printer->Texts(), (QStringList{"us", "own"}));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(InstructionSheetTest, AReadErrorEndsTheSheetWithItsMessage)
{
    // Reading this file fails at its first byte.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), ProgramFolder() + QStringLiteral("/GamePlay.dat")));
    boxes.Queue(platform::vbOK);
    EXPECT_FALSE(SheetLayouts::InstructionSheet(progress));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.startsWith(QStringLiteral("Unable to read the file named '") + ProgramFolder()
                                                 + QStringLiteral("/GamePlay.dat'.")));
    EXPECT_TRUE(printer->items.empty());
}

TEST_F(InstructionSheetTest, ALineThatFailsToPrintIsPassedOver)
{
    printer->onItem = [](const PrintedItem& it) {
        if (it.text == QLatin1String("b"))
            vb::Raise(vb::ErrDeviceIO);
    };
    PrintText(QStringLiteral("<Col1>\nArial,10,L,R:a\nArial,10,L,R:b\nArial,10,L,R:c"));
    EXPECT_EQ(printer->Texts(), (QStringList{"a", "b", "c"}));
    // The next line takes the place the failed one left empty.
    EXPECT_EQ(Dots(printer->items[2].y), Dots(printer->items[1].y));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(InstructionSheetTest, TheShippedFileFillsBothColumnsOfOnePageWithTheGamesNames)
{
    basPosit::Corners(0).LetTextAll(0, QStringLiteral("GO"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR "/GamePlay.dat"),
                            ProgramFolder() + QStringLiteral("/GamePlay.dat")));
    ASSERT_TRUE(SheetLayouts::InstructionSheet(progress));
    EXPECT_TRUE(boxes.shown.empty());
    double bottom[2] = {0, 0};
    for (const PrintedItem& it : printer->Items(Kind::Text)) {
        EXPECT_FALSE(it.text.contains(QLatin1Char('<'))) << it.text.toStdString();
        if (it.y < 1.375) {
            EXPECT_GE(it.x, 1.0);
            EXPECT_LE(it.x + it.w, 7.0);
            continue;
        }
        const int col = it.x < 4 ? 0 : 1;
        EXPECT_GE(Dots(it.x), Dots(col == 0 ? 1.0 : 4.25)) << it.text.toStdString();
        EXPECT_LE(Dots(it.x + it.w), Dots(col == 0 ? 3.75 : 7.0)) << it.text.toStdString();
        bottom[col] = std::max(bottom[col], it.y + it.h);
    }
    EXPECT_EQ(printer->Texts().first(), QStringLiteral("Pine Hollow QUELT"));
    for (double b : bottom) {
        EXPECT_GT(b, 9.0);
        EXPECT_LT(b, 10.5);
    }
}

// Game-play files that print nothing are reported, naming the file, and
// answer false (the print driver leaves the sheet unmarked); a file of the
// shipped text repeated to 50 MB prints the page the shipped file prints.
TEST_F(InstructionSheetTest, AFileThatPrintsNothingIsReportedAndABigFilePrintsItsOnePage)
{
    const QString path = ProgramFolder() + QStringLiteral("/GamePlay.dat");
    QFile shippedFile(QStringLiteral(VELMORA_DATA_DIR "/GamePlay.dat"));
    ASSERT_TRUE(shippedFile.open(QIODevice::ReadOnly));
    const QByteArray shipped = shippedFile.readAll();

    // What the shipped file prints, item by item.
    const auto placedTexts = [&] {
        QStringList placed;
        for (const PrintedItem& it : printer->Items(Kind::Text))
            placed << QStringLiteral("%1 %2 %3").arg(Dots(it.x)).arg(Dots(it.y)).arg(it.text);
        return placed;
    };
    WriteFile(path, shipped);
    ASSERT_TRUE(SheetLayouts::InstructionSheet(progress));
    const QStringList onePage = placedTexts();
    ASSERT_GT(onePage.size(), 50);

    QByteArray oneLine = shipped;
    oneLine.replace("\r\n", " ");
    QByteArray binary(64 * 1024, '\0');
    uint32_t seed = 12345;
    for (char& b : binary) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<char>(seed >> 24);
    }
    struct FileCase {
        const char* name;
        QByteArray piece;       // the file is this, repeated
        qint64 size;            // to at least this many bytes
        bool prints;
    };
    const std::vector<FileCase> cases = {
        {"empty", {}, 0, false},
        {"one 5 MB line without a break", oneLine, 5 << 20, false},
        {"binary", binary, 0, false},
        {"50 MB of the shipped text", shipped, 50 << 20, true},
    };
    const QString nothing = QStringLiteral("Nothing was printed from the file named '") + path
                            + QStringLiteral("'.\r\n\r\nIt holds no text line that prints on the instruction sheet.");
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            do
                ASSERT_EQ(f.write(c.piece), c.piece.size());
            while (f.size() < c.size);
        }
        printer->items.clear();
        boxes.shown.clear();
        for (int i = 0; i < 2; ++i)
            boxes.Queue(platform::vbOK);

        EXPECT_EQ(SheetLayouts::InstructionSheet(progress), c.prints);
        if (c.prints) {
            EXPECT_TRUE(boxes.shown.empty());
            const QStringList placed = placedTexts();
            EXPECT_EQ(placed.size(), onePage.size());
            EXPECT_TRUE(placed == onePage);
        } else {
            // A bad line may have been reported before.
            EXPECT_LE(boxes.shown.size(), 2u);
            EXPECT_EQ(boxes.shown.empty() ? std::string() : boxes.shown.back().prompt.toStdString(),
                      nothing.toStdString());
            EXPECT_EQ(boxes.shown.empty() ? 0 : boxes.shown.back().style, platform::vbInformation);
            EXPECT_TRUE(printer->items.empty());
        }
    }
    QFile::remove(path);
}

// A file of more different lines than a page can show (each printing again
// at the top of the first column) is read no further once the page has
// that many: the sheet prints them and says why the rest is left out.
TEST_F(InstructionSheetTest, AFileOfMoreLinesThanAPageShowsIsReadOnlyThatFar)
{
    const QString path = ProgramFolder() + QStringLiteral("/GamePlay.dat");
    QByteArray text;
    for (int i = 0; i < 6000; ++i)
        text += "<Col1>\nArial,10,L,R:Rule " + QByteArray::number(i) + "\n";
    WriteFile(path, text);
    boxes.Queue(platform::vbOK);

    EXPECT_TRUE(SheetLayouts::InstructionSheet(progress));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].prompt, QStringLiteral("The file named '") + path
                                         + QStringLiteral("' holds more text than one instruction sheet can show."
                                                          "\r\n\r\nOnly its first 4096 different text lines were "
                                                          "printed."));
    const QStringList texts = printer->Texts();
    EXPECT_EQ(texts.size(), 4096);
    EXPECT_EQ(texts.back(), QStringLiteral("Rule 4095"));
    QFile::remove(path);
}

// The shipped file printed with the longest names the titles editor takes
// (40 characters a line; the title word up to ten lines): the heading is
// one line that fits the width of the head, and nothing printed in one
// region reaches into another.
TEST_F(InstructionSheetTest, TheRegionsNeverOverlapWhateverTheGamesName)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR "/GamePlay.dat"),
                            ProgramFolder() + QStringLiteral("/GamePlay.dat")));
    QStringList tenLines;
    for (int i = 0; i < 10; ++i)
        tenLines << QString(40, QLatin1Char('M'));
    struct NameCase {
        QString name;
        QStringList word;
    };
    const std::vector<NameCase> cases = {
        {QStringLiteral("Die großartige Rundreise durch Château S"), {QStringLiteral("QUELT")}},
        {QString(40, QLatin1Char('W')), {QStringLiteral("QUELT")}},
        {QString(40, QLatin1Char('W')), tenLines},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.word.join(QLatin1Char(' ')).toStdString());
        SetSlot(1, {c.name});
        SetSlot(0, c.word);
        printer->items.clear();
        ASSERT_TRUE(SheetLayouts::InstructionSheet(progress));
        EXPECT_TRUE(boxes.shown.empty());

        const auto items = printer->Items(Kind::Text);
        ASSERT_GT(items.size(), 50u);
        EXPECT_EQ(items[0].text, c.name + QLatin1Char(' ') + c.word.join(QLatin1Char(' ')));
        EXPECT_EQ(items[1].text, QStringLiteral("The rules of play"));
        for (const PrintedItem& it : items) {
            SCOPED_TRACE(it.text.toStdString());
            const bool head = Dots(it.y) < Dots(1.375);
            const double left = head || it.x < 4 ? 1.0 : 4.25;
            const double right = head || it.x >= 4 ? 7.0 : 3.75;
            EXPECT_GE(Dots(it.x), Dots(left));
            EXPECT_LE(Dots(it.x + it.w), Dots(right));
            if (head) {
                EXPECT_LE(Dots(it.y + it.h), Dots(1.375));
            }
        }
        // The heading is one line, above the subtitle, in the largest size
        // that fits: centred across the head, and filling most of it when
        // it had to be made smaller.
        EXPECT_LE(Dots(items[0].y + items[0].h), Dots(items[1].y) + 1);
        EXPECT_NEAR(items[0].x + items[0].w / 2, 4.0, 1 / 300.0);
        EXPECT_GT(items[0].w, 5.5);
    }
}

// The reader of game-play files: line ends of every kind, also where the
// file is read in pieces; one encoding for the whole file; a line longer
// than is kept cut, the next line whole.
TEST(GamePlayLineReaderTest, SplitsDecodesAndCutsLines)
{
    const qsizetype piece = 64 * 1024;   // how much the reader reads at once
    const QByteArray fill(piece - 1, 'a');
    const QByteArray longLine(GamePlay::kMaxLineLength + 5000, 'x');
    struct ReaderCase {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    const std::vector<ReaderCase> cases = {
        {"every line end", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"empty lines", "\r\n\n\r\r\nx\n", {"", "", "", "", "x"}},
        {"nothing", "", {}},
        {"CR LF across two pieces", fill + "\r\nb", {QString::fromLatin1(fill), "b"}},
        {"CR at the end of a piece, then a blank line", fill + "\r\r\nb", {QString::fromLatin1(fill), "", "b"}},
        {"UTF-8 across two pieces, mark left out", "\xEF\xBB\xBF" + fill.left(piece - 4) + "\xC3\xA9\nb",
         {QString::fromLatin1(fill.left(piece - 4)) + QChar(0xE9), "b"}},
        {"Windows-1252", "caf\xE9\n\xEF\xBB\xBFx", {QStringLiteral("caf\u00E9"), QStringLiteral("\u00EF\u00BB\u00BFx")}},
        {"a cut UTF-8 character at the end", "ok\n\xC3", {"ok", QStringLiteral("\u00C3")}},
        {"a long line", longLine + "\nnext", {QString::fromLatin1(longLine.left(GamePlay::kMaxLineLength)), "next"}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer device;
        device.setData(c.bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        GamePlay::LineReader reader(device);
        ASSERT_TRUE(reader.Start());
        QStringList lines;
        QString line;
        while (reader.Next(line))
            lines << line;
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(reader.PerMille(), c.bytes.isEmpty() ? 0 : 1000);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i] == c.lines[i]) << i << ": " << lines[i].left(80).toStdString();
    }
}

} // namespace
