// The BMP writer: header fields and row layout byte for byte, pictures read
// from a context in bands, the exact-black rule, rendered text and the oval
// mask of the money notes.

#include "PaintTestSupport.h"

#include "model/clsBMP.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

using painttest::BmpFile;
using painttest::ExpectHeaders;
namespace gdi = platform::gdi;

// Each test writes its files into the games folder and reads them back byte for byte through
// BmpFile, so the expected offsets are those of the written file.
class ClsBmpTest : public modeltest::ModelTest {
protected:
    // An image context w x h whose pixel (x, y) is color(x, y).
    struct Source {
        // Declared before hdc so the image exists before the context is made over it and is
        // destroyed only after the destructor has freed that context.
        QImage image;
        gdi::HDC hdc = 0;
        Source(int32_t w, int32_t h, const std::function<int32_t(int32_t, int32_t)>& color)
            : image(w, h, QImage::Format_RGB32)
        {
            for (int32_t y = 0; y < h; ++y)
                for (int32_t x = 0; x < w; ++x) {
                    const int32_t c = color(x, y);
                    // The colour function packs red in the low byte, then green, then blue, so
                    // 0x0000FF is pure red; the masks split it back into qRgb's red, green and
                    // blue.
                    image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
                }
            hdc = gdi::CreateImageDC(&image);
        }
        ~Source() { gdi::DeleteDC(hdc); }
    };

    QString Path(const QString& name) const { return GamesFolder() + QLatin1Char('/') + name; }

    // No other file (a temporary one of a write, say) is left beside the
    // written ones; the log does not count.
    void ExpectOnlyFiles(const QStringList& names) const
    {
        // Hidden files are listed too, so a leftover dot-named temporary would also fail the
        // comparison.
        QStringList files = QDir(GamesFolder()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll(QFileInfo(basErrLog::LogPath()).fileName());
        EXPECT_EQ(files, names);
    }
};

// Colours with a single black pixel per three, never exactly black else.
int32_t Pattern(int32_t x, int32_t y)
{
    // One pixel in three is exactly black; for example (0, 0), (1, 1) and (2, 2).
    if ((x + 2 * y) % 3 == 0)
        return 0;
    // The base 0x102030 is never zero and only grows, so every other pixel is non-black. For
    // example (1, 0) gives 0x112030. At these small sizes no byte carries into the next.
    return 0x102030 + x * 0x010000 + y * 0x000101;
}

TEST_F(ClsBmpTest, HeadersAndRowPaddingAtOneAndTwentyFourBits)
{
    struct Case {
        int32_t width;
        int32_t bits;
        int32_t rowBytes;
    };
    // Rows are padded to four bytes. At one bit 31 pixels still fit in one 32-bit word, so 4
    // bytes. At 24 bits, 9 pixels are 27 bytes, padded to 28, and 31 pixels are 93 bytes, padded
    // to 96.
    const Case cases[] = {{1, 1, 4}, {9, 1, 4}, {31, 1, 4}, {1, 24, 4}, {9, 24, 28}, {31, 24, 96}};
    const int32_t H = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << H << " at " << c.bits);
        Source src(c.width, H, Pattern);
        const QString path = Path(QStringLiteral("w%1b%2.bmp").arg(c.width).arg(c.bits));
        clsBMP bmp;
        ASSERT_TRUE(bmp.CreateFileHoldingImage(path, src.hdc, c.width, H, c.width, H, c.bits));
        const BmpFile f = BmpFile::Read(path);
        ExpectHeaders(f, c.width, H, c.bits);
        // A 1-bit palette of two four-byte entries starts at offset 54, just after the 14-byte
        // file header and the 40-byte info header.
        ASSERT_EQ(f.RowBytes(), c.rowBytes);
        if (c.bits == 1) {
            // Entry 0 black (the foreground), entry 1 white.
            EXPECT_EQ(f.bytes.mid(54, 8), QByteArray::fromHex("00000000ffffff00"));
        }
        for (int32_t y = 0; y < H; ++y) {
            // The bottom row comes first.
            const QByteArray row = f.Row(y);
            // Offset 10 of the file holds where the pixel data starts. Row y is stored at row H -
            // 1 - y from there.
            ASSERT_EQ(row, f.bytes.mid(f.I32(10) + (H - 1 - y) * c.rowBytes, c.rowBytes));
            QByteArray expected(c.rowBytes, '\0');
            for (int32_t x = 0; x < c.width; ++x) {
                const int32_t p = Pattern(x, y);
                if (c.bits == 24) {
                    // The packed value has blue in its high byte, so the file stores blue, green,
                    // red, in that order.
                    expected[3 * x] = static_cast<char>((p >> 16) & 0xFF);
                    expected[3 * x + 1] = static_cast<char>((p >> 8) & 0xFF);
                    expected[3 * x + 2] = static_cast<char>(p & 0xFF);
                } else if (p != 0) {
                    // A non-black pixel sets its bit to palette entry 1 (white), most significant
                    // bit first. Black stays 0, and padding bytes stay zero.
                    expected[x / 8] = static_cast<char>(expected[x / 8] | (0x80 >> (x % 8)));
                }
            }
            EXPECT_EQ(row.toHex(), expected.toHex()) << "row " << y;
        }
    }
}

