// The font choice: its record part, comparison, copy and the font dialog.

#include "ModelTestSupport.h"

#include "model/C_FontInfo.h"
#include "platform/CommonDialog.h"
#include "platform/vbrt.h"

#include <QFont>
#include <QFontInfo>
#include <cmath>

namespace {

struct FontReadCase {
    const char* name;
    QString line;
    QString family;
    bool bold;
    bool italic;
    float size;         // read as a font part alone
    float elementSize;  // read as the font part of an element's record
    QString rest;
};

class FontRecordRead : public ::testing::TestWithParam<FontReadCase> {};

// Each case is read twice, once by each reader, each time into a fresh object, so any default seen
// comes from the reader itself; only the expected size may differ between the two readers.
TEST_P(FontRecordRead, AppliesTheDefaultsOfEachField)
{
    const FontReadCase& c = GetParam();
    for (const bool element : {false, true}) {
        C_FontInfo f;
        QString line = c.line;
        // Both readers take the line by reference, cut the font part off it and return what is
        // left.
        const QString rest = element ? f.SetQuotedStringOfElement(line) : f.SetQuotedString(line);
        EXPECT_EQ(f.Family(), c.family);
        EXPECT_EQ(f.Bold(), c.bold);
        EXPECT_EQ(f.Italic(), c.italic);
        EXPECT_EQ(f.Size(), element ? c.elementSize : c.size) << (element ? "element" : "font part");
        EXPECT_EQ(rest, c.rest);
        // The line handed in must be shortened in place to the same remainder the call returned.
        EXPECT_EQ(line, c.rest);
    }
}

// The cases show that a style counts only as a whole token, in either case: "B", "I", "BI" or
// "IB"; "X", "BIB" or an empty field give plain. An empty family becomes "Arial", and a size that
// is empty, not a number, negative, vanishingly small or NaN becomes 12. In "10,5" the comma ends
// the size field, so the size is 10 and "5" is left over.
INSTANTIATE_TEST_SUITE_P(
    FontInfo, FontRecordRead,
    ::testing::Values(
        FontReadCase{"EmptyLine", "", "Arial", false, false, 12, 12, ""},
        FontReadCase{"ArialBold", "\"Arial\",B,12", "Arial", true, false, 12, 12, ""},
        FontReadCase{"StyleLowerIb", "\"Arial\",ib,10.5", "Arial", true, true, 10.5f, 10.5f, ""},
        FontReadCase{"StyleItalic", "\"Arial\",I,9", "Arial", false, true, 9, 9, ""},
        FontReadCase{"StyleUnknown", "\"Arial\",X,9", "Arial", false, false, 9, 9, ""},
        FontReadCase{"StyleBIB", "\"Arial\",BIB,9", "Arial", false, false, 9, 9, ""},
        FontReadCase{"StyleEmpty", "\"Arial\",,9", "Arial", false, false, 9, 9, ""},
        FontReadCase{"SizeText", "\"Arial\",R,abc", "Arial", false, false, 12, 12, ""},
        FontReadCase{"SizeEmpty", "\"Arial\",R,", "Arial", false, false, 12, 12, ""},
        FontReadCase{"SizeCommaDecimal", "\"Arial\",R,10,5", "Arial", false, false, 10, 10, "5"},
        // A new object writes a size of 0 and gets it back; in an element's
        // record no size that would make its text vanish is taken.
        FontReadCase{"FreshObjectRecord", "\"\",R,0", "Arial", false, false, 0, 12, ""},
        FontReadCase{"SizeNegative", "\"Arial\",R,-4", "Arial", false, false, 12, 12, ""},
        FontReadCase{"SizeVanishing", "\"Arial\",R,1E-44", "Arial", false, false, 12, 12, ""},
        FontReadCase{"SizeNaNText", "\"Arial\",R,NaN", "Arial", false, false, 12, 12, ""},
        // A font request takes no longer family name.
        FontReadCase{"FamilyCutTo31", "\"Abcdefghij Abcdefghij Abcdefghij Abc\",R,9", "Abcdefghij Abcdefghij Abcdefghi",
                     false, false, 9, 9, ""},
        FontReadCase{"RestKept", "\"Times New Roman\",BI,14, \"x\"", "Times New Roman", true, true, 14, 14,
                     "\"x\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Derives from the model fixture for its ExpectError helper and the error log it reads.
class FontInfoErrors : public modeltest::ModelTest {};

// The 1E39 size is beyond the largest single-precision value, so unlike the other bad sizes it
// does not fall back to 12: the read raises an overflow error, and the log names the reading
// procedure.
TEST_F(FontInfoErrors, SizeBeyondASingleFailsTheRead)
{
    C_FontInfo f;
    QString line = QStringLiteral("\"Arial\",R,1E39");
    ExpectError(vb::ErrOverflow, [&] { f.SetQuotedString(line); });
    EXPECT_TRUE(ReadLog().contains(QStringLiteral("C_FontInfoSetQuotedString")));
}

TEST(FontInfo, WritesItsRecordPart)
{
    C_FontInfo fresh;
    // A new object writes an empty family, "R" and a size of 0, the record that FreshObjectRecord
    // above reads back.
    EXPECT_EQ(fresh.GetQuotedString(), "\"\",R,0");

    struct Case {
        bool bold, italic;
        float size;
        const char* record;
    } cases[] = {{false, false, 12, "\"Arial\",R,12"},
                 {true, false, 12, "\"Arial\",B,12"},
                 {false, true, 10.5f, "\"Arial\",I,10.5"},
                 {true, true, 8.25f, "\"Arial\",BI,8.25"}};
    for (const Case& c : cases) {
        C_FontInfo f;
        // Load takes family, italic, bold, size: italic comes before bold, unlike the "BI" order
        // of the record.
        f.Load(QStringLiteral("Arial"), c.italic, c.bold, c.size);
        // Sizes are written without trailing zeros, as 12, 10.5 and 8.25.
        EXPECT_EQ(f.GetQuotedString(), QString::fromLatin1(c.record));
        QString line = f.GetQuotedString();
        C_FontInfo back;
        back.SetQuotedString(line);
        // A record written and read back gives an object equal to the one that wrote it.
        EXPECT_FALSE(back.IsDifferentFrom(f)) << c.record;
    }
}

TEST(FontInfo, ComparesEveryFieldExactlyAndCopiesThem)
{
    C_FontInfo a;
    a.Load(QStringLiteral("Arial"), false, true, 12);
    // Copies a into a fresh object, checks that the copy compares equal, applies one change and
    // reports whether the change is seen from both sides, so the comparison must hold in both
    // directions.
    const auto changed = [&](auto change) {
        C_FontInfo b;
        b.LoadFromObject(a);
        EXPECT_FALSE(b.IsDifferentFrom(a));
        change(b);
        return b.IsDifferentFrom(a) && a.IsDifferentFrom(b);
    };
    // Family names compare with case: "arial" differs from "Arial".
    EXPECT_TRUE(changed([](C_FontInfo& b) { b.LetFamily(QStringLiteral("arial")); }));
    EXPECT_TRUE(changed([](C_FontInfo& b) { b.LetBold(false); }));
    EXPECT_TRUE(changed([](C_FontInfo& b) { b.LetItalic(true); }));
    // Sizes compare exactly: the very next float above 12 already counts as a change.
    EXPECT_TRUE(changed([](C_FontInfo& b) { b.LetSize(std::nextafter(12.0f, 13.0f)); }));
}

class FontDialog : public modeltest::ModelTest {};

TEST_F(FontDialog, MovesTheChoiceIntoTheDialogAndBack)
{
    C_FontInfo fi;
    fi.Load(QStringLiteral("Times New Roman"), true, false, 14);
    platform::CommonDialog dlg;
    // The choice is copied into the dialog's fields, and Flags is set to 1.
    basQRIM::FontInfoToDialog(dlg, fi);
    EXPECT_EQ(dlg.Flags, 1);
    EXPECT_EQ(dlg.FontName, "Times New Roman");
    EXPECT_FALSE(dlg.FontBold);
    EXPECT_TRUE(dlg.FontItalic);
    EXPECT_EQ(dlg.FontSize, 14.0f);

    platform::FontChoice picked;
    picked.name = QStringLiteral("Liberation Mono");
    picked.size = 10.5f;
    picked.bold = true;
    picked.italic = false;
    // The scripted dialogs answer the next ShowFont with this choice.
    dialogs.fonts.push_back(picked);
    dlg.ShowFont();
    // Everything the dialog returned is taken: family, bold, italic and size.
    basQRIM::FontInfoFromDialog(dlg, fi);
    EXPECT_EQ(fi.Family(), "Liberation Mono");
    EXPECT_TRUE(fi.Bold());
    EXPECT_FALSE(fi.Italic());
    EXPECT_EQ(fi.Size(), 10.5f);
}

TEST_F(FontDialog, CancelChangesNothing)
{
    C_FontInfo fi;
    fi.Load(QStringLiteral("Arial"), false, true, 12);
    C_FontInfo before;
    before.LoadFromObject(fi);
    platform::CommonDialog dlg;
    basQRIM::FontInfoToDialog(dlg, fi);
    // An empty optional scripts a cancelled dialog, after which reading the dialog back leaves
    // every field as it was.
    dialogs.fonts.push_back(std::nullopt);
    dlg.ShowFont();
    basQRIM::FontInfoFromDialog(dlg, fi);
    EXPECT_FALSE(fi.IsDifferentFrom(before));
}

TEST_F(FontDialog, KeepsTheStoredFamilyWhenTheDialogGivesItsStandIn)
{
    // Asks Qt which family it actually matches for "Arial"; the case only makes sense where that
    // is some other installed family.
    const QString standIn = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    if (standIn == QLatin1String("Arial"))
        GTEST_SKIP() << "Arial itself is installed";
    C_FontInfo fi;
    fi.Load(QStringLiteral("Arial"), false, false, 12);
    platform::CommonDialog dlg;
    basQRIM::FontInfoToDialog(dlg, fi);
    // The user changed only the size; the dialog names the family it showed.
    platform::FontChoice shown;
    shown.name = standIn;
    shown.size = 16;
    dialogs.fonts.push_back(shown);
    dlg.ShowFont();
    basQRIM::FontInfoFromDialog(dlg, fi);
    // The dialog named the family that the stored one resolves to, so the stored name is kept and
    // only the new size is taken.
    EXPECT_EQ(fi.Family(), "Arial");
    EXPECT_EQ(fi.Size(), 16.0f);
}

TEST_F(FontDialog, AFamilyNameLongerThanAFontRequestHoldsIsCut)
{
    // A longer name could not make a font, and fitting the element's text
    // would then end the program.
    C_FontInfo fi;
    fi.Load(QStringLiteral("Arial"), false, false, 12);
    platform::CommonDialog dlg;
    basQRIM::FontInfoToDialog(dlg, fi);
    platform::FontChoice picked;
    picked.name = QString(40, QLatin1Char('F'));
    picked.size = 12;
    dialogs.fonts.push_back(picked);
    dlg.ShowFont();
    basQRIM::FontInfoFromDialog(dlg, fi);
    // The 40 letters are cut to 31, the same limit the record reader applies in FamilyCutTo31.
    EXPECT_EQ(fi.Family(), QString(31, QLatin1Char('F')));
}

} // namespace
