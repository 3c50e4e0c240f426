// Drawing surfaces: scale modes, text measuring and printing, lines and
// boxes, circles, clearing, picture painting and loading, and the printer.

#include "platform/Surface.h"

#include "platform/SafeFile.h"
#include "platform/vbrt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;

QRect Inked(Surface& s, int32_t back)
{
    const QImage& img = s.Image();
    const QRgb b = qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != b)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A 2 x 2 black-and-white picture: black at top-left and bottom-right.
Picture Checker()
{
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(0, 0, qRgb(0, 0, 0));
    img.setPixel(1, 1, qRgb(0, 0, 0));
    return Picture(img);
}

} // namespace

TEST(Surface, ScaleModesConvertTwipsAndPixels)
{
    Surface s(200, 100);
    EXPECT_EQ(s.ScaleMode(), vbTwips);
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 3000.0f);
    EXPECT_FLOAT_EQ(s.ScaleHeight(), 1500.0f);
    const float twips = s.TextWidth(QStringLiteral("Width"));
    s.LetScaleMode(vbPixels);
    EXPECT_FLOAT_EQ(s.ScaleWidth(), 200.0f);
    const float pixels = s.TextWidth(QStringLiteral("Width"));
    EXPECT_FLOAT_EQ(twips, pixels * 15.0f);
    EXPECT_EQ(pixels, std::floor(pixels));   // whole pixels
    EXPECT_DOUBLE_EQ(s.DotsPerInch(), 96.0);
    EXPECT_DOUBLE_EQ(s.TwipsPerPixelX(), 15.0);
    s.LetScaleMode(42);   // not a scale mode: kept as it was
    EXPECT_EQ(s.ScaleMode(), vbPixels);
}

TEST(Surface, TextHeightIsTheCellPerLineAndFontSizeIsInPoints)
{
    Surface s(10, 10);
    s.LetScaleMode(vbPixels);
    s.LetFontName(QStringLiteral("Arial"));
    s.LetFontSize(30.0f);   // 40 pixels of em at 96 dpi
    const float one = s.TextHeight(QStringLiteral("Ag"));
    EXPECT_NEAR(one, 40 * 1.117, 1.0);   // Liberation Sans: ascent + descent = 1.117 em
    EXPECT_FLOAT_EQ(s.TextHeight(QStringLiteral("a\r\nb\nc")), 3 * one);
    EXPECT_FLOAT_EQ(s.TextWidth(QStringLiteral("ab\r\nabcd")), s.TextWidth(QStringLiteral("abcd")));
    const float regular = s.TextWidth(QStringLiteral("Bold text"));
    s.LetFontBold(true);
    EXPECT_GT(s.TextWidth(QStringLiteral("Bold text")), regular);
}

TEST(Surface, PrintPutsTheCellsTopLeftAtTheCurrentPosition)
{
    Surface s(300, 200);
    s.LetScaleMode(vbPixels);
    s.LetFontSize(12.0f);
    s.LetBackColor(kWhite);
    s.LetFontTransparent(false);
    s.LetBackColor(kRed);
    s.LetBackColor(kWhite);   // the red is gone again: setting clears
    EXPECT_TRUE(Inked(s, kWhite).isEmpty());
    s.LetCurrentX(30);
    s.LetCurrentY(40);
    const float w = s.TextWidth(QStringLiteral("Hello"));
    const float h = s.TextHeight(QStringLiteral("Hello"));
    s.Print(QStringLiteral("Hello"), false);
    EXPECT_FLOAT_EQ(s.CurrentX(), 30 + w);
    EXPECT_FLOAT_EQ(s.CurrentY(), 40);
    s.Print(QString());   // ends the line
    EXPECT_FLOAT_EQ(s.CurrentX(), 0);
    EXPECT_FLOAT_EQ(s.CurrentY(), 40 + h);
    const QRect ink = Inked(s, kWhite);
    EXPECT_GE(ink.left(), 30);
    EXPECT_GE(ink.top(), 40);
    EXPECT_LE(ink.right(), 30 + w);
    EXPECT_LE(ink.bottom(), 40 + h);

    // Opaque text paints its cell in the back colour.
    Surface o(300, 200);
    o.LetScaleMode(vbPixels);
    o.LetFontTransparent(false);
    o.Print(QStringLiteral("two\r\nlines"));
    o.LetFontTransparent(true);
    EXPECT_FLOAT_EQ(o.CurrentY(), 2 * o.TextHeight(QStringLiteral("x")));
}

