// Drawing a money note: its colour, frame (AND), portrait by edition (the
// placeholder, a one-bit portrait with AND, a colour portrait on a white
// ellipse made with OR), the two text bands and the dotted cut line, at the
// positions of the note's layout; the same note at 300 dpi; bad pictures,
// and what the drawing leaves behind when it fails.

#include "PaintTestSupport.h"

#include "foundation/basQRIM.h"
#include "foundation/basQRIM_Draw.h"
#include "model/C_Money.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/Surface.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace painttest;
namespace gdi = platform::gdi;

constexpr int32_t kNote = 0x30A0F0;
constexpr int32_t kFrameInk = 0xFFFF00;
constexpr int32_t kFrameOnNote = kFrameInk & kNote;
constexpr int32_t kHolderInk = 0xFF00FF;
constexpr int32_t kHolderOnNote = kHolderInk & kNote;
constexpr int32_t kBlack = 0x000000;

// A surface that records every picture painted on it (in device pixels,
// with its raster operation and the picture's size) and draws it as well.
class RecordingSurface : public platform::Surface {
public:
    // Measures in pixels, as the note's callers set their surfaces.
    RecordingSurface(int32_t widthPx, int32_t heightPx) : platform::Surface(widthPx, heightPx)
    {
        LetScaleMode(platform::vbPixels);
    }

    struct Painted {
        int32_t x, y, w, h;
        int32_t rop;
        int32_t picW, picH;
        bool operator==(const Painted&) const = default;
    };
    std::vector<Painted> painted;

    void PaintPicture(const platform::Picture& picture, float x, float y, float width, float height,
                      std::optional<SourceRect> source, int32_t rop) override
    {
        painted.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(width),
                           static_cast<int32_t>(height), rop, picture.Width(), picture.Height()});
        platform::Surface::PaintPicture(picture, x, y, width, height, source, rop);
    }

    // What was painted into the box at (x, y).
    std::vector<Painted> At(int32_t x, int32_t y) const
    {
        std::vector<Painted> found;
        for (const Painted& p : painted)
            if (p.x == x && p.y == y)
                found.push_back(p);
        return found;
    }
};

// Leaves a clipped state saved on the surface's context and raises, as a
// drawing interrupted half-way does.
[[noreturn]] void Interrupt(platform::Surface& s)
{
    gdi::SaveDC(s.hDC());
    gdi::IntersectClipRect(s.hDC(), 0, 0, 1, 1);
    vb::Raise(vb::ErrDiskFull);
}

// A surface whose text output is interrupted, as a printer whose job broke.
class FailingTextSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    void Print(const QString&, bool) override { Interrupt(*this); }
};

// A surface on which the painting of the frame picture (42 x 21) is
// interrupted.
class FailingFrameSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    void PaintPicture(const platform::Picture& picture, float x, float y, float width, float height,
                      std::optional<SourceRect> source, int32_t rop) override
    {
        if (picture.Width() == 42)
            Interrupt(*this);
        RecordingSurface::PaintPicture(picture, x, y, width, height, source, rop);
    }
};

class MoneyDrawTest : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_note.Index = 1;
        m_note.BackColor = kNote;
        // Portrait thumbnails are built on the colour of the note the
        // portrait belongs to: white here, so that the branches that paint
        // them show apart.
        basPosit::MoneyNotes(1).BackColor = 0xFFFFFF;
    }
    void TearDown() override
    {
        basQRIM::ResetStartUpValuesForTest();
        ModelTest::TearDown();
    }

    // A frame picture of 42 x 21 pixels (8 x 8 pixels each on the note at
    // 96 dpi): a two-pixel border in kFrameInk, white inside.
    QString WriteFrame() const
    {
        return WriteFile(ProgramFolder() + QStringLiteral("/BLNK500.bmp"), Bmp24(42, 21, [](int32_t x, int32_t y) {
                             return x < 2 || y < 2 || x >= 40 || y >= 19 ? kFrameInk : kWhite;
                         }));
    }
    void WritePlaceholder() const
    {
        WriteFile(ProgramFolder() + QStringLiteral("/$$$ellipse.dat"),
                  Bmp24(20, 24, [](int32_t, int32_t) { return kHolderInk; }));
    }
    QString ColourPortrait() const
    {
        return WriteFile(GamesFolder() + QStringLiteral("/face.bmp"), FourColours(164, 190));
    }
    // A one-bit portrait: black on the left half, white on the right.
    QString MonoPortrait() const
    {
        return WriteFile(GamesFolder() + QStringLiteral("/mono.bmp"),
                         Bmp1(164, 190, [](int32_t x, int32_t) { return x >= 82; }));
    }

    void SetFrame(const QString& path) { m_note.BackImage().LetFullPath(path); }
    void SetPortrait(const QString& path)
    {
        C_Image& face = m_note.FaceImage();
        face.SpaceOrCorner = QStringLiteral("Money");
        face.Index = 1;
        face.LetFullPath(path);
    }

    // Draws the whole note (colour, pictures, text) twice, each time on a
    // new surface with no message box shown before, and checks each drawing.
    template <class Check> void DrawTwice(Check check)
    {
        boxes.allowUnexpected = true;
        for (int32_t round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first drawing" : "second drawing");
            boxes.shown.clear();
            RecordingSurface s(400, 230);
            m_note.DrawMoney(s, 96, 0, 0, true, true, false);
            check(s, round == 0);
        }
    }

    static int32_t At(platform::Surface& s, int32_t x, int32_t y)
    {
        s.Image();
        return gdi::GetPixel(s.hDC(), x, y);
    }

    C_Money m_note;
};

