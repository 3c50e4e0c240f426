/*
 * Tests the BMP reading and recolouring of basBMP on files built byte by byte with Dib and written
 * into the games folder. Each test checks the result together with the log text, the message boxes
 * shown and the exact bytes written. The header readers are called in file order, file header,
 * then info header, then colour table, because each one continues from where the last left the
 * stream. A reset hook clears basBMP's state between tests, so a path logged in one test can be
 * logged again in another.
 */
#include "BmpFixtures.h"
#include "TestEnv.h"

#include "foundation/basBMP.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using bmpfixture::Dib;
using testsupport::VelmoraTest;
using namespace basBMP;

namespace {

// The comma expression registers basBMP::ResetForTest with the test support during static
// initialisation; the bool exists only to make that call run.
const bool kResetHook = (testsupport::AddResetHook(&basBMP::ResetForTest), true);

// A one-bit picture with a diagonal and a frame of black pixels.
Dib MonoPicture(int32_t w, int32_t h)
{
    Dib d;
    d.width = w;
    d.height = h;
    // Index 0 (the first palette entry) goes on the diagonal and on the left, right and bottom
    // edges, and index 1 everywhere else, so a row-order mistake changes the picture.
    d.pixel = [w, h](int32_t x, int32_t y) { return (x == y || x == 0 || y == h - 1 || x == w - 1) ? 0u : 1u; };
    return d;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A missing file reads as empty bytes, so a comparison fails instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a little-endian 32-bit header field: offset 2 is the file size, 10 the pixel offset, 14
// the info header size and 22 the height.
int32_t Le32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

class BmpTest : public VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
    }
    QString Write(const QString& name, const QByteArray& bytes) const { return WriteFile(GamesFolder() + "/" + name, bytes); }
};

// Encoded JPEG bytes, later saved under a .bmp name to stand for a file that is not a BMP.
QByteArray JpegBytes()
{
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return out;
}

TEST_F(BmpTest, MonochromeTestIsSilentAndLogsEachFailingPathOnce)
{
    Dib clr2 = MonoPicture(9, 3);
    clr2.clrUsed = 2;
    Dib v5 = MonoPicture(9, 3);
    v5.headerSize = 124;
    Dib topDown = MonoPicture(9, 3);
    topDown.topDown = true;
    Dib rle = MonoPicture(4, 4);
    rle.bits = 8;
    rle.compression = 1;
    Dib deep = MonoPicture(4, 4);
    deep.bits = 16;
    deep.palette.clear();
    Dib planes = MonoPicture(4, 4);
    planes.planes = 2;
    Dib rgb = MonoPicture(4, 4);
    rgb.bits = 24;
    rgb.palette.clear();

    struct Case { const char* name; QByteArray bytes; bool mono; const char* logged; };
    // The first five cases are accepted silently (two colours in use, a 124-byte header, top-down
    // rows, an upper-case extension); a .jpg name and a 24-bit picture are refused without a log
    // line, and the rest log their reason.
    const Case cases[] = {
        {"mono0.bmp", MonoPicture(9, 3).File(), true, nullptr},
        {"mono2.bmp", clr2.File(), true, nullptr},
        {"v5.bmp", v5.File(), true, nullptr},
        {"topdown.bmp", topDown.File(), true, nullptr},
        {"UPPER.BMP", MonoPicture(1, 2).File(), true, nullptr},
        {"mono.jpg", MonoPicture(1, 2).File(), false, nullptr},
        {"rgb.bmp", rgb.File(), false, nullptr},
        {"rle.bmp", rle.File(), false, "Compression is turned on."},
        {"deep.bmp", deep.File(), false, "Pits per pixel = 16. "},
        {"planes.bmp", planes.File(), false, "Planes not set to 1"},
        {"photo.bmp", JpegBytes(), false, "not a BMP file"},
        {"short.bmp", MonoPicture(4, 4).File().left(30), false, "too short"},
    };
    for (const Case& c : cases) {
        const QString path = Write(c.name, c.bytes);
        // Each path is tested twice, yet its log line must appear exactly once, so a repeated
        // check of the same failing path adds nothing to the log.
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(IsMonochromeBMP(path), c.mono) << c.name;
        const QString log = ReadLog();
        const QString line = "Sorry, but Velmora is unable to interpret the file named '" + path + "'. ";
        EXPECT_EQ(log.count(line), c.logged ? 1 : 0) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.contains(line + "The file is " + c.logged) || log.contains(line + c.logged)) << c.name;
        }
    }
    // A missing file is also logged once over two calls, and the whole check never shows a message
    // box.
    const QString missing = GamesFolder() + "/missing.bmp";
    EXPECT_FALSE(IsMonochromeBMP(missing));
    EXPECT_FALSE(IsMonochromeBMP(missing));
    EXPECT_EQ(ReadLog().count("file named '" + missing + "'. The file was not found."), 1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(BmpTest, InfoHeaderReaderWarnsWithTheReasonAndLeavesTheFileAfterTheWholeHeader)
{
    Dib rle = MonoPicture(4, 4);
    rle.bits = 8;
    rle.compression = 1;
    Dib deep = MonoPicture(4, 4);
    deep.bits = 16;
    Dib planes = MonoPicture(4, 4);
    planes.planes = 0;
    Dib v5 = MonoPicture(4, 4);
    v5.headerSize = 124;
    struct Case { const char* name; Dib dib; int16_t result; const char* reason; };
    const Case cases[] = {
        {"rle.bmp", rle, BmpCompressed, "Compression is turned on."},
        {"deep.bmp", deep, BmpBadDepth, "Pits per pixel = 16. "},
        {"planes.bmp", planes, BmpBadPlanes, "Planes not set to 1"},
        {"v5.bmp", v5, BmpOk, nullptr},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        const QString path = Write(c.name, c.dib.File());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        BITMAPFILEHEADER fh;
        BITMAPINFOHEADER bi;
        EXPECT_EQ(ReadFileHead(f, path, fh), BmpOk);
        // The reader warns in a box on failure, so an OK answer is queued for it.
        if (c.reason)
            boxes.Queue(platform::vbOK);
        EXPECT_EQ(ReadInfoHead(f, path, bi), c.result) << c.name;
        if (c.reason) {
            ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
            EXPECT_EQ(boxes.shown[0].prompt,
                      "Sorry, but Velmora is unable to interpret the file named '" + path + "'. " + c.reason);
            EXPECT_EQ(boxes.shown[0].style, platform::vbExclamation);
        } else {
            EXPECT_TRUE(boxes.shown.empty());
            // An accepted header leaves the file at 14 + headerSize, so a 124-byte header is
            // skipped whole and the colour table comes next.
            EXPECT_EQ(f.pos(), 14 + c.dib.headerSize);
        }
    }
}

TEST_F(BmpTest, ColourTableReaderTurnsPureBlackIntoTheGivenColourAndRefusesOversizedTables)
{
    // Entry 0 is pure black and must become the given 0xFF8040, split into red 0xFF, green 0x80
    // and blue 0x40; entry 1, 0x123456, stays as it is.
    Dib d = MonoPicture(4, 4);
    d.palette = {0x000000, 0x123456};
    QByteArray bytes = d.File();
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadOnly);
    BITMAPINFO bmi;
    ASSERT_EQ(ReadInfoHead(buf, "x", bmi.bmiHeader), BmpOk);
    EXPECT_EQ(ReadColorTable(buf, "x", bmi, 0xFF8040, false), BmpOk);
    EXPECT_EQ(bmi.bmiColors[0].rgbRed, 0xFF);
    EXPECT_EQ(bmi.bmiColors[0].rgbGreen, 0x80);
    EXPECT_EQ(bmi.bmiColors[0].rgbBlue, 0x40);
    EXPECT_EQ(bmi.bmiColors[1].rgbRed, 0x12);
    EXPECT_EQ(bmi.bmiColors[1].rgbBlue, 0x56);

    // An oversized count of 300 colours in use must raise ErrSubscript.
    bmi.bmiHeader.biClrUsed = 300;
    try {
        ReadColorTable(buf, "x", bmi, 0, false);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrSubscript);
    }
}

