// The rent table file: which file is read, the row shapes of the editions,
// the three critical messages and the ending of the program.

#include "TestEnv.h"

#include "board/basPosit.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <functional>

using basPosit::ReadRents;
using basPosit::RentTable;
using vb::vbCrLf;

namespace {

// A rent table text: rows 0 to n - 1, each "r, price, rents..., mortgage,
// label"; price 100 + 10 r, rents r + 1 upward, mortgage 50 + r.
QByteArray Rows(int n, int nRents, const std::function<QString(int, QString)>& edit = nullptr)
{
    QString text;
    // For example, Rows(1, 5) gives one row: 0, 100, 1, 2, 3, 4, 5, 50, "Label 0". With four rents
    // a row has eight fields; with five it has nine.
    for (int r = 0; r < n; ++r) {
        QStringList fields{QString::number(r), QString::number(100 + 10 * r)};
        for (int k = 1; k <= nRents; ++k)
            fields << QString::number(r + k);
        fields << QString::number(50 + r) << QStringLiteral("\"Label %1\"").arg(r);
        QString line = fields.join(QStringLiteral(", "));
        // The edit callback may rewrite any whole line, which is how the cases below plant a fault
        // in one chosen row.
        if (edit)
            line = edit(r, line);
        text += line + vbCrLf;
    }
    return text.toUtf8();
}

// The common ending of the open-failure and read-failure messages: two line breaks, then the
// termination text with its trailing space.
const QString kEndOfMessage = vbCrLf + vbCrLf
                              + "Since we cannot get the rent values without this file, the program is being "
                                "terminated. To correct this problem, you may have to reinstall the software. ";

class RentTableTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        // Each test sets GameVersion for the edition it reads, so it is saved here and restored in
        // TearDown.
        m_savedVersion = basQRIM::GameVersion;
    }
    void TearDown() override
    {
        basQRIM::GameVersion = m_savedVersion;
        VelmoraTest::TearDown();
    }

    QString Program(const QString& name) const { return ProgramFolder() + "/" + name; }

    // Reads the table; true when the program was ended (after one critical box).
    bool ReadEnds()
    {
        // Queues one OK answer for the single critical box shown before ReadRents throws
        // ProgramEnded.
        boxes.Queue(platform::vbOK);
        try {
            ReadRents();
        } catch (const platform::ProgramEnded&) {
            EXPECT_EQ(boxes.shown.size(), 1u);
            if (!boxes.shown.empty()) {
                EXPECT_EQ(boxes.shown[0].style, platform::vbCritical | platform::vbOKOnly);
                EXPECT_EQ(boxes.shown[0].title, platform::AppTitle());
            }
            return true;
        }
        // A successful read must show no box at all.
        EXPECT_TRUE(boxes.shown.empty());
        // The unused answer is dropped, so it can't answer a box shown later in the same test.
        boxes.answers.clear();
        return false;
    }
    // The prompt of the first box shown, or an empty string when no box was shown.
    QString Message() const { return boxes.shown.empty() ? QString() : boxes.shown[0].prompt; }

    // The message for a row whose leading number isn't the expected row index, or for a row that
    // never comes.
    QString RowMessage(int r, const QString& path) const
    {
        return "Row #" + QString::number(r) + " was not found where expected in the file named '" + path
               + "'. Since we cannot get the rent values, the program is being terminated. "
                 "To correct this problem, you may have to reinstall the software. ";
    }
    QString ReadMessage(const QString& error, const QString& path) const
    {
        return "The following error was encountered trying to read the file named '" + path + " '. " + vbCrLf
               + error + kEndOfMessage;
    }

private:
    QString m_savedVersion;
};

TEST_F(RentTableTest, EachShippedFileReadsInItsEdition)
{
    struct Kit { const char* folder; const char* edition; };
    const Kit kits[] = {{"", "8"}, {"/Bordane2", "2"}, {"/Bordane2A", "2A"}, {"/Bordane5", "5"}};
    for (const Kit& kit : kits) {
        SCOPED_TRACE(kit.edition);
        // The file is removed first because QFile::copy doesn't overwrite an existing file.
        QFile::remove(Program("Rents.dat"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR) + kit.folder + "/Rents.dat", Program("Rents.dat")));
        basQRIM::GameVersion = kit.edition;
        // The table is emptied between kits, so rows from the previous edition can't pass the
        // checks.
        RentTable = {};
        ASSERT_FALSE(ReadEnds()) << Message().toStdString();

        // Only edition "8" rows carry a fifth rent; the other editions have four.
        const bool fiveRents = QString(kit.edition) == "8";
        for (int16_t r = 0; r <= 27; ++r) {
            const basPosit::RentRow& row = RentTable[static_cast<size_t>(r)];
            SCOPED_TRACE(r);
            EXPECT_FALSE(row.Label.isEmpty());
            // Rows 3, 10, 17 and 24 are the News and Lottery spaces.
            if (r % 7 == 3) {
                // News and Lottery rows are present but carry no price.
                EXPECT_EQ(row.Value, 0);
                continue;
            }
            // Reading the table also writes each priced space's caption from its value.
            EXPECT_EQ(basPosit::Spaces(r).Cost, basPosit::FormatPrice(row.Value));
            EXPECT_GT(row.Value, 0);
            EXPECT_GT(row.Rent1, 0);
            EXPECT_GT(row.Mortgage, 0);
            EXPECT_LT(row.Mortgage, row.Value);
            // Rows 1 and 26, the utilities, carry only two rents.
            if (r == 1 || r == 26) {
                EXPECT_EQ(row.Rent3, 0);
                EXPECT_EQ(row.Rent4, 0);
                EXPECT_EQ(row.Rent5, 0);
            } else {
                EXPECT_LT(row.Rent1, row.Rent2);
                EXPECT_LT(row.Rent2, row.Rent3);
                EXPECT_LT(row.Rent3, row.Rent4);
                EXPECT_EQ(row.Rent5 > 0, fiveRents);
            }
        }
        // Prices rise along the board: each colour group costs more than the one before.
        const int firsts[] = {0, 4, 7, 11, 14, 18, 21, 25};
        const int lasts[] = {2, 6, 9, 13, 16, 20, 23, 27};
        for (int g = 1; g < 8; ++g)
            EXPECT_GT(RentTable[static_cast<size_t>(firsts[g])].Value,
                      RentTable[static_cast<size_t>(lasts[g - 1])].Value);
    }
}