TEST(Surface, LinesLeaveOutTheEndAndBoxesIncludeAllCorners)
{
    Surface s(50, 50);
    s.LetScaleMode(vbPixels);
    s.Line(5, 5, 15, 5);
    EXPECT_EQ(s.Point(5, 5), kBlack);
    EXPECT_EQ(s.Point(14, 5), kBlack);
    EXPECT_EQ(s.Point(15, 5), kWhite);
    EXPECT_FLOAT_EQ(s.CurrentX(), 15);
    s.Cls();
    s.Line(10, 20, 20, 30, kRed, Surface::LineShape::Box);
    EXPECT_EQ(Inked(s, kWhite), QRect(10, 20, 11, 11));
    EXPECT_EQ(s.Point(20, 30), kRed);
    EXPECT_EQ(s.Point(15, 25), kWhite);
    s.Line(40, 40, 30, 35, kBlue, Surface::LineShape::BoxFilled);
    EXPECT_EQ(s.Point(30, 35), kBlue);
    EXPECT_EQ(s.Point(40, 40), kBlue);
    EXPECT_EQ(s.Point(35, 37), kBlue);
    EXPECT_EQ(s.Point(41, 40), kWhite);

    // In twips, 15 to the pixel.
    Surface t(50, 50);
    t.Line(150, 150, 300, 150, kRed, Surface::LineShape::BoxFilled);
    EXPECT_EQ(Inked(t, kWhite), QRect(10, 10, 11, 1));
}

TEST(Surface, DrawWidthAndStyle)
{
    Surface s(100, 40);
    s.LetScaleMode(vbPixels);
    s.LetDrawWidth(5);
    s.Line(10, 20, 90, 20);
    EXPECT_EQ(Inked(s, kWhite).height(), 5);
    s.LetDrawWidth(0);
    EXPECT_EQ(s.DrawWidth(), 1);

    Surface d(100, 10);
    d.LetScaleMode(vbPixels);
    d.LetDrawStyle(vbDot);
    d.Line(0, 5, 100, 5);
    int black = 0;
    for (int x = 0; x < 100; ++x)
        black += d.Point(x, 5) == kBlack;
    EXPECT_GT(black, 30);
    EXPECT_LT(black, 70);
    d.LetDrawStyle(vbInvisible);
    d.Line(0, 7, 100, 7);
    EXPECT_EQ(d.Point(50, 7), kWhite);
}

TEST(Surface, FontChangesLeaveNoObjectsBehindEvenAroundASavedState)
{
    Surface s(50, 50);
    const int32_t live = gdi::LiveObjectCount();
    const int level = gdi::SaveDC(s.hDC());
    s.LetFontSize(20.0f);
    const float w20 = s.TextWidth(QStringLiteral("x"));
    gdi::RestoreDC(s.hDC(), level);
    s.LetFontSize(40.0f);
    EXPECT_GT(s.TextWidth(QStringLiteral("x")), w20);
    s.LetFontBold(true);
    s.Print(QStringLiteral("x"));
    EXPECT_EQ(gdi::LiveObjectCount(), live);
}

TEST(Surface, CircleIsRoundAboutItsCentre)
{
    Surface s(60, 60);
    s.LetScaleMode(vbPixels);
    s.Circle(30, 30, 20, kRed);
    EXPECT_EQ(Inked(s, kWhite), QRect(10, 10, 41, 41));
    EXPECT_EQ(s.Point(30, 30), kWhite);
    EXPECT_EQ(s.Point(10, 30), kRed);
    EXPECT_EQ(s.Point(50, 30), kRed);
    EXPECT_EQ(s.Point(30, 10), kRed);
}

TEST(Surface, ClsAndResize)
{
    Surface s(20, 20);
    s.LetScaleMode(vbPixels);
    s.Line(0, 0, 5, 5, kRed, Surface::LineShape::BoxFilled);
    s.LetCurrentX(7);
    s.Resize(30, 10);
    EXPECT_EQ(s.WidthPx(), 30);
    EXPECT_EQ(s.Point(2, 2), kRed);
    EXPECT_EQ(s.Point(25, 5), kWhite);
    s.Cls();
    EXPECT_EQ(s.Point(2, 2), kWhite);
    EXPECT_FLOAT_EQ(s.CurrentX(), 0);
    EXPECT_EQ(s.Point(30, 5), -1);
}

