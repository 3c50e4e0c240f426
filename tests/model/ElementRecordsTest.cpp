// The element records: reading with their defaults, writing back, and the
// refusals of a bad index.

#include "ModelTestSupport.h"

#include "model/C_Corner.h"
#include "model/C_Money.h"
#include "model/C_News.h"
#include "model/C_Space.h"
#include "model/C_Token.h"

namespace {

// CRLF joins text lines the same way SetText and LetTextAll split them.
const QString CRLF = QStringLiteral("\r\n");

class ElementRecords : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        UseFakeMeasurer();
    }
    // Reads line into element and returns what the reader left.
    template <class E> static QString Read(E& element, const QString& line)
    {
        QString l = line;
        const QString rest = element.SetQuotedString(l);
        EXPECT_EQ(rest, l);
        return rest;
    }
};

// ---- side spaces ----

struct SpaceCase {
    // One space record, the values it should read to, and the record written back.
    const char* name;
    QString record;
    int16_t index;
    QStringList lines;
    QString family;
    float size;
    QString written;  // the record written back
};

class SpaceRecords : public ElementRecords, public ::testing::WithParamInterface<SpaceCase> {};

// Besides the fields, the picture must be tagged "Space" with the space's own index. Reading the
// written form into a new space must give an equal space.
TEST_P(SpaceRecords, ReadAndWrittenBack)
{
    const SpaceCase& c = GetParam();
    C_Space s;
    EXPECT_EQ(Read(s, c.record), "");
    EXPECT_EQ(s.Index, c.index);
    // ASSERT stops the test before the loop when the count is wrong, so c.lines[i] is never read
    // out of range.
    ASSERT_EQ(s.NLines(), c.lines.size());
    for (int16_t i = 0; i < s.NLines(); ++i)
        EXPECT_EQ(s.Text(i), c.lines[i]);
    EXPECT_EQ(s.Font().Family(), c.family);
    EXPECT_EQ(s.Font().Size(), c.size);
    EXPECT_EQ(s.Image().SpaceOrCorner, "Space");
    EXPECT_EQ(s.Image().Index, c.index);
    EXPECT_EQ(s.GetQuotedString(), c.written);

    C_Space back;
    Read(back, s.GetQuotedString());
    EXPECT_FALSE(back.IsDifferentFrom(s));
}

