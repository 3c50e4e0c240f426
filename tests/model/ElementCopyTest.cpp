// What the element classes compare, and how they copy: which font and
// picture objects are replaced, which are loaded in place, and which
// thumbnails a copy deletes.

#include "ModelTestSupport.h"

#include "model/C_Corner.h"
#include "model/C_Money.h"
#include "model/C_News.h"
#include "model/C_Space.h"
#include "model/C_Token.h"
#include "platform/MsgBox.h"

#include <QFile>
#include <functional>

namespace {

// Fixture for the copy and compare tests. It writes a.bmp and b.bmp into the games folder, and m_a
// and m_b hold the paths WriteFile returns, so that pictures can be given a differing full path.
class ElementCopy : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        UseFakeMeasurer();
        m_a = WriteFile(GamesFolder() + QStringLiteral("/a.bmp"), "BM");
        m_b = WriteFile(GamesFolder() + QStringLiteral("/b.bmp"), "BM");
    }

    // For each change: a fresh copy of master is equal to it; after the change
    // it differs exactly when expected, seen from both sides.
    template <class E> void ExpectDifferences(const E& master, const std::vector<std::pair<const char*, std::function<void(E&)>>>& changes, bool expected)
    {
        // Each change gets its own fresh copy, so no change is hidden by an earlier one. Checking
        // both directions requires IsDifferentFrom to agree from either side.
        for (const auto& [name, change] : changes) {
            E copy;
            copy.LoadFromObject(master);
            EXPECT_FALSE(copy.IsDifferentFrom(master)) << name;
            change(copy);
            EXPECT_EQ(copy.IsDifferentFrom(master), expected) << name;
            EXPECT_EQ(master.IsDifferentFrom(copy), expected) << name;
        }
    }

    // A thumbnail is a file in the games folder; HasThumb shows whether a copy has deleted it.
    void Thumb(const QString& name) const { WriteFile(GamesFolder() + "/" + name, "BM"); }
    bool HasThumb(const QString& name) const { return QFile::exists(GamesFolder() + "/" + name); }

    QString m_a, m_b;
};

TEST_F(ElementCopy, SpaceComparesEveryField)
{
    C_Space master;
    // The record holds three lines and names a.bmp. The SetText below drops the line count to one,
    // so "Two" and "Three" are kept beyond the count.
    QString line = QStringLiteral("12, \"One\\nTwo\\nThree\", \"a.bmp\",5,6,7, \"Arial\",B,12");
    master.SetQuotedString(line);
    master.SetText(QStringLiteral("One"));  // lines 1 and 2 stay behind the count
    master.Cost = QStringLiteral("$200");
    master.SpaceColor = 0x008000;

    // Every field counts, including lines beyond the count and the last of the ten lines. Strings
    // and sizes compare exactly, so a trailing blank in Cost, or 0.001 added to the size, is a
    // difference.
    ExpectDifferences<C_Space>(master,
                               {{"Index", [](C_Space& s) { s.Index = 13; }},
                                {"Cost case", [](C_Space& s) { s.Cost = QStringLiteral("$200 "); }},
                                {"line in use", [](C_Space& s) { s.LetText(0, QStringLiteral("one")); }},
                                {"line beyond the count", [](C_Space& s) { s.LetText(2, QStringLiteral("3")); }},
                                {"last line", [](C_Space& s) { s.LetText(9, QStringLiteral("z")); }},
                                {"NLines", [](C_Space& s) { s.LetNLines(2); }},
                                {"CostColor", [](C_Space& s) { s.CostColor = 1; }},
                                {"stored size", [](C_Space& s) { s.m_fTextSize += 0.001f; }},
                                {"SpaceType", [](C_Space& s) { s.SpaceType = QStringLiteral("P"); }},
                                {"SpaceColor", [](C_Space& s) { s.SpaceColor = -1; }},
                                {"IsShowing", [](C_Space& s) { s.IsShowing = true; }},
                                {"font", [](C_Space& s) { s.Font().LetItalic(true); }},
                                {"picture", [](C_Space& s) { s.Image().LetZoom(8); }}},
                               true);
    boxes.Queue(platform::vbOK);  // the bad-path warning
    // Picture placement X and a bad path are not compared, so these changes leave the copy equal
    // to master.
    ExpectDifferences<C_Space>(master,
                               {{"picture placement", [](C_Space& s) { s.Image().X = 0.25f; }},
                                {"picture bad path", [](C_Space& s) { s.Image().LetBadPath(QStringLiteral("z")); }}},
                               false);
}