// Pictures as large as a board keep their pixels in memory of their own; a
// copy of one stays as it was while the surface is drawn on, resized and
// ended.
TEST(Surface, LargePicturesDrawResizeAndShareLikeSmallOnes)
{
    struct Case { int w, h, w2, h2; };
    constexpr int32_t kGreen = 0x00FF00;
    const Case cases[] = {{20, 20, 900, 700}, {723, 1451, 1920, 1920}, {1920, 1920, 40, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " to " << c.w2 << "x" << c.h2);
        QImage copy;
        {
            Surface s(c.w, c.h);
            s.LetScaleMode(vbPixels);
            s.Line(0, 0, 9, 9, kRed, Surface::LineShape::BoxFilled);
            copy = s.Image();
            s.Resize(c.w2, c.h2);
            EXPECT_EQ(s.Point(5, 5), kRed);
            EXPECT_EQ(s.Point(c.w2 - 1, c.h2 - 1), kWhite);
            s.Cls();
            s.Line(0, 0, 9, 9, kGreen, Surface::LineShape::BoxFilled);
            EXPECT_EQ(s.Point(c.w2 - 1, c.h2 - 1), kWhite);
            EXPECT_EQ(s.Point(5, 5), kGreen);
        }
        ASSERT_EQ(copy.size(), QSize(c.w, c.h));
        EXPECT_EQ(copy.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(copy.pixel(c.w - 1, c.h - 1) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(Surface, PaintPictureStretchesWithCopyAndOrFromAnySourceRectangle)
{
    struct Case {
        int32_t rop;
        int32_t black;   // where the picture is black
        int32_t white;   // where it is white
    };
    const Case cases[] = {{vbSrcCopy, kBlack, kWhite}, {vbSrcAnd, kBlack, kRed}, {vbSrcPaint, kRed, kWhite}};
    for (const Case& k : cases) {
        Surface s(40, 40);
        s.LetScaleMode(vbPixels);
        s.LetBackColor(kRed);
        s.PaintPicture(Checker(), 10, 10, 20, 20, k.rop);
        EXPECT_EQ(s.Point(12, 12), k.black);
        EXPECT_EQ(s.Point(25, 12), k.white);
        EXPECT_EQ(s.Point(25, 25), k.black);
        EXPECT_EQ(s.Point(5, 5), kRed);
    }
    // A source square larger than the picture: the outside is left alone.
    Surface s(40, 40);
    s.LetScaleMode(vbPixels);
    s.LetBackColor(kRed);
    s.PaintPicture(Checker(), 0, 0, 40, 40, Surface::SourceRect{-1, -1, 4, 4});
    EXPECT_EQ(s.Point(5, 5), kRed);
    EXPECT_EQ(s.Point(15, 15), kBlack);
    EXPECT_EQ(s.Point(25, 15), kWhite);
    EXPECT_EQ(s.Point(35, 35), kRed);
}

TEST(Surface, LoadPictureReadsByContentAndReportsFailures)
{
    QTemporaryDir dir;
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 255));
    const QString bmp = dir.filePath(QStringLiteral("pic.dat"));   // any name: read by content
    ASSERT_TRUE(img.save(bmp, "BMP"));
    const Picture p = LoadPicture(bmp);
    EXPECT_EQ(p.Width(), 3);
    EXPECT_EQ(p.Height(), 2);
    EXPECT_FALSE(p.IsMetafile());

    try {
        LoadPicture(dir.filePath(QStringLiteral("missing.bmp")));
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrFileNotFound);
    }
    QFile junk(dir.filePath(QStringLiteral("junk.bmp")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    try {
        LoadPicture(junk.fileName());
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrInvalidPicture);
    }

    // A metafile reader takes the files it knows; its picture plays itself.
    SetMetafileLoader([](const QString&, const QByteArray& bytes) -> std::optional<Picture> {
        if (!bytes.startsWith("not a"))
            return std::nullopt;
        return Picture([](gdi::HDC hdc, int32_t x, int32_t y, int32_t w, int32_t h) {
            const gdi::HBRUSH b = gdi::CreateSolidBrush(kBlue);
            gdi::FillRect(hdc, gdi::RECT{x, y, x + w, y + h}, b);
            gdi::DeleteObject(b);
            return true;
        }, 10, 10);
    });
    const Picture meta = LoadPicture(junk.fileName());
    SetMetafileLoader(nullptr);
    EXPECT_TRUE(meta.IsMetafile());
    Surface s(30, 30);
    s.LetScaleMode(vbPixels);
    s.PaintPicture(meta, 5, 5, 10, 10);
    EXPECT_EQ(Inked(s, kWhite), QRect(5, 5, 10, 10));
    s.PaintPicture(meta, 20, 20, 8, 8, Surface::SourceRect{5, 5, 10, 10});   // only its lower right quarter
    EXPECT_EQ(Inked(s, kWhite), QRect(5, 5, 19, 19));
    EXPECT_EQ(meta.Image().pixel(9, 9), qRgb(0, 0, 255));
}

// A small picture file of the format whose header is made to claim w x h.
QByteArray ClaimingSize(const char* format, int w, int h)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray f(format);
    if (f == "GIF") {
        // Screen and image descriptors of w x h, then one empty data block.
        auto le16 = [&](int v) { bytes += char(v & 0xFF), bytes += char((v >> 8) & 0xFF); };
        bytes = "GIF89a";
        le16(w), le16(h);
        bytes += QByteArray("\x00\x00\x00\x2C", 4);
        le16(0), le16(0), le16(w), le16(h);
        bytes += QByteArray("\x00\x02\x00\x3B", 4);
        return bytes;
    }
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::blue);
    EXPECT_TRUE(img.save(&buffer, f.startsWith("BMP") ? "BMP" : format));
    auto be16 = [&](qsizetype at, int v) { bytes[at] = char((v >> 8) & 0xFF), bytes[at + 1] = char(v & 0xFF); };
    if (f == "BMP" || f == "BMP long header") {
        qToLittleEndian<qint32>(w, bytes.data() + 18);
        qToLittleEndian<qint32>(h, bytes.data() + 22);
        if (f == "BMP long header") {
            // A 128-byte information header: longer than any named kind,
            // the rows still where the file header says.
            const qint32 header = qFromLittleEndian<qint32>(bytes.constData() + 14);
            bytes.insert(14 + header, QByteArray(128 - header, '\0'));
            qToLittleEndian<qint32>(128, bytes.data() + 14);
            qToLittleEndian<qint32>(qFromLittleEndian<qint32>(bytes.constData() + 10) + 128 - header, bytes.data() + 10);
            qToLittleEndian<qint32>(static_cast<qint32>(bytes.size()), bytes.data() + 2);
        }
    } else if (f == "BMP core") {
        // The 12-byte header of the oldest bitmaps, with 16-bit sizes.
        QByteArray core = bytes.left(14);
        core += QByteArray("\x0C\x00\x00\x00", 4);
        core += char(w & 0xFF), core += char(w >> 8), core += char(h & 0xFF), core += char(h >> 8);
        core += QByteArray("\x01\x00\x18\x00", 4);
        bytes = core + QByteArray(16, '\0');
    } else if (f == "JPEG") {
        // The frame header (SOF0): length, precision, height, width.
        const qsizetype sof = bytes.indexOf("\xFF\xC0");
        EXPECT_GT(sof, 0);
        be16(sof + 5, h);
        be16(sof + 7, w);
    }
    return bytes;
}

