// The record-field codec: quoting, field reading and number fields.

#include "model/basQRIM_Codec.h"
#include "platform/vbrt.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// The line break that decoding produces; InsertLineBreaks turns each \n escape into these two
// characters.
const QString CRLF = QStringLiteral("\r\n");

// One round trip: Quote(text) must give field, and reading field back must give readBack, which
// differs from text only where a line break is normalised to CR LF.
struct QuoteCase {
    const char* name;
    QString text;     // the text written
    QString field;    // its quoted field
    QString readBack; // what GetNextField gives back
};

class QuoteRoundTrip : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteRoundTrip, WritesTheFieldAndReadsItBack)
{
    const QuoteCase& c = GetParam();
    EXPECT_EQ(basQRIM::Quote(c.text), c.field);
    // The trailing ", 7" checks that GetNextField also takes the comma and the blank after it, so
    // that the rest of the line starts at the next field.
    QString line = c.field + QStringLiteral(", 7");
    EXPECT_EQ(basQRIM::GetNextField(line), c.readBack);
    EXPECT_EQ(line, QStringLiteral("7"));
}

// These are C++ literals, so each backslash shown doubled is one character. The text C:\new is
// written as "C:\\new", with its backslash doubled so the reader does not take \n for a line
// break, and a quote inside the text becomes \q.
INSTANTIATE_TEST_SUITE_P(
    Codec, QuoteRoundTrip,
    ::testing::Values(
        QuoteCase{"Empty", "", "\"\"", ""},
        QuoteCase{"BackslashN", "C:\\new", "\"C:\\\\new\"", "C:\\new"},
        QuoteCase{"TwoBackslashes", "a\\\\b", "\"a\\\\\\\\b\"", "a\\\\b"},
        QuoteCase{"Quotes", "say \"hi\"", "\"say \\qhi\\q\"", "say \"hi\""},
        QuoteCase{"CommaAndBlanksInside", " a, b ", "\" a, b \"", " a, b "},
        QuoteCase{"CrLf", "Go\r\nHome", "\"Go\\nHome\"", "Go\r\nHome"},
        // Line breaks of a text box: any break is written as \n, so that the
        // record stays on one line, and reads back as CR LF.
        QuoteCase{"LoneLf", "Go\nHome", "\"Go\\nHome\"", "Go\r\nHome"},
        QuoteCase{"LoneCr", "Go\rHome", "\"Go\\nHome\"", "Go\r\nHome"},
        QuoteCase{"LfCr", "a\n\rb", "\"a\\n\\nb\"", "a\r\n\r\nb"},
        QuoteCase{"BackslashQ", "\\q", "\"\\\\q\"", "\\q"},
        QuoteCase{"TrailingBackslash", "end\\", "\"end\\\\\"", "end\\"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FieldsCase {
    const char* name;
    QString line;
    QStringList fields;  // the fields taken one after the other
    QString rest;        // what is left of the line then
};

class FieldReading : public ::testing::TestWithParam<FieldsCase> {};

// GetNextField shortens line by what it read, so the loop takes the fields in order and line then
// holds only the rest.
TEST_P(FieldReading, TakesFieldsInOrder)
{
    const FieldsCase& c = GetParam();
    QString line = c.line;
    for (const QString& expected : c.fields)
        EXPECT_EQ(basQRIM::GetNextField(line), expected);
    EXPECT_EQ(line, c.rest);
}

// Reading past the end keeps giving empty fields without an error. Blanks around a bare field are
// trimmed but tabs are not. Text after a closing quote is dropped up to the next comma, or becomes
// the next field when no comma follows. An unclosed quote runs to the end of the line, commas
// included.
INSTANTIATE_TEST_SUITE_P(
    Codec, FieldReading,
    ::testing::Values(
        FieldsCase{"BlanksAroundBareFields", "  12  ,  B , 7", {"12", "B", "7"}, ""},
        FieldsCase{"EmptyFirstField", ",5", {"", "5"}, ""},
        FieldsCase{"TextAfterQuoteDroppedUpToComma", "\"abc\" xyz,5", {"abc"}, "5"},
        FieldsCase{"TextAfterQuoteIsNextField", "\"abc\" xyz", {"abc", "xyz"}, ""},
        FieldsCase{"UnclosedQuote", "\"abc, 5, 6", {"abc, 5, 6", ""}, ""},
        FieldsCase{"EmptyLine", "", {"", "", ""}, ""},
        FieldsCase{"BlankLine", "     ", {"", ""}, ""},
        FieldsCase{"TabsAreNotTrimmed", "\t1\t, 2", {"\t1\t", "2"}, ""},
        FieldsCase{"BlanksInsideQuotesKept", "  \"  a  \"  ,b", {"  a  ", "b"}, ""},
        FieldsCase{"RestKeptForNextReader", "3, \"Pay 50\", \"Arial\",B,12", {"3", "Pay 50"}, "\"Arial\",B,12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Codec, InsertLineBreaksDecodesEachEscapeOnce)
{
    EXPECT_EQ(basCommon::InsertLineBreaks("a\\nb"), "a" + CRLF + "b");
    EXPECT_EQ(basCommon::InsertLineBreaks("\\\\n"), "\\n");  // backslash, then the letter n
    EXPECT_EQ(basCommon::InsertLineBreaks("\\x\\"), "\\x\\");
    EXPECT_EQ(basCommon::InsertLineBreaks("\\q\\\\q"), "\"\\q");
}

// A field is readable only when its quoted form fits in 32767 characters. A bare field of 32765
// x's is written with two quotes as 32767 characters; one of 32766 gives 32768. 16382 \n escapes
// read as 16382 CR LF pairs and are written back as 32764 characters plus quotes. 16382 \x pairs,
// or 16382 of a plus CR, grow to 49146, because each backslash is doubled and each CR becomes \n.
TEST(Codec, AFieldIsReadOnlyWhenItCanBeReadBackOnceWritten)
{
    const auto x = [](int n) { return QString(n, QLatin1Char('x')); };
    const auto times = [](const QString& s, int n) { return s.repeated(n); };
    struct Case { const char* name; QString line; bool readable; };
    const Case cases[] = {
        {"bare, written 32767 long", x(32765), true},
        {"bare, written 32768 long", x(32766), false},
        {"bare before a comma at 32767", x(32766) + ",1", false},
        {"bare before a comma past 32767", x(40000) + ",1", false},
        {"bare, 10 million", x(10000000), false},
        {"quoted, closing quote at 32767", "\"" + x(32765) + "\",1", true},
        {"quoted, closing quote past 32767", "\"" + x(32766) + "\"", false},
        {"quoted without its closing quote", "\"" + x(32765), true},
        {"quoted without its closing quote, longer", "\"" + x(32766), false},
        {"line breaks keep their length", "\"" + times("\\n", 16382) + "\"", true},
        // A backslash before another letter stays, and is written doubled.
        {"lone backslashes grow when written", "\"" + times("\\x", 16382) + "\"", false},
        {"lone CRs grow when written", "\"" + times("a\r", 16382) + "\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString line = c.line;
        try {
            // An unreadable case must throw here, on the first read, since reaching the next line
            // fails EXPECT_TRUE.
            const QString field = basQRIM::GetNextField(line);
            EXPECT_TRUE(c.readable);
            // Writing the field and reading it back must give it unchanged, and must leave only
            // the "1" after the comma.
            QString written = basQRIM::Quote(field) + ",1";
            EXPECT_EQ(basQRIM::GetNextField(written), field);
            EXPECT_EQ(written, "1");
        } catch (const vb::Error& e) {
            EXPECT_FALSE(c.readable);
            EXPECT_EQ(e.Number(), vb::ErrOverflow);
        }
    }
}

// Only these pass: an optional sign, digits with at most one point and at least one digit, and an
// optional exponent with digits. Blanks at either end, hex prefixes, a decimal comma and named
// values such as nan or inf all fail.
TEST(Codec, NumericTestIsStrict)
{
    for (const char* yes : {"12", "-3", "+4", "10.5", ".5", "5.", "1E5", "1e-05", "-2.5E+3"})
        EXPECT_TRUE(basQRIM::IsNumericField(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", "abc", ".", "-", "1.2.3", "1E", "E5", "nan", "inf", "Infinity", "0x1A", "&H10", "1,5",
                           "12 ", " 12", "1e5x", "12abc", "--1"})
        EXPECT_FALSE(basQRIM::IsNumericField(QString::fromLatin1(no))) << no;
}

// IntegerField rounds half to even, 12.5 to 12 and 13.5 to 14, and accepts exponent form such as
// 3.2767E4 = 32767. It throws ErrOverflow outside -32768 to 32767, even for 1E999, which is also
// beyond the range of a double.
TEST(Codec, IntegerFieldsRoundHalfToEvenAndOverflowOutside16Bits)
{
    EXPECT_EQ(basQRIM::IntegerField("12.5"), 12);
    EXPECT_EQ(basQRIM::IntegerField("13.5"), 14);
    EXPECT_EQ(basQRIM::IntegerField("-32768"), -32768);
    EXPECT_EQ(basQRIM::IntegerField("3.2767E4"), 32767);
    for (const char* big : {"32768", "-32769", "1E300", "1E999"}) {
        try {
            basQRIM::IntegerField(QString::fromLatin1(big));
            ADD_FAILURE() << big << " did not overflow";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), vb::ErrOverflow) << big;
        }
    }
}

// 1E39 lies beyond the largest float, about 3.4E38, so it overflows in either sign.
TEST(Codec, SingleFieldsOverflowBeyondTheRangeOfASingle)
{
    EXPECT_FLOAT_EQ(basQRIM::SingleField("10.5"), 10.5f);
    EXPECT_THROW(basQRIM::SingleField("1E39"), vb::Error);
    EXPECT_THROW(basQRIM::SingleField("-1E39"), vb::Error);
}

TEST(Codec, NumbersUseAPointWhateverTheLocale)
{
    // A locale whose decimal separator is a comma, when one is installed.
    const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    // The locale name is copied at once because later setlocale calls may overwrite the string
    // that setlocale returns.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    for (const char* l : commaLocales)
        if (std::setlocale(LC_ALL, l)) {
            switched = true;
            break;
        }
    // Qt's own default locale too, which needs no system locale data.
    const QLocale savedQt;
    // The checks run under Qt's German locale in every case, so they still test the point
    // separator when no C library comma locale is found.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(basQRIM::NumberField(10.5f), "10.5");
    // A whole value is written without a fractional part.
    EXPECT_EQ(basQRIM::NumberField(12.0f), "12");
    EXPECT_EQ(basQRIM::NumberField(int32_t{-7}), "-7");
    EXPECT_FLOAT_EQ(basQRIM::SingleField("10.25"), 10.25f);
    EXPECT_EQ(basQRIM::IntegerField("2.5E1"), 25);
    // Both locales are restored before the skip, since GTEST_SKIP returns from the test at once.
    QLocale::setDefault(savedQt);
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched)
        GTEST_SKIP() << "no C library locale with a decimal comma installed; checked with Qt's German locale";
}

} // namespace
