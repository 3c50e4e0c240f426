// Pictures and fonts made by other programs, and small text on screen
// images: a metafile without a window, pattern brushes, damaged bitmaps,
// missing font faces, 16-bit bitmaps, lines far outside the surface, the
// token's disc and the gaps between words. Every case is drawn twice and
// must give the same pixels both times, and the right ones at its sample
// points.

#include "PaintTestSupport.h"

#include "../foundation/WmfFixtures.h"

#include "foundation/basBMP.h"
#include "foundation/basDraw.h"
#include "model/C_Money.h"
#include "model/C_Token.h"
#include "model/ModelTables.h"
#include "model/frmBMP.h"
#include "platform/Gdi.h"
#include "platform/Metafile.h"
#include "platform/Surface.h"

#include <QImage>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace painttest;
using namespace wmffixture;
using bmpfixture::Dib;
using bmpfixture::Put16;
using bmpfixture::Put32;
namespace gdi = platform::gdi;

constexpr int32_t kBlack = 0x000000;
constexpr int32_t kDisc = 0x40C080;
constexpr int32_t kBack = 0xF0F0F0;

// Record functions the metafile fixture does not name.
constexpr uint16_t kCreatePatternBrush = 0x01F9;
constexpr uint16_t kDibCreatePatternBrush = 0x0142;

// A BMP file of a bitmap: the file header, then dib's header, table and
// rows (or the given rows instead).
QByteArray BmpFile(const Dib& dib, const QByteArray& rows)
{
    const QByteArray head = dib.Header() + dib.Table();
    QByteArray b("BM");
    Put32(b, 14 + head.size() + rows.size());
    Put32(b, 0);
    Put32(b, 14 + head.size());
    return b + head + rows;
}

// A 16-bit BMP of 2 x 1 pixels with the given pixel values; masks (red,
// green, blue) make it a bit-field bitmap.
QByteArray Bmp16(uint16_t a, uint16_t b, const std::vector<uint32_t>& masks = {})
{
    Dib dib;
    dib.width = 2;
    dib.height = 1;
    dib.bits = 16;
    dib.palette.clear();
    dib.compression = masks.empty() ? 0 : 3;
    QByteArray rows;
    Put16(rows, a);
    Put16(rows, b);
    QByteArray head = dib.Header();
    for (uint32_t m : masks)
        Put32(head, m);
    QByteArray f("BM");
    Put32(f, 14 + head.size() + rows.size());
    Put32(f, 0);
    Put32(f, 14 + head.size());
    return f + head + rows;
}

// The pattern brush record of an 8 x 8 one-bit bitmap whose pixel is white
// where white(x, y): in the old device-dependent form, or as a
// device-independent bitmap with the given brush style (3: the pattern
// style, drawn in the text and background colours; 5: in the bitmap's own
// colours).
QByteArray OldPattern(const std::function<bool(int32_t, int32_t)>& white)
{
    QByteArray p;
    for (int32_t v : {0, 8, 8, 2})  // type, width, height, bytes per row
        Put16(p, v);
    p.append('\x01');  // planes
    p.append('\x01');  // bits per pixel
    p.append(QByteArray(4 + 18, '\0'));
    for (int32_t y = 0; y < 8; ++y) {
        uint8_t row = 0;
        for (int32_t x = 0; x < 8; ++x)
            row = static_cast<uint8_t>(row | (white(x, y) ? 0x80 >> x : 0));
        p.append(static_cast<char>(row));
        p.append('\0');
    }
    return p;
}

QByteArray DibPattern(int32_t style, const std::function<bool(int32_t, int32_t)>& white,
                      std::vector<uint32_t> palette = {0x000000, 0xFFFFFF})
{
    Dib dib;
    dib.palette = std::move(palette);
    dib.pixel = [white](int32_t x, int32_t y) { return white(x, y) ? 1u : 0u; };
    QByteArray p;
    Put16(p, style);
    Put16(p, 0);  // colour usage: RGB entries
    return p + dib.Bytes();
}

bool Checker(int32_t x, int32_t y) { return ((x / 2) + (y / 2)) % 2 == 1; }

// An image and the points to check on it.
struct Drawing {
    QImage image;
    std::vector<std::pair<QPoint, int32_t>> expected;  // device colours
    QString note;                                      // what to compare besides pixels
};