// Missing parts are written back with defaults: picture "", 0,0,0 and font Arial R 12. Empty or
// missing text becomes "Not Filled In", font size 0 becomes 12, and index 4.5 is rounded half to
// even, to 4.
INSTANTIATE_TEST_SUITE_P(
    Space, SpaceRecords,
    ::testing::Values(
        SpaceCase{"Full", "5, \"Go\\nHome\", \"\",0,0,0, \"Times New Roman\",BI,14", 5, {"Go", "Home"},
                  "Times New Roman", 14, "5, \"Go\\nHome\", \"\",0,0,0, \"Times New Roman\",BI,14"},
        SpaceCase{"NoPictureOrFont", "7, \"Main St\"", 7, {"Main St"}, "Arial", 12,
                  "7, \"Main St\", \"\",0,0,0, \"Arial\",R,12"},
        SpaceCase{"EmptyText", "8, \"\"", 8, {"Not Filled In"}, "Arial", 12,
                  "8, \"Not Filled In\", \"\",0,0,0, \"Arial\",R,12"},
        SpaceCase{"IndexOnly", "9", 9, {"Not Filled In"}, "Arial", 12,
                  "9, \"Not Filled In\", \"\",0,0,0, \"Arial\",R,12"},
        SpaceCase{"FontSizeZero", "2, \"A\", \"\",0,0,0, \"Arial\",R,0", 2, {"A"}, "Arial", 12,
                  "2, \"A\", \"\",0,0,0, \"Arial\",R,12"},
        SpaceCase{"IndexRounded", "4.5, \"A\"", 4, {"A"}, "Arial", 12, "4, \"A\", \"\",0,0,0, \"Arial\",R,12"}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused record changes nothing: index, text and font all keep their old values, and the log
// names the field sSpace and its value.
TEST_F(ElementRecords, SpaceRefusesAnIndexThatIsNotANumber)
{
    C_Space s;
    Read(s, QStringLiteral("3, \"Old\""));
    ExpectError(vb::ErrUnexpectedValue, [&] { Read(s, QStringLiteral("x, \"New\", \"\",0,0,0, \"Courier New\",B,9")); });
    EXPECT_EQ(s.Index, 3);
    EXPECT_EQ(s.TextAll(), "Old");
    EXPECT_EQ(s.Font().Family(), "Arial");
    EXPECT_TRUE(ReadLog().contains(QStringLiteral("'sSpace' held the following value: 'x'")));
    // An index beyond 16 bits is a load error too, never a wrapped number.
    ExpectError(vb::ErrOverflow, [&] { Read(s, QStringLiteral("65539, \"New\"")); });
    // 65539 would wrap to 3 in 16 bits, which is the index already held. So it is the ErrOverflow
    // check, not this one, that tells an overflow from a wrap.
    EXPECT_EQ(s.Index, 3);
}

TEST_F(ElementRecords, SpaceTextLines)
{
    // Twelve lines of 47 or 48 characters each: "line N " followed by 40 x's.
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("line %1 ").arg(i) + QString(40, QLatin1Char('x'));
    C_Space s;
    s.Font().Load(QStringLiteral("Arial"), false, false, 12);
    s.SetText(twelve.join(CRLF));
    // SetText keeps ten lines and drops the last two. It cuts only the tenth line, the last one
    // kept, to 40 characters.
    ASSERT_EQ(s.NLines(), 10);
    for (int16_t i = 0; i < 9; ++i)
        EXPECT_EQ(s.Text(i), twelve[i]);
    EXPECT_EQ(s.Text(9), twelve[9].left(40));

    // A single 60-character line is also the last line, so it is cut to 40. Of two such lines,
    // only the second is cut.
    const QString sixty(60, QLatin1Char('y'));
    s.SetText(sixty);
    EXPECT_EQ(s.TextAll(), sixty.left(40));
    s.SetText(sixty + CRLF + sixty);
    EXPECT_EQ(s.Text(0), sixty);
    EXPECT_EQ(s.Text(1), sixty.left(40));

    // Lines beyond the count keep older text; TextAll shows only those in use.
    s.SetText(QStringLiteral("a\r\nb\r\nc"));
    s.SetText(QStringLiteral("d\r\ne"));
    EXPECT_EQ(s.TextAll(), "d\r\ne");
    EXPECT_EQ(s.Text(2), "c");

    // With the count at zero, TextAll still gives "d", the first stored line.
    s.LetTextAll(QString());
    EXPECT_EQ(s.NLines(), 0);
    EXPECT_EQ(s.TextAll(), "d");
    s.LetTextAll(QStringLiteral("p\r\nq"));
    EXPECT_EQ(s.NLines(), 2);
    EXPECT_EQ(s.TextAll(), "p\r\nq");

    // Lines are numbered 0 to 9, so 10 and -1 are refused.
    ExpectError(vb::ErrSubscript, [&] { s.Text(10); });
    ExpectError(vb::ErrSubscript, [&] { s.LetText(-1, QString()); });
    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QString::number(i);
    // Unlike SetText, LetTextAll refuses eleven lines instead of dropping the extra one.
    ExpectError(vb::ErrSubscript, [&] { s.LetTextAll(eleven.join(CRLF)); });
    EXPECT_EQ(s.Text(9), "9");
    // "UseExistingString" is never stored as text.
    s.SetText(QStringLiteral("UseExistingString"));
    EXPECT_NE(s.Text(0), "UseExistingString");
}

// ---- corners ----

TEST_F(ElementRecords, CornerRecords)
{
    struct Case {
        const char* name;
        QString record;
        QString block0, block1;
        QString written;
    } cases[] = {
        {"Full", "0, \"COLLECT\\n$200\", \"AS YOU PASS\", \"\",0,0,0, \"Arial\",B,12", "COLLECT\r\n$200",
         "AS YOU PASS", "0, \"COLLECT\\n$200\", \"AS YOU PASS\", \"\",0,0,0, \"Arial\",B,12"},
        {"EmptyBlocks", "1, \"\", \"\"", "", "", "1, \"\", \"\", \"\",0,0,0, \"Arial\",R,12"},
        {"OneBlock", "2, \"FREE\"", "FREE", "", "2, \"FREE\", \"\", \"\",0,0,0, \"Arial\",R,12"},
    };
    // Each corner has two text blocks. The written form always carries both, with the picture and
    // font defaults when the record has none.
    for (const Case& c : cases) {
        C_Corner k;
        EXPECT_EQ(Read(k, c.record), "") << c.name;
        EXPECT_EQ(k.TextAll(0), c.block0) << c.name;
        EXPECT_EQ(k.TextAll(1), c.block1) << c.name;
        EXPECT_GE(k.NLines(1), 1) << "an empty block is one empty line";
        EXPECT_EQ(k.Image().SpaceOrCorner, "Corner");
        EXPECT_EQ(k.GetQuotedString(), c.written) << c.name;
        C_Corner back;
        Read(back, k.GetQuotedString());
        EXPECT_FALSE(back.IsDifferentFrom(k)) << c.name;
    }
}

TEST_F(ElementRecords, CornerBlocksAndRefusals)
{
    C_Corner k;
    Read(k, QStringLiteral("1, \"a\\nb\\nc\", \"\""));
    // TextArray gives one entry more than the lines in use. Three lines give four entries, the
    // one-line empty block gives two, and after LetNLines(1, 0) block 1 gives one.
    EXPECT_EQ(k.TextArray(0), (QStringList{"a", "b", "c", ""}));
    EXPECT_EQ(k.TextArray(1), (QStringList{"", ""}));
    k.LetNLines(1, 0);
    EXPECT_EQ(k.TextArray(1), (QStringList{""}));
    EXPECT_EQ(k.TextLine(0, 2), "c");
    // LetTextSize does not refuse block number 5; the value goes to m_fTextSize1, and TextSize(5)
    // reads it back from there.
    k.LetTextSize(5, 0.002f);
    EXPECT_EQ(k.m_fTextSize1, 0.002f);
    EXPECT_EQ(k.TextSize(5), 0.002f);
    ExpectError(vb::ErrSubscript, [&] { k.NLines(2); });
    ExpectError(vb::ErrSubscript, [&] { k.TextLine(0, 10); });
    ExpectError(vb::ErrSubscript, [&] { k.TextArray(-1); });
    ExpectError(vb::ErrSubscript, [&] { k.SetText(2, QStringLiteral("x")); });

    // A copy taken before the bad record lets the test show that nothing at all changed.
    C_Corner before;
    before.LoadFromObject(k);
    ExpectError(vb::ErrUnexpectedValue, [&] { Read(k, QStringLiteral("x, \"new\", \"new\", \"\",0,0,0, \"Arial\",B,9")); });
    EXPECT_FALSE(k.IsDifferentFrom(before)) << "a refused record leaves the corner unchanged";
    EXPECT_TRUE(ReadLog().contains(QStringLiteral("'sCorner' held the following value: 'x'")));
}

// ---- news cards ----

TEST_F(ElementRecords, NewsCardRecordsAndDefaultFonts)
{
    // The default body font is Times New Roman R 12 and the default head font is Times New Roman B
    // 12. A size of 0 or -1 becomes 12, while family and style are kept.
    struct Case {
        const char* name;
        QString record;
        QString text;
        QString body;  // FontFields of the body font read
        QString head;
    } cases[] = {
        {"NoFonts", "3, \"Pay 50\"", "Pay 50", "\"Times New Roman\",R,12", "\"Times New Roman\",B,12"},
        {"BodyOnly", "3, \"Pay 50\", \"Arial\",I,10", "Pay 50", "\"Arial\",I,10", "\"Times New Roman\",B,12"},
        {"Both", "3, \"Pay 50\", \"Arial\",I,10,\"Courier New\",R,16", "Pay 50", "\"Arial\",I,10",
         "\"Courier New\",R,16"},
        {"TwoLines", "3, \"Go\\nBack\"", "Go\r\nBack", "\"Times New Roman\",R,12", "\"Times New Roman\",B,12"},
        {"EmptyText", "3, \"\"", "Not Filled In", "\"Times New Roman\",R,12", "\"Times New Roman\",B,12"},
        {"SizeZeroInRecord", "3, \"a\", \"Arial\",R,0,\"Arial\",B,-1", "a", "\"Arial\",R,12", "\"Arial\",B,12"},
    };
    for (const Case& c : cases) {
        C_News n;
        EXPECT_EQ(Read(n, c.record), "") << c.name;
        EXPECT_EQ(n.Index, 3) << c.name;
        EXPECT_EQ(n.Text(), c.text) << c.name;
        EXPECT_EQ(n.FontBody().GetQuotedString(), c.body) << c.name;
        EXPECT_EQ(n.FontHead().GetQuotedString(), c.head) << c.name;
        C_News back;
        Read(back, n.GetQuotedString());
        EXPECT_FALSE(back.IsDifferentFrom(n)) << c.name;
    }
    // A non-numeric index on a news card is not an error: Read runs outside ExpectError, the index
    // stays 7, and the empty text becomes "Not Filled In".
    C_News n;
    n.Index = 7;
    Read(n, QStringLiteral("x, \"\""));
    EXPECT_EQ(n.Index, 7);
    EXPECT_EQ(n.Text(), "Not Filled In");
    EXPECT_EQ(n.GetQuotedString(),
              "7, \"Not Filled In\", \"Times New Roman\",R,12,\"Times New Roman\",B,12");
}

// ---- money notes ----

TEST_F(ElementRecords, MoneyNoteRecords)
{
    // The record names only face.bmp, and reading resolves it to the full path in the games folder
    // that WriteFile returned.
    const QString face = WriteFile(GamesFolder() + QStringLiteral("/face.bmp"), "BM");
    C_Money m;
    // BackColor is not part of the record, so it is set by hand here and copied into back before
    // the two are compared.
    m.BackColor = 0x123456;
    EXPECT_EQ(Read(m, QStringLiteral("2, \"ONE\\nTHOUSAND\", \"1000\",\"face.bmp\",10,20,3")), "");
    EXPECT_EQ(m.Index, 2);
    EXPECT_EQ(m.Text(0), "ONE\r\nTHOUSAND");
    EXPECT_EQ(m.Text(1), "1000");
    EXPECT_EQ(m.FaceImage().FullPath(), face);
    EXPECT_EQ(m.FaceImage().SpaceOrCorner, "Money");
    EXPECT_EQ(m.FaceImage().Index, 2);
    EXPECT_EQ(m.FaceImage().Zoom(), 3);
    EXPECT_EQ(m.GetQuotedString(), "2, \"ONE\\nTHOUSAND\", \"1000\",\"face.bmp\",10,20,3");

    C_Money back;
    back.BackColor = m.BackColor;
    Read(back, m.GetQuotedString());
    EXPECT_FALSE(back.IsDifferentFrom(m));

    // A non-numeric index keeps the note's index; the rest is still read.
    Read(back, QStringLiteral("x, \"A\""));
    // Fields missing from the short record are reset: the second text becomes empty, the face path
    // empty and the zoom 0.
    EXPECT_EQ(back.Index, 2);
    EXPECT_EQ(back.Text(0), "A");
    EXPECT_EQ(back.Text(1), "");
    EXPECT_EQ(back.FaceImage().FullPath(), "");
    EXPECT_EQ(back.FaceImage().Zoom(), 0);

    // A note has exactly two texts, numbered 0 and 1.
    ExpectError(vb::ErrSubscript, [&] { m.Text(2); });
    ExpectError(vb::ErrSubscript, [&] { m.LetText(-1, QString()); });
}

// ---- tokens ----

TEST_F(ElementRecords, TokenRecords)
{
    struct Case {
        const char* name;
        QString record;
        QString text;
        QString font;
        QString written;
    } cases[] = {
        {"NoFontPart", "1, \"CAR\", \"\",0,0,0", "CAR", "\"Arial\",R,48", "1, \"CAR\", \"\",0,0,0, \"Arial\",R,48"},
        {"NoFontPartBlanks", "1, \"CAR\", \"\",0,0,0,    ", "CAR", "\"Arial\",R,48",
         "1, \"CAR\", \"\",0,0,0, \"Arial\",R,48"},
        {"EmptyFontFields", "1, \"CAR\", \"\",0,0,0, \"\",,", "CAR", "\"Arial\",R,12",
         "1, \"CAR\", \"\",0,0,0, \"Arial\",R,12"},
        {"Font", "1, \"CAR\", \"\",0,0,0, \"Courier New\",B,20", "CAR", "\"Courier New\",B,20",
         "1, \"CAR\", \"\",0,0,0, \"Courier New\",B,20"},
        {"NotFilledIn", "1, \"Not Filled In\", \"\",0,0,0, \"Arial\",R,12", "", "\"Arial\",R,12",
         "1, \"\", \"\",0,0,0, \"Arial\",R,12"},
    };
    // With no font part, or only blanks after the picture fields, a token gets Arial R 48. Empty
    // font fields give size 12 instead. The text "Not Filled In" reads as empty and is written
    // back as "".
    for (const Case& c : cases) {
        C_Token t;
        EXPECT_EQ(Read(t, c.record), "") << c.name;
        EXPECT_EQ(t.Index, 1);
        EXPECT_EQ(t.TextAll(), c.text) << c.name;
        EXPECT_EQ(t.NLines(), 1) << c.name;
        EXPECT_EQ(t.Font().GetQuotedString(), c.font) << c.name;
        EXPECT_EQ(t.Image().SpaceOrCorner, "Token");
        EXPECT_EQ(t.GetQuotedString(), c.written) << c.name;
        C_Token back;
        Read(back, t.GetQuotedString());
        EXPECT_FALSE(back.IsDifferentFrom(t)) << c.name;
    }
    C_Token t;
    // A token's bad index is refused and logged under the field name sSpace.
    ExpectError(vb::ErrUnexpectedValue, [&] { Read(t, QStringLiteral("one, \"CAR\"")); });
    EXPECT_TRUE(ReadLog().contains(QStringLiteral("'sSpace' held the following value: 'one'")));
}

TEST_F(ElementRecords, TokenInitGivesDefaultsAndKeepsTextAndColour)
{
    C_Token t;
    t.BackColor = 0x00FF00;
    Read(t, QStringLiteral("4, \"HAT\", \"\",5,5,5, \"Courier New\",B,20"));
    const C_FontInfo* oldFont = &t.Font();
    // Init sets the index, gives a new Arial R 12 font, and clears the picture, tagging it with
    // the new index. Text and BackColor stay as they were.
    t.Init(2);
    EXPECT_EQ(t.Index, 2);
    EXPECT_NE(&t.Font(), oldFont) << "a new font object";
    EXPECT_EQ(t.Font().GetQuotedString(), "\"Arial\",R,12");
    EXPECT_EQ(t.Image().FullPath(), "");
    EXPECT_EQ(t.Image().SpaceOrCorner, "Token");
    EXPECT_EQ(t.Image().Index, 2);
    EXPECT_EQ(t.Image().Zoom(), 0);
    EXPECT_EQ(t.TextAll(), "HAT");
    EXPECT_EQ(t.BackColor, 0x00FF00);
}

// ---- model tables ----

TEST_F(ElementRecords, ModelTablesCreateEachElementOnFirstUse)
{
    // Each table hands out the same object on every call, so a change made through one reference
    // is seen through the next.
    C_Space& s = basPosit::Spaces(27);
    EXPECT_EQ(&s, &basPosit::Spaces(27));
    s.Index = 27;
    EXPECT_EQ(basPosit::Spaces(27).Index, 27);
    EXPECT_EQ(&basPosit::NewsCards(1, 11), &basPosit::NewsCards(1, 11));
    EXPECT_NE(&basPosit::NewsCards(0, 11), &basPosit::NewsCards(1, 11));
    basPosit::Corners(3);
    basPosit::MoneyNotes(3);
    basPosit::Tokens(5);
    // Spaces(28), MoneyNotes(4), Tokens(6), NewsCards(2, 0) and NewsCards(0, 12) each lie one past
    // a number accepted above, and Corners(-1) is below zero. Each of them is refused.
    ExpectError(vb::ErrSubscript, [] { basPosit::Spaces(28); });
    ExpectError(vb::ErrSubscript, [] { basPosit::Corners(-1); });
    ExpectError(vb::ErrSubscript, [] { basPosit::NewsCards(2, 0); });
    ExpectError(vb::ErrSubscript, [] { basPosit::NewsCards(0, 12); });
    ExpectError(vb::ErrSubscript, [] { basPosit::MoneyNotes(4); });
    ExpectError(vb::ErrSubscript, [] { basPosit::Tokens(6); });
}

} // namespace