struct PixelCase {
    int32_t x, y, colour;
};

void ExpectPixels(platform::Surface& s, std::initializer_list<PixelCase> cases)
{
    s.Image();
    for (const PixelCase& c : cases)
        EXPECT_EQ(gdi::GetPixel(s.hDC(), c.x, c.y), c.colour) << "pixel (" << c.x << ", " << c.y << ")";
}

TEST_F(MoneyDrawTest, ColourFrameAndPlaceholderStandAtTheNotesPositions)
{
    SetFrame(WriteFrame());
    WritePlaceholder();
    // At the corner (0, 0): the note 0..360 x 0..192, the frame from (12, 12)
    // 336 x 168, the oval box from (137, 50) 79 x 91.
    {
        RecordingSurface s(400, 230);
        m_note.DrawMoney(s, 96, 0, 0, true, false, false);
        ExpectPixels(s, {{0, 0, kNote},          {360, 192, kNote},       {361, 100, kWhite},
                         {100, 193, kWhite},     {12, 12, kFrameOnNote},  {11, 12, kNote},
                         {12, 11, kNote},        {347, 179, kFrameOnNote}, {348, 179, kNote},
                         {347, 180, kNote},      {60, 40, kNote},         {137, 50, kHolderOnNote},
                         {136, 50, kNote},       {137, 49, kNote},        {215, 140, kHolderOnNote},
                         {216, 140, kNote},      {215, 141, kNote}});
        const RecordingSurface::Painted frame{12, 12, 336, 168, platform::vbSrcAnd, 42, 21};
        const RecordingSurface::Painted holder{137, 50, 79, 91, platform::vbSrcAnd, 20, 24};
        EXPECT_EQ(s.painted, (std::vector<RecordingSurface::Painted>{frame, holder}));
    }
    // The corner moved to (9, 5): every position moves with it, sizes stay.
    {
        RecordingSurface s(400, 230);
        m_note.DrawMoney(s, 96, 9, 5, true, false, false);
        ExpectPixels(s, {{9, 5, kNote},           {8, 5, kWhite},          {369, 197, kNote},
                         {370, 197, kWhite},      {21, 17, kFrameOnNote},  {20, 17, kNote},
                         {356, 184, kFrameOnNote}, {357, 184, kNote},      {146, 55, kHolderOnNote},
                         {145, 55, kNote},        {224, 145, kHolderOnNote}, {225, 145, kNote}});
    }
}

