/*
 * Tests Windows metafile handling: the name check, the checks Metafile::FromBits makes against
 * each record's sizes, counts, object indices and embedded bitmaps, and playback through
 * BMP_DrawWMF, PlayMetafileInRect and Picture. Most cases build their bytes with the Wmf fixture,
 * then either hand them straight to FromBits or write them under the games folder and draw from
 * the path. WmfTest gives each test a 200 x 200 white RGB32 image wrapped in an image device
 * context. Pixels are read back through GetPixel, or for the bounding box of everything drawn,
 * straight from the image after FlushDC. Tests that draw from files also check the message boxes
 * recorded in boxes.
 */
#include "BmpFixtures.h"
#include "TestEnv.h"
#include "WmfFixtures.h"

#include "foundation/basBMP.h"
#include "platform/DibReader.h"
#include "platform/Gdi.h"
#include "platform/Metafile.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLocale>

using namespace wmffixture;
using bmpfixture::Dib;
using testsupport::VelmoraTest;
namespace gdi = platform::gdi;

namespace {

// These are in the form Pixel returns and Brush and Pen take, so pure red is the low byte,
// 0x0000FF.
constexpr uint32_t kRed = 0x0000FF;    // device colours 0x00BBGGRR
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// A red box over the whole 100 x 100 window.
Wmf RedBox()
{
    // Select(0) and Select(1) pick the brush and the pen by the slots they were created into. The
    // pen has the fill colour, and the rectangle covers the whole window, so the drawn area is
    // exactly the target rectangle.
    Wmf w;
    w.Window(0, 0, 100, 100).Brush(0, kRed).Select(0).Pen(0, 0, kRed).Select(1).Rect(RECTANGLE, 0, 0, 100, 100);
    return w;
}

class WmfTest : public VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        // Filled white so that Drawn counts every pixel the metafile paints; RGB32 pixels carry
        // 0xFF alpha, which Drawn masks off.
        m_image = QImage(200, 200, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        // The context draws into m_image, which stays alive until TearDown has deleted the
        // context.
        m_hdc = gdi::CreateImageDC(&m_image);
    }
    void TearDown() override
    {
        // Released before the base teardown, reversing the order of SetUp.
        gdi::DeleteDC(m_hdc);
        VelmoraTest::TearDown();
    }
    QString Write(const QString& name, const QByteArray& bytes) const { return WriteFile(GamesFolder() + "/" + name, bytes); }
    // Read through the context, so the value is 0x00BBGGRR like kRed and the other constants, not
    // QImage's 0xAARRGGBB.
    uint32_t Pixel(int32_t x, int32_t y) const { return static_cast<uint32_t>(gdi::GetPixel(m_hdc, x, y)); }
    // The smallest rectangle holding every pixel that is not white.
    QRect Drawn()
    {
        // Flushed first because the pixels below are read from m_image itself rather than through
        // the context.
        gdi::FlushDC(m_hdc);
        // A null QRect united with 1 x 1 rectangles grows to their bounding box; if nothing is
        // drawn it stays null and compares equal to QRect().
        QRect r;
        for (int y = 0; y < m_image.height(); ++y)
            for (int x = 0; x < m_image.width(); ++x)
                if ((m_image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    QImage m_image;
    gdi::HDC m_hdc = 0;
};

TEST(WmfName, MetafilesAreKnownByTheirLastFourCharactersInAnyCase)
{
    // "/a/b.wmf.bak" and the bare "wmf" show that only a final ".wmf", in any case, makes a
    // metafile.
    struct Case { const char* path; bool wmf; };
    for (const Case& c : {Case{"/a/b.wmf", true}, Case{"/a/B.WMF", true}, Case{"/a/b.Wmf", true},
                          Case{"/a/b.wmf.bak", false}, Case{"/a/b.emf", false}, Case{"wmf", false}})
        EXPECT_EQ(basBMP::IsWMF(c.path), c.wmf) << c.path;
}

// Every defect of the data refuses the metafile whole; records that are
// merely unknown, or objects that are not there, do not.
TEST(WmfRecords, EveryRecordSizeCountIndexAndBitmapIsCheckedAgainstTheData)
{
    // Announces 32767 points but supplies a single pair, so the record is far shorter than the
    // points it claims.
    QByteArray words;
    Put16(words, 32767);  // points announced
    Put16(words, 1);
    Put16(words, 1);
    // Written as the 16-bit word 0xFFFE, which a signed reader sees as a count of -2.
    QByteArray negative;
    Put16(negative, -2);
    // Two polygons of 3 and 60000 points, with no point data after the counts.
    QByteArray polyCounts;
    Put16(polyCounts, 2);
    Put16(polyCounts, 3);
    Put16(polyCounts, 60000);
    // Claims 40 characters but only four follow.
    QByteArray longText;
    Put16(longText, 40);
    longText.append("abcd");
    Dib dib;
    dib.width = 4;
    dib.height = 4;
    // A header claiming 100000 x 100000 pixels, far beyond the 16 bytes supplied.
    Dib huge = dib;
    huge.width = 100000;
    huge.height = 100000;
    huge.rawPixels = QByteArray(16, '\0');
    Dib planes = dib;
    planes.planes = 2;
    Dib depth = dib;
    depth.bits = 7;
    // Byte 2 starts the header-size word that Plain writes as 9, so the header now claims 8 words.
    QByteArray badHeader = Wmf().Plain();
    badHeader[2] = 8;

    struct Case { const char* name; QByteArray bits; bool accepted; };
    // The head of a record is 6 bytes, so the 4 trailing zero bytes cannot form one; a size of 2
    // words is smaller than that head. Wmf(n) sets the object table to n slots: with 2 slots,
    // index 2 is out of range, while selecting the empty slot 1 is allowed. A deleted slot may be
    // filled again, but a second object in a one-slot table is refused.
    const Case cases[] = {
        {"nothing at all", QByteArray(), false},
        {"header alone", Wmf().Plain(false), true},
        {"header of the wrong size", badHeader, false},
        {"whole records without an end record", RedBox().Plain(false), true},
        {"a partial record head at the end", RedBox().Plain(false) + QByteArray(4, '\0'), false},
        {"record smaller than its head", Wmf().Sized(RECTANGLE, QByteArray(8, '\0'), 2).Plain(), false},
        {"truncated record", Wmf().Sized(RECTANGLE, QByteArray(8, '\0'), 100).Plain(false), false},
        {"rectangle missing values", Wmf().Words(RECTANGLE, {1, 2}).Plain(), false},
        {"huge point count", Wmf().Raw(POLYGON, words).Plain(), false},
        {"negative point count", Wmf().Raw(POLYLINE, negative).Plain(), false},
        {"poly-polygon points beyond the record", Wmf().Raw(POLYPOLYGON, polyCounts).Plain(), false},
        {"text longer than its record", Wmf().Raw(TEXTOUT, longText).Plain(), false},
        {"font record too short", Wmf().Raw(CREATEFONTINDIRECT, QByteArray(10, '\0')).Plain(), false},
        {"object index out of range", Wmf(2).Pen(0, 1, 0).Select(2).Plain(), false},
        {"deleting beyond the table", Wmf(2).Delete(7).Plain(), false},
        {"selecting an empty slot", Wmf(2).Select(1).Plain(), true},
        {"more objects than the table holds", Wmf(1).Pen(0, 1, 0).Brush(0, 0).Plain(), false},
        {"a deleted object's slot used again", Wmf(1).Pen(0, 1, 0).Delete(0).Brush(0, 0).Select(0).Plain(), true},
        {"unknown record", Wmf().Words(0x0626, {1, 2, 3}).Plain(), true},
        {"bitmap", Wmf().StretchDib(gdi::SRCCOPY, 0, 0, 4, 4, 4, 4, dib.Bytes()).Plain(), true},
        {"bitmap rows beyond the record", Wmf().StretchDib(gdi::SRCCOPY, 0, 0, 4, 4, 4, 4, dib.Bytes().chopped(2)).Plain(), false},
        {"bitmap of a huge size", Wmf().StretchDib(gdi::SRCCOPY, 0, 0, 4, 4, 4, 4, huge.Bytes()).Plain(), false},
        {"bitmap of two planes", Wmf().StretchDib(gdi::SRCCOPY, 0, 0, 4, 4, 4, 4, planes.Bytes()).Plain(), false},
        {"bitmap of 7 bits a pixel", Wmf().StretchDib(gdi::SRCCOPY, 0, 0, 4, 4, 4, 4, depth.Bytes()).Plain(), false},
        {"bitmap header cut short", Wmf().StretchDib(gdi::SRCCOPY, 0, 0, 4, 4, 4, 4, dib.Header().left(30)).Plain(), false},
    };
    // FromBits refuses by returning null, so acceptance is checked as a non-null result.
    for (const Case& c : cases)
        EXPECT_EQ(platform::Metafile::FromBits(c.bits) != nullptr, c.accepted) << c.name;
}

TEST_F(WmfTest, PlainAndPlaceableFilesFillTheSameRectangle)
{
    QImage images[2];
    // The placeable bounds 0..100 match the window, so both forms must give the same pixels.
    const QByteArray files[2] = {RedBox().Plain(), RedBox().Placeable(0, 0, 100, 100)};
    for (int i = 0; i < 2; ++i) {
        m_image.fill(Qt::white);
        QString warned;
        // The last four arguments are the target left, top, width and height, which is why Drawn
        // must equal QRect(20, 30, 80, 60).
        basBMP::BMP_DrawWMF(m_hdc, Write(QString("box%1.wmf").arg(i), files[i]), warned, 20, 30, 80, 60);
        EXPECT_EQ(Drawn(), QRect(20, 30, 80, 60)) << i;
        EXPECT_EQ(Pixel(60, 60), kRed);
        // warned is set to a path only when that file cannot be drawn, so a good file leaves it
        // empty.
        EXPECT_TRUE(warned.isEmpty());
        images[i] = m_image.copy();
    }
    EXPECT_EQ(images[0], images[1]);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WmfTest, PlayingLeavesTheContextAsFoundAndFreesEveryObject)
{
    Wmf w = RedBox();
    // Changes the map mode, viewport origin and text colour, selects a font from slot 2, and
    // restores five levels after one save; the checks below expect the caller's state back
    // unchanged. SETTEXTCOLOR takes the low word first, so {0x00FF, 0} is red.
    w.Words(SETMAPMODE, {gdi::MM_TEXT}).Words(SETVIEWPORTORG, {7, 7}).Words(SETTEXTCOLOR, {0x00FF, 0}).Font(12, "Arial").Select(2)
        .Words(SAVEDC, {}).Words(RESTOREDC, {-5});
    const QString path = Write("state.wmf", w.Plain());
    // Counted before playing, so every object the metafile created must be freed again afterwards.
    const int32_t objects = gdi::LiveObjectCount();
    const gdi::HGDIOBJ pen = gdi::GetCurrentObject(m_hdc, gdi::OBJ_PEN);
    const gdi::HGDIOBJ font = gdi::GetCurrentObject(m_hdc, gdi::OBJ_FONT);
    // Green is set before playing so the check can tell the caller's colour apart from the
    // metafile's red.
    gdi::SetTextColor(m_hdc, kGreen);
    QString warned;
    basBMP::BMP_DrawWMF(m_hdc, path, warned, 0, 0, 50, 50);
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
    EXPECT_EQ(gdi::GetCurrentObject(m_hdc, gdi::OBJ_PEN), pen);
    EXPECT_EQ(gdi::GetCurrentObject(m_hdc, gdi::OBJ_FONT), font);
    EXPECT_EQ(gdi::GetTextColor(m_hdc), static_cast<int32_t>(kGreen));
    EXPECT_EQ(gdi::GetMapMode(m_hdc), gdi::MM_TEXT);
    // Preset to -1 so that a call that wrote nothing would fail the checks.
    gdi::POINT org{-1, -1};
    gdi::GetViewportOrgEx(m_hdc, &org);
    EXPECT_EQ(org.x, 0);
    EXPECT_EQ(org.y, 0);
}

TEST_F(WmfTest, MissingAndUnreadableFilesAreReportedOncePerPath)
{
    const QString missing1 = GamesFolder() + "/gone.wmf";
    const QString missing2 = GamesFolder() + "/lost.wmf";
    // A placeable header with no metafile after it.
    const QString headerOnly = Write("empty.wmf", Wmf::PlaceableHeader(0, 0, 10, 10, 1440));
    // Chopping 10 bytes removes the 6-byte end record and 4 bytes of the 14-byte rectangle record,
    // leaving a partial record.
    const QString truncated = Write("cut.wmf", RedBox().Placeable(0, 0, 100, 100).chopped(10));
    QString warned;
    // An empty path draws nothing, shows no box and leaves warned empty.
    basBMP::BMP_DrawWMF(m_hdc, QString(), warned, 0, 0, 10, 10);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(warned.isEmpty());

    struct Step { QString path; const char* prompt; };
    // After each call warned holds that path, and a box appears only when the path differs from
    // the one already held, so repeating a path stays quiet and a new one is reported.
    const Step steps[] = {
        {missing1, "Could not find file named '%1'. \r\nArea will be left empty. "},
        {missing1, nullptr},
        {missing2, "Could not find file named '%1'. \r\nArea will be left empty. "},
        {headerOnly, "Unable to read the file named '%1'."},
        {headerOnly, nullptr},
        {truncated, "Unable to read the file named '%1'."},
    };
    for (const Step& s : steps) {
        boxes.shown.clear();
        // The answer is queued only when a box is expected.
        if (s.prompt)
            boxes.Queue(platform::vbOK);
        basBMP::BMP_DrawWMF(m_hdc, s.path, warned, 0, 0, 10, 10);
        EXPECT_EQ(warned, s.path);
        if (s.prompt) {
            ASSERT_EQ(boxes.shown.size(), 1u) << s.path.toStdString();
            EXPECT_EQ(boxes.shown[0].prompt, QString(s.prompt).arg(s.path));
            // Missing files get an exclamation box; files that cannot be read get a plain OK box.
            const bool missing = QString(s.prompt).startsWith("Could");
            EXPECT_EQ(boxes.shown[0].style, missing ? platform::vbExclamation : platform::vbOKOnly);
        } else {
            EXPECT_TRUE(boxes.shown.empty()) << s.path.toStdString();
        }
    }
    // None of the failing files drew anything.
    EXPECT_EQ(Drawn(), QRect());
}

TEST_F(WmfTest, PlaceableBoxOfAnyExtentNeverRaises)
{
    // The bounds span the whole signed 16-bit range, 65535 units each way, yet loading succeeds
    // and the drawing still fills the 10 x 10 target.
    const QString path = Write("wide.wmf", RedBox().Placeable(-32768, -32768, 32767, 32767, 1440));
    EXPECT_NE(basBMP::LoadTheMetafile(path), nullptr);
    QString warned;
    basBMP::BMP_DrawWMF(m_hdc, path, warned, 0, 0, 10, 10);
    EXPECT_EQ(Drawn(), QRect(0, 0, 10, 10));
}

// Each record kind drawn at one logical unit a pixel on white, with the
// colours expected at a few points.
TEST_F(WmfTest, RecordsDrawTheirShapesTextAndBitmaps)
{
    Dib mono;  // 1-bit, 10 x 10: black left half, white right half
    mono.width = 10;
    mono.height = 10;
    mono.pixel = [](int32_t x, int32_t) { return x < 5 ? 0u : 1u; };
    Dib rgb;   // 24-bit, 2 x 2 stretched: blue top row, green bottom row
    rgb.width = 2;
    rgb.height = 2;
    rgb.bits = 24;
    // A 24-bit bitmap carries no colour table.
    rgb.palette.clear();
    rgb.pixel = [](int32_t, int32_t y) { return y == 0 ? 0x0000FFu : 0x00FF00u; };  // 0x00RRGGBB

    struct Check { int32_t x, y; uint32_t colour; };
    struct Case { const char* name; Wmf wmf; std::vector<Check> checks; };
    // A 100-unit window played into a 100-pixel rectangle gives one unit a pixel. The brush sits
    // in slot 0 and a black one-pixel pen in slot 1.
    auto filled = [](uint32_t colour) {
        Wmf w;
        w.Window(0, 0, 100, 100).Brush(0, colour).Select(0).Pen(0, 1, kBlack).Select(1);
        return w;
    };
    std::vector<Case> cases;
    // (12, 12) lies inside the bounding square but outside the ellipse; (50, 10) is on its top
    // edge, drawn by the black pen.
    cases.push_back({"ellipse", filled(kBlue).Rect(ELLIPSE, 10, 10, 90, 90), {{50, 50, kBlue}, {12, 12, kWhite}, {50, 10, kBlack}}});
    // Reversed, the words give 30 x 30 corners on the rectangle 10..90, so (11, 11) lies in a
    // rounded-off corner.
    cases.push_back({"round rectangle", filled(kBlue).Words(ROUNDRECT, {30, 30, 90, 90, 10, 10}), {{50, 50, kBlue}, {11, 11, kWhite}}});
    // (80, 80) is beyond the triangle's long side, where x + y = 100.
    cases.push_back({"polygon", filled(kGreen).Points(POLYGON, {{10, 10}, {90, 10}, {10, 90}}), {{20, 20, kGreen}, {80, 80, kWhite}}});
    {
        // Two polygons of four points each: the squares 10..40 and 60..90, with (50, 50) between
        // them.
        QByteArray p;
        Put16(p, 2);
        Put16(p, 4);
        Put16(p, 4);
        for (int v : {10, 10, 40, 10, 40, 40, 10, 40, 60, 60, 90, 60, 90, 90, 60, 90})
            Put16(p, v);
        cases.push_back({"poly-polygon", filled(kGreen).Raw(POLYPOLYGON, p), {{25, 25, kGreen}, {75, 75, kGreen}, {50, 50, kWhite}}});
    }
    cases.push_back({"polyline", filled(kGreen).Points(POLYLINE, {{10, 50}, {90, 50}}), {{50, 50, kBlack}, {50, 52, kWhite}}});
    // Words are stored y first, so this moves to (10, 20) and draws to (90, 20): a horizontal line
    // at y 20.
    cases.push_back({"line", filled(kGreen).Words(MOVETO, {20, 10}).Words(LINETO, {20, 90}), {{50, 20, kBlack}, {50, 22, kWhite}}});
    // Reversed, the words give the box 10..90 with the radials through (50, 0) and (0, 50). The
    // checks expect the filled upper-left quarter, whose centre-side point (45, 45) is red for the
    // pie but white for the chord, which is cut off by the straight line between the ends.
    cases.push_back({"pie", filled(kRed).Words(PIE, {50, 0, 0, 50, 90, 90, 10, 10}), {{25, 25, kRed}, {45, 45, kRed}, {70, 70, kWhite}}});
    cases.push_back({"chord", filled(kRed).Words(CHORD, {50, 0, 0, 50, 90, 90, 10, 10}), {{25, 25, kRed}, {45, 45, kWhite}}});
    // An arc fills nothing, and the lower and right parts of its ellipse are not drawn.
    cases.push_back({"arc", filled(kRed).Words(ARC, {50, 0, 0, 50, 90, 90, 10, 10}), {{50, 50, kWhite}, {50, 89, kWhite}, {89, 50, kWhite}}});
    // The clip keeps only x below 50, so the right half of the rectangle is not painted.
    cases.push_back({"clip rectangle", filled(kRed).Rect(INTERSECTCLIPRECT, 0, 0, 50, 100).Rect(RECTANGLE, 10, 10, 90, 90),
                     {{30, 50, kRed}, {70, 50, kWhite}}});
    // RESTOREDC -1 undoes the clip set after the save, so the right half is painted.
    cases.push_back({"saved and restored clip", filled(kRed).Words(SAVEDC, {}).Rect(INTERSECTCLIPRECT, 0, 0, 50, 100)
                                                       .Words(RESTOREDC, {-1}).Rect(RECTANGLE, 10, 10, 90, 90),
                     {{70, 50, kRed}}});
    cases.push_back({"bitmap copied", filled(kRed).StretchDib(gdi::SRCCOPY, 10, 10, 80, 80, 2, 2, rgb.Bytes()),
                     {{50, 20, kBlue}, {50, 80, kGreen}}});
    // Source height 1 is counted from the last row of the bottom-up bitmap, so only the bottom,
    // green row is stretched over the whole target.
    cases.push_back({"bottom row of a bottom-up bitmap", filled(kRed).StretchDib(gdi::SRCCOPY, 10, 10, 80, 80, 2, 1, rgb.Bytes()),
                     {{50, 20, kGreen}, {50, 80, kGreen}}});
    // The mono bitmap's black left half ANDed onto green gives black, and its white right half
    // leaves green. With OR, black leaves green and white gives white. With XOR, white ^ green
    // gives 0xFF00FF.
    cases.push_back({"bitmap painted with AND", filled(kGreen).Rect(RECTANGLE, 0, 0, 100, 100)
                                                    .StretchDib(gdi::SRCAND, 0, 0, 100, 100, 10, 10, mono.Bytes()),
                     {{20, 50, kBlack}, {80, 50, kGreen}}});
    cases.push_back({"bitmap painted with OR", filled(kGreen).Rect(RECTANGLE, 0, 0, 100, 100)
                                                   .StretchDib(gdi::SRCPAINT, 0, 0, 100, 100, 10, 10, mono.Bytes()),
                     {{20, 50, kGreen}, {80, 50, kWhite}}});
    cases.push_back({"bitmap painted with invert", filled(kGreen).Rect(RECTANGLE, 0, 0, 100, 100)
                                                       .StretchDib(gdi::SRCINVERT, 0, 0, 100, 100, 10, 10, mono.Bytes()),
                     {{20, 50, kGreen}, {80, 50, 0xFF00FFu}}});
    for (const Case& c : cases) {
        m_image.fill(Qt::white);
        const auto mf = platform::Metafile::FromBits(c.wmf.Plain());
        ASSERT_NE(mf, nullptr) << c.name;
        // Every case is first accepted by FromBits, then played into the 100 x 100 rectangle.
        EXPECT_TRUE(platform::PlayMetafileInRect(m_hdc, *mf, 0, 0, 100, 100)) << c.name;
        for (const Check& k : c.checks)
            EXPECT_EQ(Pixel(k.x, k.y), k.colour) << c.name << " at " << k.x << "," << k.y;
        EXPECT_FALSE(Drawn().isEmpty()) << c.name;
    }
}

TEST_F(WmfTest, TextOutWritesInTheSelectedFontAndColour)
{
    Wmf w;
    // kBlue & 0xFFFF is 0, and the high word 0xFF gives 0x00FF0000, blue. With the background
    // transparent only the glyphs leave non-white pixels, and the centre of "HIH" falls on the
    // stroke of the I.
    w.Window(0, 0, 200, 200).Font(40, "Liberation Sans", 700).Select(0).Words(SETTEXTCOLOR, {static_cast<int32_t>(kBlue & 0xFFFF), 0xFF})
        .Words(SETBKMODE, {gdi::TRANSPARENT}).TextOut(10, 10, "HIH");
    const auto mf = platform::Metafile::FromBits(w.Plain());
    ASSERT_NE(mf, nullptr);
    EXPECT_TRUE(platform::PlayMetafileInRect(m_hdc, *mf, 0, 0, 200, 200));
    const QRect r = Drawn();
    EXPECT_GE(r.left(), 10);
    EXPECT_GE(r.top(), 10);
    EXPECT_LE(r.bottom(), 50);
    EXPECT_GT(r.width(), 40);
    EXPECT_EQ(Pixel(r.center().x(), r.center().y()), kBlue);
}

TEST_F(WmfTest, PicturesOfMetafileFilesHaveTheirNaturalSize)
{
    // Without the loader, LoadPicture would not take metafiles.
    platform::InstallMetafileLoader();
    // 2880 x 1440 units at 1440 per inch are 2 x 1 inches, which the checks expect as 192 x 96
    // pixels. The plain file has no such bounds, and its size is its 100 x 100 window.
    const platform::Picture placeable = platform::LoadPicture(Write("p.wmf", RedBox().Placeable(0, 0, 2880, 1440, 1440)));
    EXPECT_TRUE(placeable.IsMetafile());
    EXPECT_EQ(placeable.Width(), 192);
    EXPECT_EQ(placeable.Height(), 96);
    const platform::Picture plain = platform::LoadPicture(Write("q.wmf", RedBox().Plain()));
    EXPECT_EQ(plain.Width(), 100);
    EXPECT_EQ(plain.Height(), 100);
    EXPECT_TRUE(plain.Play(m_hdc, 5, 5, 10, 10));
    EXPECT_EQ(Drawn(), QRect(5, 5, 10, 10));
}

// A BMP file or a metafile is read whole: one longer than the largest of its
// kind is refused from its length before it is read, whatever follows the
// picture; one of that length is read. Other files are read only as far as
// their picture goes.
TEST_F(WmfTest, PictureFilesLongerThanAnyPictureOfTheirKindAreRefusedUnread)
{
    platform::InstallMetafileLoader();
    Dib dib;
    dib.width = dib.height = 100;
    dib.bits = 24;
    dib.pixel = [](int32_t, int32_t) { return 0xFF0000u; };
    QByteArray png;
    {
        QImage img(100, 100, QImage::Format_RGB32);
        img.fill(Qt::red);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(img.save(&buffer, "PNG"));
    }
    const QByteArray placeable = RedBox().Placeable(0, 0, 1440, 1440);
    const QByteArray plain = RedBox().Plain();
    // 3 << 29 is 1,610,612,736 bytes, larger than either limit checked below.
    constexpr qint64 kGigaAndAHalf = qint64{3} << 29;
    constexpr qint64 kBmp = platform::kMaxBmpFileBytes;
    constexpr qint64 kWmf = platform::kMaxMetafileFileBytes;
    struct Case {
        const char* name;
        const QByteArray& bytes;
        qint64 length;     // the file is the picture followed by zeros up to this
        const char* kind;  // refused, naming this kind; else read
        qint64 largest;
    };
    const Case cases[] = {
        {"bmp", dib.File(), kBmp, nullptr, 0},
        {"bmp", dib.File(), kBmp + 1, "BMP", kBmp},
        {"bmp", dib.File(), kGigaAndAHalf, "BMP", kBmp},
        {"placeable", placeable, kWmf, nullptr, 0},
        {"placeable", placeable, kWmf + 1, "metafile", kWmf},
        {"placeable", placeable, kGigaAndAHalf, "metafile", kWmf},
        {"plain", plain, kGigaAndAHalf, "metafile", kWmf},
        {"png", png, kGigaAndAHalf, nullptr, 0},
    };
    // The description prints lengths as US English formats them, with comma group separators.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.length) + " bytes");
        const QString path = Write(QStringLiteral("long.pic"), c.bytes);
        ASSERT_TRUE(QFile::resize(path, c.length));   // sparse: takes no room on disk
        try {
            const platform::Picture pic = platform::LoadPicture(path);
            EXPECT_EQ(c.kind, nullptr) << "read";
            EXPECT_TRUE(pic.Play(m_hdc, 0, 0, 10, 10));
            EXPECT_EQ(Pixel(5, 5), kRed);
        } catch (const vb::Error& e) {
            // An assertion, so a readable file that was refused reports its description.
            ASSERT_NE(c.kind, nullptr) << e.Description().toStdString();
            EXPECT_EQ(e.Number(), vb::ErrInvalidPicture);
            EXPECT_EQ(e.Description(), QStringLiteral("Picture file too large: %1 bytes (the largest %2 file read has %3 "
                                                      "bytes)")
                                           .arg(english.toString(c.length), QString::fromLatin1(c.kind),
                                                english.toString(c.largest)));
        }
        // The sparse file is removed once each case is done.
        QFile::remove(path);
    }
}

} // namespace