TEST(Surface, APictureOfTooManyPixelsIsRefusedFromItsHeaderWithItsSize)
{
    QTemporaryDir dir;
    struct Case {
        const char* format;
        int w, h;
    };
    // Each file is a few hundred bytes at most: the size comes from the
    // header alone, before any pixel would be read.
    const Case cases[] = {
        {"BMP", 20000, 20000}, {"BMP", 8193, 8192}, {"BMP core", 10000, 10000}, {"BMP long header", 20000, 20000},
        {"JPEG", 20000, 20000}, {"GIF", 20000, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const QString path = dir.filePath(QStringLiteral("big.pic"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ClaimingSize(c.format, c.w, c.h));
        f.close();
        try {
            LoadPicture(path);
            ADD_FAILURE() << "not refused";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), vb::ErrInvalidPicture);
            EXPECT_EQ(e.Description(), QStringLiteral("Picture too large: %1 x %2 pixels (the largest picture read "
                                                      "has 67,108,864 pixels)")
                                           .arg(c.w)
                                           .arg(c.h));
        }
    }
}

// A PNG of 16 bits a channel is decoded at 8 bytes a pixel, twice the room
// of the largest picture at 8 bits: one of more than half as many pixels is
// still read, as the same picture saved at 8 bits a channel.
TEST(Surface, APictureOf16BitsAChannelIsReadAsItsCopyAt8Bits)
{
    QTemporaryDir dir;
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    const QString narrow = dir.filePath(QStringLiteral("narrow.png"));
    {
        QImage img(6000, 6000, QImage::Format_RGBX64);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgba64*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = QRgba64::fromRgba(x % 256, y % 256, (x / 256 + y / 256) % 256, 255);
        }
        ASSERT_TRUE(img.save(wide, "PNG"));
        ASSERT_TRUE(img.convertToFormat(QImage::Format_RGB32).save(narrow, "PNG"));
    }
    ASSERT_EQ(QImageReader(wide).imageFormat(), QImage::Format_RGBX64);   // stored at 16 bits
    const QImage read = LoadPicture(wide).Image();
    ASSERT_EQ(read.size(), QSize(6000, 6000));
    EXPECT_TRUE(read == LoadPicture(narrow).Image());
}