TEST_F(ClsBmpTest, APictureDrawnInBandsIsJoinedBack)
{
    // A 1000 x 20 picture drawn in bands of 400 columns, each band 50 rows
    // below the previous one; the rows between the bands hold a colour that
    // must never be read.
    const int32_t W = 1000, H = 20, lwRow = 400, lhRow = 50;
    // The red byte is x's low byte, green is x's high byte and blue is y, so every pixel of the
    // picture has its own colour.
    auto picture = [](int32_t x, int32_t y) { return (x & 0xFF) | ((x >> 8) << 8) | (y << 16); };
    Source src(lwRow, 3 * lhRow, [&](int32_t sx, int32_t sy) {
        const int32_t k = sy / lhRow;
        const int32_t y = sy - k * lhRow;
        const int32_t x = sx + k * lwRow;
        // Band k holds picture columns 400k to 400k + 399 in source rows 50k to 50k + 19. Band 2
        // runs past column 999. Its extra columns and the 30 spare rows of each band are 0x00FF77.
        // Their green byte, 0xFF, can never be x >> 8, which is at most 3.
        return y < H && x < W ? picture(x, y) : 0x00FF77;
    });
    const QString path = Path(QStringLiteral("bands.bmp"));
    clsBMP bmp;
    // The last two sizes give the band width and the distance between band tops in the source
    // context, not the size of the picture.
    ASSERT_TRUE(bmp.CreateFileHoldingImage(path, src.hdc, W, H, lwRow, lhRow, 24));
    const BmpFile f = BmpFile::Read(path);
    ExpectHeaders(f, W, H, 24);
    // Column 950 of row 10 comes from source column 150, row 110.
    EXPECT_EQ(gdi::GetPixel(src.hdc, 150, 110), picture(950, 10));
    EXPECT_EQ(f.Pixel(950, 10), picture(950, 10));
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x)
            ASSERT_EQ(f.Pixel(x, y), picture(x, y)) << x << ", " << y;
}

TEST_F(ClsBmpTest, OnlyExactBlackIsForegroundAtOneBit)
{
    // The three near-blacks differ from black in a single channel by one step. They must come out
    // as white at one bit.
    const int32_t colours[] = {0x000000, 0x010000, 0x000100, 0x000001, 0x808080, 0xFFFFFF};
    const int32_t W = 6;
    Source src(W, 1, [&](int32_t x, int32_t) { return colours[x]; });
    clsBMP one;
    ASSERT_TRUE(one.CreateFileHoldingImage(Path(QStringLiteral("one.bmp")), src.hdc, W, 1, W, 1, 1));
    const BmpFile f1 = BmpFile::Read(Path(QStringLiteral("one.bmp")));
    for (int32_t x = 0; x < W; ++x)
        EXPECT_EQ(f1.Bit(x, 0), x == 0 ? 0 : 1) << "colour " << std::hex << colours[x];

    // At 24 bits the colours are kept as they are.
    clsBMP full;
    ASSERT_TRUE(full.CreateFileHoldingImage(Path(QStringLiteral("full.bmp")), src.hdc, W, 1, W, 1, 24));
    const BmpFile f24 = BmpFile::Read(Path(QStringLiteral("full.bmp")));
    for (int32_t x = 0; x < W; ++x)
        EXPECT_EQ(f24.Pixel(x, 0), colours[x]);
}

// A file much longer than the new image shows whether any old bytes are left behind the new ones.
TEST_F(ClsBmpTest, AnOldFileIsReplacedWhole)
{
    const QString path = Path(QStringLiteral("Item.bmp"));
    WriteFile(path, QByteArray(100000, 'x'));
    Source src(2, 2, [](int32_t, int32_t) { return 0x123456; });
    clsBMP bmp;
    ASSERT_TRUE(bmp.CreateFileHoldingImage(path, src.hdc, 2, 2, 2, 2, 24));
    ExpectHeaders(BmpFile::Read(path), 2, 2, 24);
    // A replace that wrote a temporary file beside the target and left it there would fail here.
    ExpectOnlyFiles({QStringLiteral("Item.bmp")});
}