TEST_F(BmpTest, ColourTableWriterWritesOnlyTheTableTheDepthHasWithZeroFourthBytes)
{
    BITMAPINFO bmi;
    bmi.bmiColors[0] = {1, 2, 3, 9};
    bmi.bmiColors[1] = {4, 5, 6, 9};
    struct Case { int16_t bits; int32_t used; QByteArray expected; };
    // 24 bits writes no table, 1 bit writes both entries and 8 bits with one colour in use writes
    // one; the stored fourth byte 9 is always written as 0.
    const Case cases[] = {
        {24, 0, QByteArray()},
        {1, 0, QByteArray("\x01\x02\x03\x00\x04\x05\x06\x00", 8)},
        {8, 1, QByteArray("\x01\x02\x03\x00", 4)},
    };
    for (const Case& c : cases) {
        bmi.bmiHeader.biBitCount = c.bits;
        bmi.bmiHeader.biClrUsed = c.used;
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(WriteColorTable(buf, bmi, 0), BmpOk);
        EXPECT_EQ(out, c.expected) << c.bits;
    }
}

TEST_F(BmpTest, RecolouredCopyOfTheSmallestPictureHasExactHeadersAndRows)
{
    Dib d;
    d.width = 1;
    d.height = 2;
    // Each 1-bit row pads to 4 bytes: the bottom row starts 0x80 (its pixel set) and the top row
    // starts 0x00, and the output must copy both rows byte for byte.
    d.rawPixels = QByteArray("\x80\x11\x22\x33\x00\x44\x55\x66", 8);
    const QString src = Write("one.bmp", d.File());
    const QString dst = GamesFolder() + "/TempImage.bmp";
    ASSERT_TRUE(ChangeMonoBmpBackColor(src, dst, 0xFFFF00));
    const QByteArray out = ReadAll(dst);
    // 70 = 14 file header + 40 info header + 8 table + 8 row bytes, and the pixel offset 62 = 14 +
    // 40 + 8.
    ASSERT_EQ(out.size(), 70);
    EXPECT_EQ(out.left(2), "BM");
    EXPECT_EQ(Le32(out, 2), 70);
    EXPECT_EQ(Le32(out, 10), 62);
    EXPECT_EQ(Le32(out, 14), 40);
    EXPECT_EQ(Le32(out, 22), 2);
    // The table starts at 54; 0xFFFF00 is stored blue, green, red, 0, giving 00 FF FF 00.
    EXPECT_EQ(out.mid(54, 8), QByteArray("\0\0\0\0\0\xFF\xFF\0", 8));  // entry 0 kept, entry 1 yellow
    EXPECT_EQ(out.mid(62), d.rawPixels);
}