TEST(PrinterSurface, DrawsInPrinterPixelsAndPrintsNothingUntilDrawnOn)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    printer.setOutputFileName(path);
    PrinterSurface p(printer);
    EXPECT_TRUE(p.IsPrinter());
    EXPECT_DOUBLE_EQ(p.DotsPerInch(), 600.0);
    EXPECT_DOUBLE_EQ(p.TwipsPerPixelX(), 2.4);
    p.LetOrientation(2);
    EXPECT_EQ(p.Orientation(), 2);
    p.LetScaleMode(vbPixels);
    p.LetFontSize(12.0f);
    EXPECT_NEAR(p.TextHeight(QStringLiteral("X")), 100 * 1.117, 1.0);   // 12 points = 100 pixels of em
    p.EndDoc();
    EXPECT_FALSE(QFile::exists(path));
    p.LetCurrentX(600);
    p.LetCurrentY(600);
    p.Print(QStringLiteral("One inch in"));
    p.PaintPicture(Checker(), 0, 0, 100, 100, vbSrcAnd);
    p.EndDoc();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(p.Point(1, 1), -1);
}

TEST(PrinterSurface, WithoutAPrinterEachJobIsAFileOnLetterPaperNamedAfterIt)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);   // no printer chosen
    PrinterSurface p(printer);
    const auto job = [&](const QString& name) {
        p.PrepareJob(name, dir.path());
        p.LetScaleMode(vbPixels);
        p.Line(0, 0, 600, 600);
        return p.EndDoc();
    };
    EXPECT_TRUE(job(QStringLiteral("Town - Good News Cards")));
    EXPECT_EQ(p.OutputFile(), dir.filePath(QStringLiteral("Town - Good News Cards.pdf")));
    EXPECT_TRUE(job(QStringLiteral("Town - Good News Cards")));
    EXPECT_EQ(p.OutputFile(), dir.filePath(QStringLiteral("Town - Good News Cards (2).pdf")));
    EXPECT_TRUE(job(QStringLiteral("a/b:c")));
    EXPECT_EQ(p.OutputFile(), dir.filePath(QStringLiteral("a_b_c.pdf")));
    EXPECT_DOUBLE_EQ(p.DotsPerInch(), 600.0);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(p.WidthPx(), 5100);   // 8.5 inches, no margins
    QFile pdf(dir.filePath(QStringLiteral("a_b_c.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612.000000 792.000000]"));

    // An empty job writes nothing; a killed one leaves nothing behind.
    p.PrepareJob(QStringLiteral("Empty"), dir.path());
    EXPECT_TRUE(p.EndDoc());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Empty.pdf"))));
    p.PrepareJob(QStringLiteral("Killed"), dir.path());
    p.Line(0, 0, 10, 10);
    p.KillDoc();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Killed.pdf"))));

    // A file that cannot be written is a failed job.
    p.PrepareJob(QStringLiteral("Lost"), dir.filePath(QStringLiteral("no/such/folder")));
    p.Line(0, 0, 10, 10);
    EXPECT_FALSE(p.EndDoc());
    // The next job starts clean.
    EXPECT_TRUE(job(QStringLiteral("After")));
}