TEST_F(ClsBmpTest, OnlyOneOrTwentyFourBitsAreWritten)
{
    Source src(2, 2, [](int32_t, int32_t) { return 0; });
    const QString path = Path(QStringLiteral("eight.bmp"));
    WriteFile(path, QByteArray("old"));
    clsBMP image;
    // An 8-bit image request fails before the old file is opened, so its "old" bytes remain.
    ExpectError(vb::ErrAssertion, [&] { image.CreateFileHoldingImage(path, src.hdc, 2, 2, 2, 2, 8); });
    // The check comes before anything is touched.
    EXPECT_EQ(BmpFile::Read(path).bytes, QByteArray("old"));

    UseFakeMeasurer();
    clsBMP text;
    text.LetBitsPerPixel(8);
    text.LetFullPathToBmpFile(path);
    text.SetFontInfo(QStringLiteral("Arial"), 20, false, false);
    // The text path removes the old file before it checks the depth, so the failure leaves no file
    // at all.
    ExpectError(vb::ErrUnexpectedValue, [&] { text.CreateFileHoldingText(QStringLiteral("abc"), 0, 0xFFFFFF); });
    // The old file is gone, and nothing was written in its place.
    EXPECT_FALSE(QFile::exists(path));
    ExpectOnlyFiles({});
}

TEST_F(ClsBmpTest, AnEmptyTextGivesHeadersOnly)
{
    struct Case {
        int32_t bits;
        int32_t size;
    };
    // With no text there are no pixels. At 24 bits only the 54 header bytes are written; at one
    // bit the 8 palette bytes follow them.
    for (const Case c : {Case{24, 54}, Case{1, 62}}) {
        const QString path = Path(QStringLiteral("empty%1.bmp").arg(c.bits));
        clsBMP bmp;
        bmp.LetBitsPerPixel(c.bits);
        bmp.LetFullPathToBmpFile(path);
        bmp.SetFontInfo(QStringLiteral("Arial"), 20, false, false);
        ASSERT_TRUE(bmp.CreateFileHoldingText(QString(), 0x0000FF, 0xFFFF00));
        const BmpFile f = BmpFile::Read(path);
        ExpectHeaders(f, 0, 0, c.bits);
        EXPECT_EQ(f.bytes.size(), c.size);
        if (c.bits == 1) { // entry 0 the text colour, entry 1 the background
            // Text colour 0x0000FF (red) is stored as 00 00 ff 00, and background 0xFFFF00 as ff
            // ff 00 00, each blue, green, red and a zero byte.
            EXPECT_EQ(f.bytes.mid(54, 8), QByteArray::fromHex("0000ff00ffff0000"));
        }
    }
}

TEST_F(ClsBmpTest, TextWiderThanTheScreenIsScaledToIt)
{
    platform::ScreenInfo screen;
    screen.widthPx = 800;
    platform::SetScreen(screen);
    // Every character is as wide as the font's character width: 801 "i"s
    // at width 1 are 801 pixels.
    basDraw::SetWidthMeasurerForTest([](const QString& text, const basDraw::FontRequest&) {
        // Each character measures one unit at any font, so the 801-character line overflows the
        // 800-pixel screen.
        return static_cast<int32_t>(text.size());
    });
    const int32_t fontSize = 30;
    for (const int32_t bits : {24, 1}) {
        const QString path = Path(QStringLiteral("wide%1.bmp").arg(bits));
        clsBMP bmp;
        bmp.LetBitsPerPixel(bits);
        bmp.LetFullPathToBmpFile(path);
        bmp.SetFontInfo(QStringLiteral("Arial"), fontSize, false, false);
        // The NUL splits the text into two lines, so the bitmap is two lines high.
        const QString text = QString(801, QLatin1Char('i')) + QChar(0) + QStringLiteral("short");
        ASSERT_TRUE(bmp.CreateFileHoldingText(text, 0, 0xFFFFFF));
        const BmpFile f = BmpFile::Read(path);
        // floor(30 × 800 / 808) = floor(29.70...) = 29, so the expected bitmap is 800 × 58.
        const int32_t lineH = static_cast<int32_t>(std::floor(fontSize * (800.0 / 808.0)));
        ExpectHeaders(f, 800, 2 * lineH, bits);
        // The shrink is applied only to what is drawn: the font size kept by the object is still
        // 30.
        EXPECT_EQ(bmp.FontSize(), fontSize);
    }
}