TEST_F(ElementCopy, SpaceCopyReplacesOnlyDifferingObjectsAndDeletesNoThumbnail)
{
    C_Space master;
    QString line = QStringLiteral("12, \"A\", \"a.bmp\",5,6,7, \"Arial\",B,12");
    master.SetQuotedString(line);

    C_Space copy;
    copy.LoadFromObject(master);
    EXPECT_FALSE(copy.IsDifferentFrom(master));
    // The first copy creates its own font and picture objects instead of pointing at master's.
    EXPECT_NE(&copy.Font(), &master.Font()) << "never shares an object";
    EXPECT_NE(&copy.Image(), &master.Image());

    // Equal objects stay; a differing one is replaced by a new object.
    const C_FontInfo* font = &copy.Font();
    const C_Image* image = &copy.Image();
    copy.LoadFromObject(master);
    EXPECT_EQ(&copy.Font(), font);
    EXPECT_EQ(&copy.Image(), image);

    // The thumbnail exists before the copy that replaces both objects, so the check below can see
    // whether the replacement deletes it.
    Thumb(QStringLiteral("Space12.bmp"));
    master.Image().LetFullPath(m_b);
    master.Font().LetSize(20);
    copy.LoadFromObject(master);
    EXPECT_NE(&copy.Font(), font);
    EXPECT_NE(&copy.Image(), image);
    // After replacement the copy still equals master, so the new objects carry master's changed
    // path and size.
    EXPECT_FALSE(copy.IsDifferentFrom(master));
    EXPECT_TRUE(HasThumb(QStringLiteral("Space12.bmp"))) << "the new picture object deletes nothing";
}

TEST_F(ElementCopy, TokenComparesAndCopiesLikeASpace)
{
    C_Token master;
    QString line = QStringLiteral("3, \"One\\nTwo\", \"a.bmp\",1,2,3, \"Arial\",R,30");
    master.SetQuotedString(line);
    master.SetText(QStringLiteral("One"));
    master.BackColor = 0xDD9300;
    // Tokens compare like spaces, lines beyond the count and the exact stored size included. The
    // family change differs only in letter case, so the family comparison is case sensitive.
    ExpectDifferences<C_Token>(master,
                               {{"Index", [](C_Token& t) { t.Index = 4; }},
                                {"line beyond the count", [](C_Token& t) { t.LetText(1, QStringLiteral("two")); }},
                                {"NLines", [](C_Token& t) { t.LetNLines(2); }},
                                {"stored size", [](C_Token& t) { t.m_fTextSize = 1; }},
                                {"BackColor", [](C_Token& t) { t.BackColor = 0; }},
                                {"font", [](C_Token& t) { t.Font().LetFamily(QStringLiteral("arial")); }},
                                {"picture", [](C_Token& t) { t.Image().LetYCenter(9); }}},
                               true);

    // Token3.bmp is written first. Then only master's picture index changes, which is enough to
    // make the picture differ and be replaced, and the file still survives.
    Thumb(QStringLiteral("Token3.bmp"));
    C_Token copy;
    copy.LoadFromObject(master);
    const C_Image* image = &copy.Image();
    master.Image().Index = 4;
    copy.LoadFromObject(master);
    EXPECT_NE(&copy.Image(), image);
    EXPECT_TRUE(HasThumb(QStringLiteral("Token3.bmp")));
}

TEST_F(ElementCopy, CornerComparesEveryFieldAndReplacesObjects)
{
    C_Corner master;
    QString line = QStringLiteral("2, \"FREE\\nSPACE\", \"REST\", \"a.bmp\",0,0,0, \"Arial\",R,12");
    master.SetQuotedString(line);
    // Block 0 of the record has two lines; setting it to "FREE" leaves "SPACE" beyond the count.
    master.SetText(0, QStringLiteral("FREE"));
    master.X = 0.1f;
    master.Y = 0.2f;
    using K = C_Corner;
    // A corner compares X and Y, both blocks including the lines beyond their counts, and a
    // separate size for each block.
    ExpectDifferences<K>(master,
                         {{"Index", [](K& k) { k.Index = 1; }},
                          {"X", [](K& k) { k.X = 0.3f; }},
                          {"Y", [](K& k) { k.Y = 0.3f; }},
                          {"IsShowing", [](K& k) { k.IsShowing = true; }},
                          {"block 0 count", [](K& k) { k.LetNLines(0, 2); }},
                          {"block 0 line beyond the count", [](K& k) { k.LetTextLine(0, 1, QStringLiteral("space")); }},
                          {"block 1 line", [](K& k) { k.LetTextLine(1, 9, QStringLiteral("x")); }},
                          {"block 1 count", [](K& k) { k.LetNLines(1, 0); }},
                          {"size 0", [](K& k) { k.m_fTextSize0 = 1; }},
                          {"size 1", [](K& k) { k.m_fTextSize1 = 1; }},
                          {"font", [](K& k) { k.Font().LetBold(true); }},
                          {"picture", [](K& k) { k.Image().LetXCenter(4); }}},
                         true);

    Thumb(QStringLiteral("Corner2.bmp"));
    C_Corner copy;
    copy.LoadFromObject(master);
    // As for spaces, an equal font is kept and a changed one is replaced, and Corner2.bmp survives
    // the replacement.
    const C_FontInfo* font = &copy.Font();
    copy.LoadFromObject(master);
    EXPECT_EQ(&copy.Font(), font);
    master.Font().LetBold(true);
    copy.LoadFromObject(master);
    EXPECT_NE(&copy.Font(), font);
    EXPECT_TRUE(HasThumb(QStringLiteral("Corner2.bmp")));
}