TEST_F(MoneyDrawTest, OvalBoxShowsWhatTheEditionGivesIt)
{
    WritePlaceholder();
    const QString colour = ColourPortrait();
    const QString mono = MonoPortrait();
    enum Shows { Nothing, Placeholder, ColourOnWhite, MonoWithAnd, MonoOnWhite };
    struct Case {
        const char* edition;
        QString portrait;
        bool placeholder;
        Shows shows;
    };
    const Case cases[] = {
        {"8", QString(), true, Placeholder},   {"5", QString(), true, Placeholder},
        {"2", QString(), true, Nothing},       {"2A", QString(), true, Nothing},
        {"8", QString(), false, Nothing},      {"5", QString(), false, Nothing},
        {"8", colour, true, ColourOnWhite},    {"5", colour, true, ColourOnWhite},
        {"2", colour, true, ColourOnWhite},    {"2A", colour, true, ColourOnWhite},
        {"8", mono, true, MonoWithAnd},        {"5", mono, true, MonoWithAnd},
        {"2", mono, true, MonoOnWhite},        {"2A", mono, true, MonoOnWhite},
    };
    const QString holderPath = ProgramFolder() + QStringLiteral("/$$$ellipse.dat");
    const QByteArray holderBytes = [&] {
        QFile f(holderPath);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.edition << ", portrait "
                                        << c.portrait.toStdString() << ", placeholder " << c.placeholder);
        basQRIM::GameVersion = QString::fromLatin1(c.edition);
        if (c.placeholder)
            WriteFile(holderPath, holderBytes);
        else
            QFile::remove(holderPath);
        SetPortrait(c.portrait);
        RecordingSurface s(400, 230);
        m_note.DrawMoney(s, 96, 0, 0, true, false, false);

        // The oval box is 79 x 91 at (137, 50); its corner lies outside the
        // ellipse, its quarters' middles inside.
        using P = RecordingSurface::Painted;
        const std::vector<P> inOval = s.At(137, 50);
        const int32_t corner = At(s, 137, 50);
        switch (c.shows) {
        case Nothing:
            EXPECT_TRUE(inOval.empty());
            EXPECT_EQ(At(s, 176, 95), kNote);
            break;
        case Placeholder:
            EXPECT_EQ(inOval, (std::vector<P>{{137, 50, 79, 91, platform::vbSrcAnd, 20, 24}}));
            EXPECT_EQ(corner, kHolderOnNote);
            break;
        case ColourOnWhite:
            // The white mask with OR, then the thumbnail with AND: the
            // portrait's own colours inside, the note's colour around.
            EXPECT_EQ(inOval, (std::vector<P>{{137, 50, 79, 91, platform::vbSrcPaint, 164, 190},
                                              {137, 50, 79, 91, platform::vbSrcAnd, 164, 190}}));
            EXPECT_EQ(corner, kNote);
            EXPECT_EQ(At(s, 161, 80), kRed);
            EXPECT_EQ(At(s, 191, 80), kGreen);
            EXPECT_EQ(At(s, 161, 110), kBlue);
            EXPECT_EQ(At(s, 191, 110), kYellow);
            break;
        case MonoWithAnd:
            // The thumbnail alone with AND: its white lets the note through.
            EXPECT_EQ(inOval, (std::vector<P>{{137, 50, 79, 91, platform::vbSrcAnd, 164, 190}}));
            EXPECT_EQ(corner, kNote);
            EXPECT_EQ(At(s, 161, 95), kBlack);
            EXPECT_EQ(At(s, 191, 95), kNote);
            break;
        case MonoOnWhite:
            EXPECT_EQ(inOval.size(), 2u);
            EXPECT_EQ(corner, kNote);
            EXPECT_EQ(At(s, 161, 95), kBlack);
            EXPECT_EQ(At(s, 191, 95), kWhite);
            break;
        }
    }
    // The oval mask was written to the games folder on the way.
    EXPECT_TRUE(QFile::exists(GamesFolder() + QStringLiteral("/WhiteEllipse.dat")));
}