TEST_F(BmpTest, RecolouringAPictureOfNoWidthCopiesNoRowsHoweverManyItCounts)
{
    Dib d;
    d.width = 0;
    d.height = 1;
    QByteArray bytes = d.File();
    // The height becomes -2,000,000,000 (top-down), but a width of 0 makes every row 0 bytes, so
    // the output is just the 62 header and table bytes with the height stored positive.
    qToLittleEndian<qint32>(-2000000000, bytes.data() + 22);  // top-down rows
    const QString dst = GamesFolder() + "/TempImage.bmp";
    ASSERT_TRUE(ChangeMonoBmpBackColor(Write("thin.bmp", bytes), dst, 0));
    const QByteArray out = ReadAll(dst);
    EXPECT_EQ(out.size(), 62);
    EXPECT_EQ(Le32(out, 22), 2000000000);
}

TEST_F(BmpTest, RecolouringHonoursLongHeadersPixelOffsetAndTopDownRowsAndTruncatesTheDestination)
{
    const int32_t w = 13, h = 5;
    Dib plain = MonoPicture(w, h);
    Dib v5 = MonoPicture(w, h);
    v5.headerSize = 124;
    v5.topDown = true;
    v5.clrUsed = 2;
    // The destination is first filled with 5000 bytes, so a shorter result proves it was
    // truncated.
    const QString dst = WriteFile(GamesFolder() + "/TempImage.bmp", QByteArray(5000, 'x'));
    // The device colour of pure blue (red in the low byte), turned into the
    // order the recolouring takes.
    const int32_t deviceBlue = 0x00FF0000;
    // The second source has a 124-byte header, top-down rows, two colours in use and 7 gap bytes
    // before the pixels; both must come out as one plain 40-byte bottom-up file of 62 + 4 x 5
    // bytes.
    for (const auto& [name, bytes] : {std::pair{"plain.bmp", plain.File()}, std::pair{"v5.bmp", v5.File(7)}}) {
        const QString src = Write(name, bytes);
        ASSERT_TRUE(ChangeMonoBmpBackColor(src, dst, basDraw::Draw_ReverseColor(deviceBlue))) << name;
        const QByteArray out = ReadAll(dst);
        EXPECT_EQ(out.size(), 62 + 4 * h) << name;
        EXPECT_EQ(Le32(out, 14), 40) << name;
        EXPECT_EQ(Le32(out, 22), h) << name;
        const QImage img(dst);
        ASSERT_FALSE(img.isNull()) << name;
        // Index 1 must read back as blue and index 0 as black in both outputs, which shows the row
        // order and the pixel offset were honoured.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, plain.pixel(x, y) ? 0x0000FFu : 0u) << name << " " << x << "," << y;
    }
}

TEST_F(BmpTest, RecolouringWritesNothingForOtherPicturesAndRaisesForShortOrMissingSources)
{
    Dib rgb = MonoPicture(4, 4);
    rgb.bits = 24;
    rgb.palette.clear();
    // A 24-bit picture and a non-BMP source both return false and leave the old destination bytes
    // untouched.
    const QString dst = WriteFile(GamesFolder() + "/TempImage.bmp", "old");
    EXPECT_FALSE(ChangeMonoBmpBackColor(Write("rgb.bmp", rgb.File()), dst, 0));
    EXPECT_FALSE(ChangeMonoBmpBackColor(Write("photo.bmp", JpegBytes()), dst, 0));
    EXPECT_EQ(ReadAll(dst), "old");

    Dib v5 = MonoPicture(4, 4);
    v5.headerSize = 124;
    struct Case { QString src; int32_t number; };
    // Rows cut 3 bytes short, a 124-byte header cut at 100 bytes, and a missing file each raise an
    // error whose description names the function and the source path.
    const Case cases[] = {
        {Write("cut.bmp", MonoPicture(40, 40).File().chopped(3)), vb::ErrInputPastEnd},
        {Write("cuthead.bmp", v5.File().left(100)), vb::ErrInputPastEnd},
        {GamesFolder() + "/none.bmp", vb::ErrFileNotFound},
    };
    for (const Case& c : cases) {
        try {
            ChangeMonoBmpBackColor(c.src, dst, 0);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_TRUE(e.Description().startsWith("basBMP!ChangeMonoBmpBackColor(\"" + c.src + "\""));
        }
        basErrLog::ErrSettled();
        EXPECT_EQ(ReadAll(dst), "old");
    }
}

} // namespace