namespace {

// A printer surface with no printer chosen, whose jobs become PDF files, and
// a folder for them.
QPrinter& NoPrinterChosen(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printer;
}
struct PdfJobs {
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    PrinterSurface surface{NoPrinterChosen(printer)};
};

} // namespace

// A sheet's file is written whatever the length of the game's name: under
// its full name when the file system takes it (the temporary name it is
// written under does not grow with it), else with the game's part cut short
// to fit 255 bytes, on a character boundary, the sheet's name kept whole.
TEST(PrinterSurface, ASheetsFileIsWrittenWhateverTheLengthOfTheGamesName)
{
    const QString sheet = QStringLiteral(" - East, North & Title Board Stickers");   // 37 bytes, 41 with ".pdf"
    struct Case {
        const char* what;   // the bytes of the full file name
        int ascii;          // the game's name: so many "A", then
        const char* unit;   // this text (UTF-8) so many times
        int repeats;
        int kept;           // the repeats of unit left in the file's name
    };
    const Case cases[] = {
        {"ASCII, 200", 159, "", 0, 0},
        {"ASCII, 240", 199, "", 0, 0},
        {"two-byte letters, 240", 1, "\u00e9", 99, 99},
        {"surrogate pairs, 240", 3, "\U0001D11E", 49, 49},
        {"ASCII, 300", 214, "A", 45, 0},
        {"two-byte letters, 300", 1, "\u00e9", 129, 106},
        {"three-byte signs, 302", 0, "\u20ac", 87, 71},
        {"surrogate pairs, 300", 3, "\U0001D11E", 64, 52},
        {"letters with a combining accent, 298", 2, "e\u0301", 85, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdfJobs jobs;
        QTemporaryDir& dir = jobs.dir;
        PrinterSurface& p = jobs.surface;
        const QString unit = QString::fromUtf8(c.unit);
        const QString game = QString(c.ascii, QLatin1Char('A')) + unit.repeated(c.repeats);
        const QString expected = QString(c.ascii, QLatin1Char('A')) + unit.repeated(c.kept) + sheet;
        p.PrepareJob(game + sheet, dir.path());
        p.LetScaleMode(vbPixels);
        p.Line(0, 0, 600, 600);
        ASSERT_TRUE(p.EndDoc()) << p.LastError().toStdString();
        const QString name = expected + QStringLiteral(".pdf");
        EXPECT_LE(QFile::encodeName(name).size(), 255);
        EXPECT_EQ(p.OutputFile(), dir.filePath(name));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});

        // A second print of the sheet takes the next number, cut as far as
        // that needs.
        p.PrepareJob(game + sheet, dir.path());
        p.Line(0, 0, 600, 600);
        ASSERT_TRUE(p.EndDoc()) << p.LastError().toStdString();
        const QString second = QFileInfo(p.OutputFile()).fileName();
        EXPECT_TRUE(second.endsWith(sheet + QStringLiteral(" (2).pdf"))) << second.toStdString();
        EXPECT_TRUE(game.startsWith(second.left(second.size() - sheet.size() - 8))) << second.toStdString();
        EXPECT_LE(QFile::encodeName(second).size(), 255);
        EXPECT_TRUE(QFile::exists(p.OutputFile()));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

// A sheet's PDF appears under the sheet's name only when its job ended well:
// until then it is written under the program's temporary name, and a job
// that is abandoned or cannot be written leaves nothing behind, with the
// file and the system's reason to report.
TEST(PrinterSurface, ASheetsFileTakesItsNameOnlyWhenTheJobEndedWell)
{
    enum class End { Ends, Abandoned };
    struct Case {
        const char* what;
        FileStep failing;   // Remove: none
        int err;
        End end;
        bool kept;
        const char* reason;
    };
    const Case cases[] = {
        {"ends well", FileStep::Remove, 0, End::Ends, true, ""},
        {"abandoned in the middle", FileStep::Remove, 0, End::Abandoned, false, ""},
        {"folder that cannot be written", FileStep::Open, EACCES, End::Ends, false, "Permission denied"},
        {"no file slot left", FileStep::Open, ENOSPC, End::Ends, false, "No space left on device"},
        {"disk full when put on disk", FileStep::Sync, ENOSPC, End::Ends, false, "No space left on device"},
        {"cannot take its name", FileStep::Rename, EACCES, End::Ends, false, "Permission denied"},
    };
    const QRegularExpression workName(
        QStringLiteral("^\\.~velmora-%1-[0-9a-z]{6}\\.tmp$").arg(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdfJobs jobs;
        QTemporaryDir& dir = jobs.dir;
        PrinterSurface& p = jobs.surface;
        SetFileFaultHook([&](FileStep step, const QString&) {
            if (step != c.failing)
                return false;
            errno = c.err;
            return true;
        });
        p.PrepareJob(QStringLiteral("Town - Property Deed Sheet #1"), dir.path());
        const QString sheet = dir.filePath(QStringLiteral("Town - Property Deed Sheet #1.pdf"));
        p.LetScaleMode(vbPixels);
        p.Print(QStringLiteral("Deed"));
        p.Line(0, 0, 600, 600);
        // While the job is drawn nothing carries the sheet's name.
        EXPECT_FALSE(QFile::exists(sheet));
        const QStringList during = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (c.failing != FileStep::Open) {
            ASSERT_EQ(during.size(), 1);
            EXPECT_TRUE(workName.match(during[0]).hasMatch()) << during[0].toStdString();
        }
        bool ended = false;
        if (c.end == End::Ends)
            ended = p.EndDoc();
        else
            p.KillDoc();
        SetFileFaultHook(nullptr);
        EXPECT_EQ(ended, c.kept);
        if (c.kept) {
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(sheet).fileName()});
            QFile pdf(sheet);
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            const QByteArray bytes = pdf.readAll();
            EXPECT_TRUE(bytes.startsWith("%PDF-"));
            EXPECT_TRUE(bytes.right(16).contains("%%EOF"));
            EXPECT_TRUE(p.LastError().isEmpty());
        } else {
            EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
        if (c.end == End::Ends && !c.kept) {
            EXPECT_EQ(p.LastError(), QStringLiteral("The file '") + sheet + QStringLiteral("' could not be written: ")
                                         + QLatin1String(c.reason));
        }
        // The printer goes on: the next job of the sheet takes its name.
        if (!c.kept) {
            p.PrepareJob(QStringLiteral("Town - Property Deed Sheet #1"), dir.path());
            p.Line(0, 0, 10, 10);
            EXPECT_TRUE(p.EndDoc());
            EXPECT_EQ(p.OutputFile(), sheet);
            EXPECT_TRUE(QFile::exists(sheet));
        }
    }
}

TEST(PrinterSurface, APictureDrawnSeveralTimesIsStoredOnceAndWithoutLoss)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PrinterSurface p(printer);
    p.PrepareJob(QStringLiteral("Pictures"), dir.path());
    p.LetScaleMode(vbPixels);
    QImage photo(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            photo.setPixel(x, y, qRgb(x, y * 2, (x * y) % 256));
    const Picture pic(photo);
    for (int k = 0; k < 5; ++k)
        p.PaintPicture(pic, 100.0f + 700 * k, 100, 600, 300);
    ASSERT_TRUE(p.EndDoc());
    QFile pdf(p.OutputFile());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1);
    EXPECT_EQ(bytes.count("/DCTDecode"), 0);
}

TEST(PrinterSurface, PicturesMadeAgainWithTheSamePixelsAreStoredOncePerJob)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    PrinterSurface p(printer);
    // Each picture is made anew (as a heading read back from its file for
    // every card); shade 0 twice, then shade 1.
    auto made = [](int shade) {
        QImage img(64, 32, QImage::Format_RGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x)
                img.setPixel(x, y, qRgb(x * 4, y * 8, shade));
        return Picture(img);
    };
    auto imagesOfJob = [&](const QString& name) {
        p.PrepareJob(name, dir.path());
        p.LetScaleMode(vbPixels);
        const int shades[] = {0, 0, 1};
        for (int k = 0; k < 3; ++k)
            p.PaintPicture(made(shades[k]), 100.0f + 700 * k, 100, 600, 300);
        EXPECT_TRUE(p.EndDoc());
        QFile pdf(p.OutputFile());
        EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
        return pdf.readAll().count("/Subtype /Image");
    };
    EXPECT_EQ(imagesOfJob(QStringLiteral("First")), 2);
    // A new job stores its pictures again.
    EXPECT_EQ(imagesOfJob(QStringLiteral("Second")), 2);
}