TEST_F(MoneyDrawTest, PicturesGoWhereTheLayoutPutsThemAtAnyResolution)
{
    SetFrame(WriteFrame());
    SetPortrait(ColourPortrait());
    using P = RecordingSurface::Painted;
    struct Case {
        double dpi;
        int32_t x, y;
        P frame, oval;
    };
    const Case cases[] = {
        // At 200 dpi the oval box is the mask's own size.
        {200, 0, 0, {25, 25, 700, 350, 0, 0, 0}, {286, 104, 164, 190, 0, 0, 0}},
        {600, 100, 50, {175, 124, 2100, 1050, 0, 0, 0}, {958, 362, 492, 570, 0, 0, 0}},
        {300, 0, 0, {38, 37, 1050, 525, 0, 0, 0}, {429, 156, 246, 285, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " dpi");
        RecordingSurface s(10, 10);   // the drawing itself is clipped away
        m_note.DrawMoney(s, c.dpi, c.x, c.y, true, false, false);
        ASSERT_EQ(s.painted.size(), 3u);
        const P& f = c.frame;
        const P& o = c.oval;
        EXPECT_EQ(s.painted[0], (P{f.x, f.y, f.w, f.h, platform::vbSrcAnd, 42, 21}));
        EXPECT_EQ(s.painted[1], (P{o.x, o.y, o.w, o.h, platform::vbSrcPaint, 164, 190}));
        EXPECT_EQ(s.painted[2], (P{o.x, o.y, o.w, o.h, platform::vbSrcAnd, 164, 190}));
    }
}

// No state saved on the context (the next save is the first).
void ExpectNothingSaved(gdi::HDC hdc)
{
    EXPECT_EQ(gdi::SaveDC(hdc), 1);
    gdi::RestoreDC(hdc, 1);
}

// The bounding box of the pixels of colour c inside (x0, y0)-(x1, y1).
struct Bounds {
    int32_t l = INT32_MAX, t = INT32_MAX, r = -1, b = -1;
    bool Empty() const { return r < 0; }
};
Bounds BoundsOf(platform::Surface& s, int32_t c, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    s.Image();
    Bounds box;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            if (gdi::GetPixel(s.hDC(), x, y) == c) {
                box.l = std::min(box.l, x);
                box.t = std::min(box.t, y);
                box.r = std::max(box.r, x);
                box.b = std::max(box.b, y);
            }
    return box;
}

// The runs of rows of (x0, y0)-(x1, y1) holding a pixel of colour c.
int32_t InkRowRuns(platform::Surface& s, int32_t c, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    int32_t runs = 0;
    bool inRun = false;
    for (int32_t y = y0; y < y1; ++y) {
        bool ink = false;
        for (int32_t x = x0; x < x1 && !ink; ++x)
            ink = gdi::GetPixel(s.hDC(), x, y) == c;
        runs += ink && !inRun;
        inRun = ink;
    }
    return runs;
}

TEST_F(MoneyDrawTest, TextAloneStandsInTwoBandsOfTheNotesColour)
{
    constexpr int32_t kInk = 0x400000;
    basQRIM::PrintBlackColor = kInk;
    struct Case {
        QString text;
        int32_t lines;
    };
    const Case cases[] = {
        {QStringLiteral("  100  "), 1},
        {QStringLiteral("  One\r\nHundred\r\nA B  "), 3},
        {QString(), 0},
        {QStringLiteral("   "), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        m_note.LetText(0, c.text);
        m_note.LetText(1, QStringLiteral("never drawn"));
        RecordingSurface s(400, 230);
        m_note.DrawMoney(s, 96, 0, 0, false, true, false);
        // Bands of 84 x 48 at (40, 72) and (230, 72), filled corners
        // included; nothing else is drawn.
        ExpectPixels(s, {{40, 72, kNote},   {124, 120, kNote}, {39, 72, kWhite},  {125, 72, kWhite},
                         {40, 121, kWhite}, {230, 72, kNote},  {314, 120, kNote}, {229, 120, kWhite},
                         {315, 72, kWhite}, {230, 71, kWhite}, {0, 0, kWhite},    {180, 95, kWhite}});
        EXPECT_TRUE(s.painted.empty());
        const Bounds all = BoundsOf(s, kInk, 0, 0, 400, 230);
        if (c.lines == 0) {
            EXPECT_TRUE(all.Empty());
            continue;
        }
        const Bounds left = BoundsOf(s, kInk, 0, 0, 200, 230);
        const Bounds right = BoundsOf(s, kInk, 200, 0, 400, 230);
        // Inside the bands, centred on their middles (82 and 272).
        EXPECT_GE(left.l, 40);
        EXPECT_LE(left.r, 124);
        EXPECT_GE(left.t, 72);
        EXPECT_LE(left.b, 120);
        EXPECT_NEAR((left.l + left.r) / 2.0, 82, 2.5);
        // The same text in both bands, pixel for pixel.
        EXPECT_EQ(right.l - left.l, 190);
        EXPECT_EQ(right.r - left.r, 190);
        EXPECT_EQ(right.t, left.t);
        EXPECT_EQ(right.b, left.b);
        for (int32_t y = left.t; y <= left.b; ++y)
            for (int32_t x = left.l; x <= left.r; ++x)
                ASSERT_EQ(gdi::GetPixel(s.hDC(), x, y) == kInk, gdi::GetPixel(s.hDC(), x + 190, y) == kInk);
        EXPECT_EQ(InkRowRuns(s, kInk, 40, 72, 125, 121), c.lines);
    }
}

// The printer, recording the pictures and the lines of text sent to it.
class RecordingPrinter : public platform::PrinterSurface {
public:
    using platform::PrinterSurface::PrinterSurface;
    std::vector<RecordingSurface::Painted> painted;
    QStringList printed;

    void PaintPicture(const platform::Picture& picture, float x, float y, float width, float height,
                      std::optional<SourceRect> source, int32_t rop) override
    {
        painted.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(width),
                           static_cast<int32_t>(height), rop, picture.Width(), picture.Height()});
        platform::PrinterSurface::PaintPicture(picture, x, y, width, height, source, rop);
    }
    void Print(const QString& text, bool newLine) override
    {
        printed.append(text);
        platform::PrinterSurface::Print(text, newLine);
    }
};