TEST_F(ClsBmpTest, RenderedTextIsForegroundOnlyWhereExactlyBlack)
{
    const QString path = Path(QStringLiteral("text.bmp"));
    clsBMP bmp;
    bmp.LetBitsPerPixel(24);
    bmp.LetFullPathToBmpFile(path);
    bmp.SetFontInfo(QStringLiteral("Liberation Sans"), 40, true, false);
    const int32_t fore = 0x0000C0, back = 0xE0F0FF;
    // The NUL makes two lines of 40 pixels each, hence the height of 80 and the split at row 40
    // below.
    ASSERT_TRUE(bmp.CreateFileHoldingText(QStringLiteral("Ag") + QChar(0) + QStringLiteral("W"), fore, back));
    const BmpFile f = BmpFile::Read(path);
    ASSERT_EQ(f.Height(), 80);
    EXPECT_EQ(f.Width() % 8, 0);
    int32_t foreTop = 0, foreBottom = 0;
    for (int32_t y = 0; y < f.Height(); ++y)
        for (int32_t x = 0; x < f.Width(); ++x) {
            const int32_t c = f.Pixel(x, y);
            // No blended or antialiased colour may appear: each pixel is either exactly the
            // foreground or exactly the background.
            ASSERT_TRUE(c == fore || c == back) << std::hex << c << " at " << x << ", " << y;
            if (c == fore)
                ++(y < 40 ? foreTop : foreBottom);
        }
    EXPECT_GT(foreTop, 0);
    EXPECT_GT(foreBottom, 0);
}

TEST_F(ClsBmpTest, TheOvalMaskIsWrittenOnceAndRemadeWhenMisshapen)
{
    const QString path = Path(QStringLiteral("WhiteEllipse.dat"));
    {
        clsBMP bmp;
        // Without a path set, the mask is written to WhiteEllipse.dat in the games folder.
        const platform::Picture mask = bmp.GetEllipticalWhite();
        EXPECT_EQ(bmp.FullPathToBmpFile(), path);
        EXPECT_EQ(mask.Width(), 164);
        EXPECT_EQ(mask.Height(), 190);
    }
    BmpFile f = BmpFile::Read(path);
    ExpectHeaders(f, 164, 190, 24);
    // A row of 164 pixels is 492 bytes, already a multiple of four, so no padding is added.
    EXPECT_EQ(f.bytes.size(), 492 * 190 + 54);
    auto whiteSpan = [&](int32_t y) {
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < 164; ++x) {
            const int32_t c = f.Pixel(x, y);
            EXPECT_TRUE(c == 0 || c == 0xFFFFFF);
            if (c == 0xFFFFFF) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return std::make_pair(first, last);
    };
    EXPECT_EQ(whiteSpan(95), std::make_pair(0, 163));
    // The bottom row is white only from column 70 to 93, near the middle. The top row (0) is all
    // black.
    EXPECT_EQ(whiteSpan(189), std::make_pair(70, 93));
    EXPECT_EQ(whiteSpan(0), std::make_pair(-1, -1));
    for (int32_t y = 0; y < 190; ++y) {
        const auto [x1, x2] = painttest::OvalSpan(164, 190, y);
        // OvalSpan gives a half-open span [x1, x2). Rows where it is empty are skipped here.
        if (x2 > x1) {
            EXPECT_EQ(whiteSpan(y), std::make_pair(x1, x2 - 1)) << "row " << y;
        }
    }

    // A mask of the right shape is kept, whatever its pixels hold.
    QByteArray changed = f.bytes;
    // File row 100 is picture row 89. Byte 5 of it is the red byte of pixel 1.
    changed[54 + 492 * 100 + 5] = '\x42';
    WriteFile(path, changed);
    clsBMP().GetEllipticalWhite();
    EXPECT_EQ(BmpFile::Read(path).bytes, changed);

    // A cut-short file, or one with another header, is made again.
    const QByteArray shortFile = f.bytes.left(5000);
    QByteArray otherHeader = f.bytes;
    // Offset 28 is the bit count of the info header. Setting it to 32 keeps the file whole but
    // gives it another header.
    otherHeader[28] = 32;
    for (const QByteArray& bad : {shortFile, otherHeader}) {
        WriteFile(path, bad);
        clsBMP().GetEllipticalWhite();
        // A rebuilt mask is the same bytes as the first one written.
        EXPECT_EQ(BmpFile::Read(path).bytes, f.bytes);
    }
    ExpectOnlyFiles({QStringLiteral("WhiteEllipse.dat")});
}

} // namespace