int32_t Colour(const QImage& img, QPoint p)
{
    const QRgb c = img.pixel(p);
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

// Plays a plain metafile into (0, 0, 100, 100) of a white 100 x 100 image.
QImage Played(const Wmf& wmf)
{
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    const gdi::HDC dc = gdi::CreateImageDC(&img);
    const auto mf = platform::Metafile::FromBits(wmf.Plain());
    EXPECT_NE(mf, nullptr);
    if (mf) {
        EXPECT_TRUE(platform::PlayMetafileInRect(dc, *mf, 0, 0, 100, 100));
    }
    gdi::DeleteDC(dc);
    return img;
}

// The empty-column runs between the ink of a region, widths in order.
std::vector<int32_t> Gaps(const QImage& img, QRect area, int32_t ink)
{
    std::vector<int32_t> gaps;
    int32_t run = -1;  // -1 before the first ink
    for (int32_t x = area.left(); x <= area.right(); ++x) {
        bool inked = false;
        for (int32_t y = area.top(); y <= area.bottom() && !inked; ++y)
            inked = Colour(img, QPoint(x, y)) == ink;
        if (inked) {
            if (run > 0)
                gaps.push_back(run);
            run = 0;
        } else if (run >= 0) {
            ++run;
        }
    }
    return gaps;
}

class OutsidePicturesTest : public modeltest::ModelTest {
protected:
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        return WriteFile(GamesFolder() + QLatin1Char('/') + name, bytes);
    }
    QImage Loaded(const QString& name, const QByteArray& bytes) const
    {
        return platform::LoadPicture(Write(name, bytes)).Image();
    }
    // A token of the chooser: 65 pixels, its text in Arial.
    // (The drawing state stays bound to the box the token was drawn in.)
    QImage Token(const QString& text)
    {
        C_Token& t = basPosit::Tokens(0);
        t.Init(0);
        t.BackColor = kDisc;
        t.SetText(text);
        m_dest.Cls();
        basDraw::Draw_SetHdc(m_dest.hDC());
        t.Redraw(0, 0, 65, 65, false, m_dest, m_scratch, -1, -1, -1, -1, kBack);
        return m_dest.Image().copy();
    }
    // A money note at 96 dots per inch with its first text line.
    QImage Note(const QString& text) const
    {
        C_Money note;
        note.Index = 1;
        note.BackColor = 0xFFFFFF;
        note.LetText(0, text);
        platform::Surface s(400, 230);
        s.LetScaleMode(platform::vbPixels);
        note.DrawMoney(s, 96, 0, 0, false, true, false);
        return s.Image().copy();
    }

    PictureBox m_dest{65, 65, false};
    PictureBox m_scratch{10, 10, true};
};