TEST_F(MoneyDrawTest, NoteIsPrintedAtThePrintersResolution)
{
    SetFrame(WriteFrame());
    SetPortrait(ColourPortrait());
    m_note.LetText(0, QStringLiteral("Five\r\nHundred"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("notes.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setOutputFileName(pdf);
    RecordingPrinter p(printer);
    p.LetScaleMode(platform::vbPixels);
    m_note.DrawMoney(p, p.DotsPerInch(), 100, 50, true, true, true);
    using P = RecordingSurface::Painted;
    EXPECT_EQ(p.painted, (std::vector<P>{{175, 124, 2100, 1050, platform::vbSrcAnd, 42, 21},
                                         {958, 362, 492, 570, platform::vbSrcPaint, 164, 190},
                                         {958, 362, 492, 570, platform::vbSrcAnd, 164, 190}}));
    EXPECT_EQ(p.printed, (QStringList{QStringLiteral("Five"), QStringLiteral("Hundred"), QStringLiteral("Five"),
                                      QStringLiteral("Hundred")}));
    ExpectNothingSaved(p.hDC());
    p.EndDoc();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(MoneyDrawTest, BandsKeepTheirHalfPixelUntilTheirLeftEdgeIsRounded)
{
    // At 200 dpi a band is 175 x 100: its left edges are 170 - 87.5 and
    // 567.5 - 87.5, rounded to 82 and 480.
    RecordingSurface s(800, 450);
    m_note.DrawMoney(s, 200, 0, 0, false, true, false);
    ExpectPixels(s, {{82, 150, kNote},   {81, 150, kWhite},  {82, 149, kWhite},  {257, 250, kNote},
                     {258, 250, kWhite}, {257, 251, kWhite}, {480, 150, kNote},  {479, 150, kWhite},
                     {655, 250, kNote},  {656, 250, kWhite}});
}

TEST_F(MoneyDrawTest, DotsAloneDrawOnlyTheCutLineAroundTheNote)
{
    RecordingSurface s(400, 230);
    m_note.LetText(0, QStringLiteral("100"));
    m_note.DrawMoney(s, 96, 10, 10, false, false, true);
    platform::Surface expected(400, 230);
    expected.LetScaleMode(platform::vbPixels);
    // The note's edges at 370 and 202, dashes of 5 pixels.
    basQRIM::DrawDottedBox(expected, 10, 10, 370, 202, 5, -1);
    EXPECT_TRUE(s.Image() == expected.Image());
    ExpectPixels(s, {{9, 9, kBlack}, {14, 9, kBlack}, {15, 9, kWhite}, {100, 100, kWhite}});
}

TEST_F(MoneyDrawTest, NoteAt300DpiMatchesThe96DpiNoteScaled)
{
    SetFrame(WriteFrame());
    WritePlaceholder();
    m_note.LetText(0, QStringLiteral("500"));
    constexpr double kScale = 300.0 / 96.0;
    auto draw = [&](platform::Surface& s, double dpi) {
        m_note.DrawMoney(s, dpi, 0, 0, true, true, true);
        s.Image();
    };
    RecordingSurface small(400, 230);
    RecordingSurface large(1200, 700);
    draw(small, 96);
    draw(large, 300);

    // Areas of one colour: each edge lands where the other resolution puts
    // it, within the half pixel each rounds by.
    const double kEdge = 0.5 + 0.5 / kScale + 1e-9;
    // The note's box covers its right and bottom edges; a picture ends
    // before the edge of its rectangle.
    struct Area {
        const char* what;
        int32_t colour;
        int32_t past;   // pixels past the last covered one to the edge
    };
    for (const Area& a : {Area{"note", kNote, 0}, Area{"frame", kFrameOnNote, 1}, Area{"oval", kHolderOnNote, 1}}) {
        SCOPED_TRACE(a.what);
        const Bounds s = BoundsOf(small, a.colour, 0, 0, 400, 230);
        const Bounds l = BoundsOf(large, a.colour, 0, 0, 1200, 700);
        ASSERT_FALSE(s.Empty());
        EXPECT_NEAR(l.l / kScale, s.l, kEdge);
        EXPECT_NEAR(l.t / kScale, s.t, kEdge);
        EXPECT_NEAR((l.r + a.past) / kScale, s.r + a.past, kEdge);
        EXPECT_NEAR((l.b + a.past) / kScale, s.b + a.past, kEdge);
    }
    // The text: the font's size is a whole number of points at either
    // resolution, so the letters differ in size by up to a point or so, and
    // the hinted glyphs of the small letters snap their stems to whole
    // pixels (half a pixel more at an end).
    for (const int32_t band : {0, 1}) {
        SCOPED_TRACE(band ? "right band" : "left band");
        const Bounds s = BoundsOf(small, kBlack, band ? 200 : 20, 60, band ? 340 : 180, 130);
        const Bounds l = BoundsOf(large, kBlack, band ? 625 : 62, 187, band ? 1062 : 562, 406);
        ASSERT_FALSE(s.Empty());
        EXPECT_NEAR(l.l / kScale, s.l, 2.5);
        EXPECT_NEAR(l.t / kScale, s.t, 2.5);
        EXPECT_NEAR((l.r + 1) / kScale, s.r + 1, 2.5);
        EXPECT_NEAR((l.b + 1) / kScale, s.b + 1, 2.5);
    }
    // Pixel by pixel: the 300-dpi note sampled at the middle of each 96-dpi
    // pixel shows the same colour everywhere but on the letters' edges and
    // on the cut line (compared below).
    int32_t inBands = 0;
    for (int32_t y = 0; y < 192; ++y)
        for (int32_t x = 0; x < 360; ++x) {
            const int32_t lx = static_cast<int32_t>((x + 0.5) * kScale);
            const int32_t ly = static_cast<int32_t>((y + 0.5) * kScale);
            if (gdi::GetPixel(small.hDC(), x, y) == gdi::GetPixel(large.hDC(), lx, ly))
                continue;
            const bool inBand = y >= 72 && y <= 120 && ((x >= 40 && x <= 124) || (x >= 230 && x <= 314));
            ASSERT_TRUE(inBand) << "pixel (" << x << ", " << y << ")";
            ++inBands;
        }
    EXPECT_LT(inBands, 2 * 85 * 49 / 10) << inBands << " pixels of the bands differ";
    // The cut line one pixel below the note: dashes of 5 and 15 pixels,
    // one every 20 and 60 pixels.
    struct Dashes {
        platform::Surface& s;
        int32_t row, dash;
    };
    for (const Dashes& d : {Dashes{small, 193, 5}, Dashes{large, 601, 15}}) {
        for (int32_t x = 0; x < 4 * d.dash + 1; ++x)
            EXPECT_EQ(gdi::GetPixel(d.s.hDC(), x, d.row) == kBlack, x < d.dash || x >= 4 * d.dash - 1)
                << "dash " << d.dash << ", x " << x;
    }
}

TEST_F(MoneyDrawTest, BadFrameIsReportedOnceAndTheRestIsDrawn)
{
    WritePlaceholder();
    m_note.LetText(0, QStringLiteral("100"));
    const QString bad = WriteFile(ProgramFolder() + QStringLiteral("/BLNK100.bmp"), QByteArray(64, '\x07'));
    SetFrame(bad);
    ASSERT_TRUE(boxes.shown.empty());
    DrawTwice([&](RecordingSurface& s, bool first) {
        const bool reported = std::any_of(boxes.shown.begin(), boxes.shown.end(), [&](const testsupport::ShownBox& b) {
            return b.prompt.startsWith(QStringLiteral("Unable to process the bitmap named: \r\n") + bad
                                       + QStringLiteral("\r\n\r\nThe following error was reported: \r\n"))
                   && b.prompt.endsWith(QStringLiteral("\r\n\r\nThe area will be left empty."))
                   && (b.style & platform::vbExclamation);
        });
        EXPECT_EQ(reported, first);
        EXPECT_EQ(boxes.shown.empty(), !first);
        EXPECT_EQ(m_note.BackImage().BadPath(), bad);
        // No frame; the colour, placeholder and text are there.
        ExpectPixels(s, {{12, 12, kNote}, {347, 179, kNote}, {137, 50, kHolderOnNote}});
        EXPECT_FALSE(BoundsOf(s, kBlack, 40, 72, 125, 121).Empty());
        EXPECT_FALSE(BoundsOf(s, kBlack, 230, 72, 315, 121).Empty());
    });
}

TEST_F(MoneyDrawTest, MissingPortraitLeavesTheOvalEmptyAndTheRestIsDrawn)
{
    SetFrame(WriteFrame());
    m_note.LetText(0, QStringLiteral("100"));
    const QString face = ColourPortrait();
    SetPortrait(face);
    ASSERT_TRUE(QFile::remove(face));
    DrawTwice([&](RecordingSurface& s, bool first) {
        // Reported by the thumbnail step the first time only.
        EXPECT_EQ(boxes.shown.empty(), !first);
        ExpectPixels(s, {{176, 95, kNote}, {12, 12, kFrameOnNote}, {347, 179, kFrameOnNote}});
        EXPECT_TRUE(s.At(137, 50).empty());
        EXPECT_FALSE(BoundsOf(s, kBlack, 40, 72, 125, 121).Empty());
    });
}

TEST_F(MoneyDrawTest, NoFramePathDrawsNoFrameAndReportsNothing)
{
    WritePlaceholder();
    RecordingSurface s(400, 230);
    m_note.DrawMoney(s, 96, 0, 0, true, false, false);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(s.painted.size(), 1u);   // the placeholder alone
    ExpectPixels(s, {{12, 12, kNote}, {137, 50, kHolderOnNote}});
}

TEST_F(MoneyDrawTest, InterruptedFrameLeavesItsAreaAndTheRestIsDrawn)
{
    SetFrame(WriteFrame());
    WritePlaceholder();
    m_note.LetText(0, QStringLiteral("100"));
    FailingFrameSurface s(400, 230);
    m_note.DrawMoney(s, 96, 0, 0, true, true, false);
    EXPECT_TRUE(boxes.shown.empty());
    ExpectNothingSaved(s.hDC());
    // Drawn without the frame's clipping.
    ExpectPixels(s, {{12, 12, kNote}, {360, 192, kNote}, {137, 50, kHolderOnNote}});
    EXPECT_FALSE(BoundsOf(s, kBlack, 40, 72, 125, 121).Empty());
}

TEST_F(MoneyDrawTest, FailingDrawingLeavesNothingSavedAndFreesItsObjects)
{
    SetFrame(WriteFrame());
    WritePlaceholder();
    m_note.LetText(0, QStringLiteral("100"));
    FailingTextSurface s(400, 230);
    const int32_t objects = gdi::LiveObjectCount();
    try {
        m_note.DrawMoney(s, 96, 0, 0, true, true, true);
        ADD_FAILURE() << "no error raised";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrDiskFull);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("C_MoneyDrawMoney(96, 0, 0, True, True, True)")))
            << e.Description().toStdString();
    }
    basErrLog::ErrSettled();
    ExpectNothingSaved(s.hDC());
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
    // What came before the text is drawn, and the surface draws unclipped.
    ExpectPixels(s, {{0, 0, kNote}, {12, 12, kFrameOnNote}, {137, 50, kHolderOnNote}});
    s.Line(300, 200, 310, 210, 0x00FF00, platform::Surface::LineShape::BoxFilled);
    ExpectPixels(s, {{305, 205, 0x00FF00}});
}

TEST_F(MoneyDrawTest, FinishedDrawingLeavesNothingSavedAndFreesItsObjects)
{
    SetFrame(WriteFrame());
    SetPortrait(ColourPortrait());
    m_note.LetText(0, QStringLiteral("100"));
    RecordingSurface s(400, 230);
    // The first drawing makes the run's canvas, which lives on; every
    // drawing after it must give back all it made.
    m_note.DrawMoney(s, 96, 0, 0, true, true, true);
    const int32_t objects = gdi::LiveObjectCount();
    m_note.DrawMoney(s, 96, 0, 0, true, true, true);
    ExpectNothingSaved(s.hDC());
    EXPECT_EQ(gdi::LiveObjectCount(), objects);
}

} // namespace