TEST_F(RentTableTest, FileChoiceAndFaultsOfTheTable)
{
    struct Case {
        const char* name;
        const char* edition;
        // QByteArray() stays empty, and an empty byte array means no file is written, which is why
        // the empty-file case writes " \r\n" instead.
        QByteArray rentsDat;          // empty: no Rents.dat
        QByteArray rentsUs;           // empty: no Rents_US.dat
        enum { Reads, OpenFails, ReadFails, RowMissing } expect;
        int row;                      // the row of the message
        const char* error;            // the error text of the read failure
        const char* fileInMessage;    // the path's file name in the message
    };
    const QByteArray shortRow = Rows(1, 5);
    // Rents.dat is tried before Rents_US.dat: "both files" reads, though the 3-row fallback alone
    // would fail. Tracing "8-field rows in edition 8": row 0's fifth rent takes 50 and its
    // mortgage takes "Label 0", a type mismatch at row 0. In "9-field rows in edition 2", row 0's
    // label takes 50, so row 1's number field gets "Label 0" and fails there. Rows beyond 27 are
    // ignored.
    const Case cases[] = {
        {"only the fallback", "8", {}, Rows(28, 5), Case::Reads, 0, "", ""},
        {"both files", "8", Rows(28, 5), Rows(3, 5), Case::Reads, 0, "", ""},
        {"neither file", "8", {}, {}, Case::OpenFails, 0, "File not found", "Rents_US.dat"},
        {"27 rows", "8", Rows(27, 5), {}, Case::RowMissing, 27, "", "Rents.dat"},
        {"30 rows", "8", Rows(30, 5), {}, Case::Reads, 0, "", ""},
        {"row 5 where 4 is due", "2", Rows(28, 4, [](int r, QString l) {
             return r == 4 ? l.replace(0, 1, "5") : l; }), {}, Case::RowMissing, 4, "", "Rents.dat"},
        {"a text where a number is due", "8", Rows(28, 5, [](int r, QString l) {
             return r == 6 ? l.replace(", 7, ", ", seven, ") : l; }), {}, Case::ReadFails, 6, "Type mismatch",
         "Rents.dat"},
        {"40000", "5", Rows(28, 4, [](int r, QString l) {
             return r == 2 ? l.replace("120", "40000") : l; }), {}, Case::ReadFails, 2, "Overflow", "Rents.dat"},
        {"8-field rows in edition 8", "8", Rows(28, 4), {}, Case::ReadFails, 0, "Type mismatch", "Rents.dat"},
        {"9-field rows in edition 2", "2", Rows(28, 5), {}, Case::ReadFails, 1, "Type mismatch", "Rents.dat"},
        {"a row cut short at the end", "8", Rows(27, 5) + "27, 370, 28", {}, Case::ReadFails, 27,
         "Input past end of file", "Rents.dat"},
        {"empty file", "8", " \r\n", {}, Case::RowMissing, 0, "", "Rents.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Program("Rents.dat"));
        QFile::remove(Program("Rents_US.dat"));
        if (!c.rentsDat.isEmpty())
            WriteFile(Program("Rents.dat"), c.rentsDat);
        if (!c.rentsUs.isEmpty())
            WriteFile(Program("Rents_US.dat"), c.rentsUs);
        basQRIM::GameVersion = c.edition;
        RentTable = {};
        // Clears the boxes kept from the previous case before this case reads.
        boxes.shown.clear();

        const bool ended = ReadEnds();
        // For cases that read, fileInMessage is empty and this path goes unused.
        const QString path = Program(c.fileInMessage);
        switch (c.expect) {
        case Case::Reads:
            EXPECT_FALSE(ended) << Message().toStdString();
            // The last row read is row 27: price 100 + 10 × 27 = 370, caption "$370".
            EXPECT_EQ(RentTable[27].Label, "Label 27");
            EXPECT_EQ(RentTable[27].Value, 370);
            EXPECT_EQ(basPosit::Spaces(27).Cost, "$370");
            break;
        case Case::OpenFails:
            EXPECT_TRUE(ended);
            EXPECT_EQ(Message(), "Unable to locate the file named '" + path + " '. The following error was reported: "
                                     + vbCrLf + c.error + kEndOfMessage);
            break;
        case Case::ReadFails:
            EXPECT_TRUE(ended);
            EXPECT_EQ(Message(), ReadMessage(c.error, path));
            break;
        case Case::RowMissing:
            EXPECT_TRUE(ended);
            EXPECT_EQ(Message(), RowMessage(c.row, path));
            break;
        }
        // The rows before the failing one are stored; the failing one is not.
        if (c.expect != Case::Reads && c.expect != Case::OpenFails) {
            for (int r = 0; r < c.row; ++r)
                EXPECT_FALSE(RentTable[static_cast<size_t>(r)].Label.isEmpty()) << r;
            // Keeps the index within the table's 28 rows.
            if (c.row <= 27) {
                EXPECT_TRUE(RentTable[static_cast<size_t>(c.row)].Label.isEmpty());
            }
        }
    }
}

TEST_F(RentTableTest, FieldsAreReadAsCommaSeparatedValues)
{
    // Quoted labels keep their commas; blanks around fields and unquoted
    // labels are trimmed; LF alone ends a line; a file that is not UTF-8 is
    // read as Windows-1252; the fifth rent is read only in edition "8".
    QByteArray text = Rows(28, 4, [](int r, QString l) {
        if (r == 0)
            return QStringLiteral("  0 ,100,\t1,2 , 3,4,  50 ,  \"North, by the river\"  ");
        if (r == 1)
            return QStringLiteral("1, 110, 2, 3, 4, 5, 51, Plain label  ");
        return l;
    });
    // Makes every line end in LF alone, with no CR.
    text.replace("\r\n", "\n");
    // A lone 0xE9 byte is not valid UTF-8, so the file is read as Windows-1252 and the label comes
    // out as "Café".
    text.replace("\"Label 2\"", "\"Caf\xe9\"");
    WriteFile(Program("Rents.dat"), text);
    // Edition "2A" reads four rents, so Rent5 stays 0.
    basQRIM::GameVersion = "2A";
    ASSERT_FALSE(ReadEnds()) << Message().toStdString();
    EXPECT_EQ(RentTable[0].Label, "North, by the river");
    EXPECT_EQ(RentTable[0].Value, 100);
    EXPECT_EQ(RentTable[0].Rent4, 4);
    EXPECT_EQ(RentTable[0].Rent5, 0);
    EXPECT_EQ(RentTable[0].Mortgage, 50);
    EXPECT_EQ(RentTable[1].Label, "Plain label");
    EXPECT_EQ(RentTable[1].Mortgage, 51);
    EXPECT_EQ(RentTable[2].Label, QString::fromUtf8("Caf\u00e9"));
}

// The News and Lottery rows are still stored in full, but their space captions are not written.
TEST_F(RentTableTest, NewsAndLotteryRowsAreStoredWithoutCaption)
{
    for (int16_t r : {3, 10, 17, 24})
        basPosit::Spaces(r).Cost = "kept";
    WriteFile(Program("Rents.dat"), Rows(28, 5));
    basQRIM::GameVersion = "8";
    ASSERT_FALSE(ReadEnds());
    for (int16_t r : {3, 10, 17, 24}) {
        EXPECT_EQ(basPosit::Spaces(r).Cost, "kept");
        // The stored values follow Rows: price 100 + 10r and fifth rent r + 5.
        EXPECT_EQ(RentTable[static_cast<size_t>(r)].Value, 100 + 10 * r);
        EXPECT_EQ(RentTable[static_cast<size_t>(r)].Rent5, r + 5);
    }
}

TEST_F(RentTableTest, FileNameMatchesWithoutRegardToCase)
{
    // Only an upper-case RENTS.DAT exists, yet it is found and read.
    WriteFile(Program("RENTS.DAT"), Rows(28, 5));
    basQRIM::GameVersion = "8";
    EXPECT_FALSE(ReadEnds()) << Message().toStdString();
    EXPECT_EQ(RentTable[5].Label, "Label 5");
}

TEST_F(RentTableTest, PriceCaptionGroupsThousandsWithTheSystemSeparator)
{
    // The separator comes from the system locale, so the expected captions adapt to the machine
    // running the tests.
    const QString sep = QLocale::system().groupSeparator();
    struct Case { int32_t value; QString caption; };
    const Case cases[] = {
        {0, "$0"}, {60, "$60"}, {999, "$999"}, {1200, "$1" + sep + "200"},
        {32767, "$32" + sep + "767"}, {-1200, "-$1" + sep + "200"}, {1234567, "$1" + sep + "234" + sep + "567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(basPosit::FormatPrice(c.value), c.caption) << c.value;
}

} // namespace