TEST_F(OutsidePicturesTest, PicturesFromOtherProgramsDrawTheSameRightPixelsEveryTime)
{
    // A window-less metafile: a frame at 1:1 units round text.
    Wmf frameless;
    frameless.Font(-20, "Liberation Sans").Select(0).Words(SETBKMODE, {gdi::TRANSPARENT})
        .Pen(0, 1, 0x0000FF).Select(1).Brush(1, 0).Select(2).Rect(RECTANGLE, 300, 200, 500, 300)
        .TextOut(320, 230, "Text");

    // Pattern fills: text colour red, background blue.
    auto patterned = [](uint16_t fn, const QByteArray& params) {
        Wmf w;
        w.Window(0, 0, 100, 100).Words(SETTEXTCOLOR, {0x00FF, 0}).Words(SETBKCOLOR, {0, 0x00FF})
            .Raw(fn, params).Select(0).Pen(5, 0, 0).Select(1).Rect(RECTANGLE, 0, 0, 100, 100);
        return w;
    };

    // Damaged bitmaps: 24-bit 4 x 4 grey rows with only the bottom row
    // there, and run-length data that skips and ends early.
    Dib grey;
    grey.width = 4;
    grey.height = 4;
    grey.bits = 24;
    grey.palette.clear();
    Dib rle;
    rle.width = 16;
    rle.height = 16;
    rle.bits = 8;
    rle.compression = 1;
    rle.palette.clear();
    for (uint32_t i = 0; i < 256; ++i)
        rle.palette.push_back(0x010101u * i);
    // Row 0 (the bottom): 5 pixels of 0x80, a skip of 2 right and 3 up,
    // 3 pixels of 0x40; then the data stops.
    const QByteArray rleRows("\x05\x80\x00\x02\x02\x03\x03\x40", 8);

    // A line from far outside to far outside, under a window that magnifies
    // it a hundredfold, across the image's diagonal.
    Wmf far;
    far.Window(0, 0, 1, 1).Pen(0, 0, 0).Select(0)
        .Raw(POLYPOLYGON, [] {
            QByteArray p;
            Put16(p, 1);
            Put16(p, 3);
            for (int32_t v : {-300, -300, 300, 300, -300, -299})
                Put16(p, v);
            return p;
        }());

    struct Case {
        const char* name;
        std::function<Drawing()> draw;
    };
    const Case cases[] = {
        {"window-less metafile framed by what it draws",
         [&] {
             Drawing d{Played(frameless), {}, {}};
             // The frame fills the box: its outline on the box's edges.
             d.expected = {{{0, 50}, 0x0000FF}, {{50, 0}, 0x0000FF}, {{99, 50}, 0x0000FF}, {{50, 99}, 0x0000FF},
                           {{50, 70}, 0xFFFFFF}};
             // The text's ink lies inside the frame.
             QRect ink;
             for (int32_t y = 1; y < 99; ++y)
                 for (int32_t x = 1; x < 99; ++x)
                     if (Colour(d.image, QPoint(x, y)) == kBlack)
                         ink |= QRect(x, y, 1, 1);
             d.note = ink.isEmpty() ? QStringLiteral("no text") : QStringLiteral("text");
             return d;
         }},
        {"old pattern brush in text and background colours",
         [&] { return Drawing{Played(patterned(kCreatePatternBrush, OldPattern(Checker))),
                              {{{0, 0}, 0x0000FF}, {{2, 0}, 0xFF0000}, {{9, 1}, 0x0000FF}, {{0, 2}, 0xFF0000}, {{18, 18}, 0x0000FF}},
                              {}}; }},
        {"bitmap pattern brush of the pattern style",
         [&] { return Drawing{Played(patterned(kDibCreatePatternBrush, DibPattern(3, Checker))),
                              {{{0, 0}, 0x0000FF}, {{2, 0}, 0xFF0000}, {{8, 8}, 0x0000FF}, {{3, 5}, 0xFF0000}},
                              {}}; }},
        {"bitmap pattern brush in its own colours",
         [&] { return Drawing{Played(patterned(kDibCreatePatternBrush, DibPattern(5, Checker, {0x00FF00, 0xFFFF00}))),
                              {{{0, 0}, 0x00FF00}, {{2, 0}, 0x00FFFF}, {{8, 8}, 0x00FF00}},
                              {}}; }},
        {"bitmap cut short",
         [&] { return Drawing{Loaded("short.bmp", BmpFile(grey, QByteArray(12, '\x80'))),
                              {{{0, 3}, 0x808080}, {{3, 3}, 0x808080}, {{0, 0}, kBlack}, {{3, 2}, kBlack}},
                              {}}; }},
        {"run-length bitmap that skips and ends early",
         [&] { return Drawing{Loaded("rle.bmp", BmpFile(rle, rleRows)),
                              {{{0, 15}, 0x808080}, {{4, 15}, 0x808080}, {{5, 15}, kBlack}, {{7, 12}, 0x404040},
                               {{9, 12}, 0x404040}, {{10, 12}, kBlack}, {{0, 0}, kBlack}, {{15, 0}, kBlack}},
                              {}}; }},
        {"16-bit white reads 255",
         [&] { return Drawing{Loaded("five.bmp", Bmp16(0x7FFF, 0x4210)), {{{0, 0}, 0xFFFFFF}, {{1, 0}, 0x848484}}, {}}; }},
        {"16-bit bit fields widen by their top bits",
         [&] { return Drawing{Loaded("six.bmp", Bmp16(0xFFFF, 0x07E0, {0xF800, 0x07E0, 0x001F})),
                              {{{0, 0}, 0xFFFFFF}, {{1, 0}, 0x00FF00}}, {}}; }},
        {"line far outside the surface, clipped",
         [&] {
             Drawing d{Played(far), {}, {}};
             for (int32_t i = 0; i < 100; i += 11)
                 d.expected.push_back({{i, i}, kBlack});
             d.expected.push_back({{60, 10}, 0xFFFFFF});
             return d;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawing first = c.draw();
        const Drawing second = c.draw();
        ASSERT_FALSE(first.image.isNull());
        EXPECT_EQ(first.image, second.image);
        for (const auto& [at, colour] : first.expected)
            EXPECT_EQ(Colour(first.image, at), colour) << "at " << at.x() << "," << at.y();
        EXPECT_NE(first.note, QStringLiteral("no text"));
    }
}

// A face that is not installed is replaced by the request's family and
// pitch, never by a symbol font; the game's faces keep their metric twins.
TEST_F(OutsidePicturesTest, MissingFacesAreSubstitutedByFamilyAndPitch)
{
    struct Case {
        const char* face;
        uint32_t pitchAndFamily;
        const char* reported;  // the context's face name
        const char* drawnAs;   // the installed family whose ink it matches
    };
    const Case cases[] = {
        {"Velmora Display", gdi::FF_DECORATIVE, "Liberation Sans", "Liberation Sans"},
        {"Velmora Text", gdi::FF_ROMAN | gdi::VARIABLE_PITCH, "Liberation Serif", "Liberation Serif"},
        {"Velmora Ledger", gdi::FF_SWISS, "Liberation Sans", "Liberation Sans"},
        {"Velmora Type", gdi::FF_MODERN, "Liberation Mono", "Liberation Mono"},
        {"Velmora Fixed", gdi::FF_DONTCARE | gdi::FIXED_PITCH, "Liberation Mono", "Liberation Mono"},
        {"Arial", 0, "Arial", "Liberation Sans"},
        {"Times New Roman", 0, "Times New Roman", "Liberation Serif"},
        {"Courier New", 0, "Courier New", "Liberation Mono"},
    };
    auto draw = [](const QString& face, uint32_t pitchAndFamily, QString* reported) {
        QImage img(200, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        const gdi::HDC dc = gdi::CreateImageDC(&img);
        const gdi::HFONT font = gdi::CreateFontA(-24, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, pitchAndFamily, face);
        const gdi::HGDIOBJ old = gdi::SelectObject(dc, font);
        gdi::SetBkMode(dc, gdi::TRANSPARENT);
        gdi::TextOut(dc, 4, 4, QStringLiteral("Rag Wim 0"));
        if (reported)
            *reported = gdi::GetTextFace(dc);
        gdi::SelectObject(dc, old);
        gdi::DeleteObject(font);
        gdi::DeleteDC(dc);
        return img;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        QString reported;
        const QImage img = draw(QString::fromLatin1(c.face), c.pitchAndFamily, &reported);
        EXPECT_EQ(reported, QString::fromLatin1(c.reported));
        EXPECT_EQ(img, draw(QString::fromLatin1(c.face), c.pitchAndFamily, nullptr));
        EXPECT_EQ(img, draw(QString::fromLatin1(c.drawnAs), 0, nullptr));
    }
}

// A window-less metafile that draws nothing cannot be framed: it is an
// unreadable picture, reported once.
TEST_F(OutsidePicturesTest, WindowlessMetafileDrawingNothingIsUnreadable)
{
    Wmf nothing;
    nothing.Pen(0, 1, 0).Select(0);
    const QString path = Write(QStringLiteral("nothing.wmf"), nothing.Plain());
    EXPECT_THROW(platform::LoadPicture(path), vb::Error);
    basErrLog::ErrSettled();
    boxes.allowUnexpected = true;
    QString lastWarned;
    platform::Surface s(50, 50);
    basBMP::BMP_DrawWMF(s.hDC(), path, lastWarned, 0, 0, 50, 50);
    basBMP::BMP_DrawWMF(s.hDC(), path, lastWarned, 0, 0, 50, 50);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.startsWith(QStringLiteral("Unable to read the file named"))) << boxes.shown[0].prompt.toStdString();
}

// Small text on screen images stays legible: on a note at 96 dpi every gap
// between two words is clearly wider than every gap between letters inside a
// word.
TEST_F(OutsidePicturesTest, WordGapsStayWiderThanLetterGapsInSmallText)
{
    struct Case {
        const char* what;
        std::function<QImage()> draw;
        QRect area;
    };
    const Case cases[] = {
        {"note", [&] { return Note(QStringLiteral("TOWN BANK")); }, QRect(20, 60, 160, 70)},
        // The sample game's note: the second of two lines, in small type.
        {"note, second line", [&] { return Note(QStringLiteral("MILLBROOK\r\nTOWN BANK")); },
         QRect(20, 95, 160, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage img = c.draw();
        EXPECT_EQ(img, c.draw());
        std::vector<int32_t> gaps = Gaps(img, c.area, kBlack);

        ASSERT_GE(gaps.size(), 1u);
        const auto widest = std::max_element(gaps.begin(), gaps.end());
        const int32_t word = *widest;
        gaps.erase(widest);
        // Wider by two pixels at least: a gap one pixel wider reads as a
        // gap inside the word.
        for (int32_t g : gaps)
            EXPECT_GE(word, g + 2);
    }
}

// The token's disc is symmetric about both axes, reaching the circle in the
// box shrunk by a pixel on all four sides.
TEST_F(OutsidePicturesTest, TokenDiscIsSymmetric)
{
    const QImage img = Token(QString());
    EXPECT_EQ(img, Token(QString()));
    EXPECT_EQ(img, img.mirrored(true, false));
    EXPECT_EQ(img, img.mirrored(false, true));
    for (const QPoint p : {QPoint(32, 1), QPoint(1, 32), QPoint(63, 32), QPoint(32, 63), QPoint(32, 32)})
        EXPECT_EQ(Colour(img, p), kDisc) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(32, 0), QPoint(0, 32), QPoint(64, 32), QPoint(32, 64), QPoint(2, 2)})
        EXPECT_EQ(Colour(img, p), kBack) << p.x() << "," << p.y();
}

} // namespace