TEST_F(ElementCopy, NewsCardLoadsFontsIntoItsOwnObjects)
{
    C_News master;
    QString line = QStringLiteral("4, \"Win\", \"Arial\",I,10,\"Arial\",B,14");
    master.SetQuotedString(line);
    // The head font change only adds a trailing blank to the family, and that still counts as a
    // difference.
    ExpectDifferences<C_News>(master,
                              {{"Index", [](C_News& n) { n.Index = 5; }},
                               {"Text", [](C_News& n) { n.LetText(QStringLiteral("win")); }},
                               {"body font", [](C_News& n) { n.FontBody().LetSize(11); }},
                               {"head font", [](C_News& n) { n.FontHead().LetFamily(QStringLiteral("Arial ")); }}},
                              true);
    // Unlike the other elements, a news card loads fonts in place. The addresses taken from a
    // default card still hold after copying a master that has other fonts.
    C_News copy;
    const C_FontInfo* body = &copy.FontBody();
    const C_FontInfo* head = &copy.FontHead();
    copy.LoadFromObject(master);
    EXPECT_EQ(&copy.FontBody(), body);
    EXPECT_EQ(&copy.FontHead(), head);
    EXPECT_FALSE(copy.IsDifferentFrom(master));
}

TEST_F(ElementCopy, MoneyNoteLoadsPicturesInPlaceAndDeletesNoThumbnail)
{
    C_Money master;
    QString line = QStringLiteral("1, \"FIVE\\nHUNDRED\", \"500\",\"a.bmp\",3,4,5");
    master.SetQuotedString(line);
    // The frame picture points at b.bmp, while the face keeps a.bmp from the record.
    master.BackImage().LetFullPath(m_b);
    master.BackColor = 0xD8D3FA;
    ExpectDifferences<C_Money>(master,
                               {{"Index", [](C_Money& m) { m.Index = 2; }},
                                {"face", [](C_Money& m) { m.FaceImage().LetZoom(1); }},
                                {"frame", [this](C_Money& m) { m.BackImage().LetFullPath(m_a); }},
                                {"text 0", [](C_Money& m) { m.LetText(0, QStringLiteral("500")); }},
                                {"text 1", [](C_Money& m) { m.LetText(1, QStringLiteral("")); }},
                                {"BackColor", [](C_Money& m) { m.BackColor = 0; }}},
                               true);

    // A note of the model holds its face picture for good; a copy into it
    // loads the picture in place, and no copy deletes the note's thumbnail.
    C_Money model;
    model.LoadFromObject(master);
    const C_Image* face = &model.FaceImage();
    const C_Image* frame = &model.BackImage();
    // Money1.bmp is written after the first copy, so the second copy, into equal objects, can be
    // checked for deleting it.
    Thumb(QStringLiteral("Money1.bmp"));
    model.LoadFromObject(master);
    EXPECT_TRUE(HasThumb(QStringLiteral("Money1.bmp")));

    C_Money working;
    // The working copy moves its face to b.bmp. Copying it back into model loads that path into
    // the same face object.
    working.LoadFromObject(model);
    working.FaceImage().LetFullPath(m_b);
    model.LoadFromObject(working);
    EXPECT_EQ(&model.FaceImage(), face);
    EXPECT_EQ(&model.BackImage(), frame);
    EXPECT_EQ(model.FaceImage().FullPath(), m_b);
    EXPECT_TRUE(HasThumb(QStringLiteral("Money1.bmp")));
}

} // namespace
