// Draws the pictures of the program folder and writes them as BMP files:
//   fate.dat          the Fate corner (top right of the board), 24 bits,
//                     already turned so that its top faces the board centre;
//   $$$ellipse.dat    the portrait placeholder of the money notes, 1 bit,
//                     164 x 190 pixels (the oval box at 200 dots per inch);
//   BLNK100.bmp ...   the blank note frames, 1 bit, 3.5 x 1.75 inches at
//   BLNK5000.bmp      200 dots per inch, white where the portrait oval and
//                     the two text bands go;
//   uparrow.bmp ...   the arrows of the printed sheets' captions (up, down,
//                     left, right), 1 bit, 64 x 64 pixels;
//   deco2_ul.bmp ...  the corner decorations of the utility deeds (ul, ur,
//                     ll, lr), 1 bit, 256 x 256 pixels, and deco_ul.dat ...
//                     the same in colour, 24 bits, for editions 5 and 8.
// The one-bit pictures are painted with AND: black lines print black and
// white lets the note's colour through.
//
// Usage: drawpictures <folder>   (writes the eighteen files into the folder)

#include "foundation/basBMP.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double kDpi = 200.0;  // the notes' pictures are drawn at this resolution

// Writes image as an uncompressed BMP file of 1 bit (black where a pixel is
// darker than middle grey) or 24 bits per pixel.
bool WriteBmp(const QString& path, const QImage& source, int bits)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int32_t w = img.width();
    const int32_t h = img.height();
    const auto rowBytes = static_cast<int32_t>(basBMP::BmpRowBytes(w, bits));
    const int32_t tableBytes = bits == 1 ? 8 : 0;

    basBMP::BITMAPFILEHEADER fh;
    fh.bfType = basBMP::kBmpType;
    fh.bfOffBits = basBMP::kFileHeadBytes + basBMP::kInfoHeadBytes + tableBytes;
    fh.bfSize = fh.bfOffBits + rowBytes * h;
    basBMP::BITMAPINFO bmi;
    basBMP::BITMAPINFOHEADER& bi = bmi.bmiHeader;
    bi.biSize = basBMP::kInfoHeadBytes;
    bi.biWidth = w;
    bi.biHeight = h;
    bi.biPlanes = 1;
    bi.biBitCount = static_cast<int16_t>(bits);
    bi.biSizeImage = rowBytes * h;
    bi.biXPelsPerMeter = bi.biYPelsPerMeter = static_cast<int32_t>(std::lround(kDpi / 0.0254));
    bmi.bmiColors[0] = {0, 0, 0, 0};
    bmi.bmiColors[1] = {255, 255, 255, 0};

    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    basBMP::WriteFileHead(f, fh);
    basBMP::WriteInfoHead(f, bi);
    basBMP::WriteColorTable(f, bmi, 0);
    for (int32_t y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        const auto* px = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int32_t x = 0; x < w; ++x) {
            if (bits == 1) {
                if (qGray(px[x]) >= 128)
                    row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            } else {
                row[3 * x] = static_cast<char>(qBlue(px[x]));
                row[3 * x + 1] = static_cast<char>(qGreen(px[x]));
                row[3 * x + 2] = static_cast<char>(qRed(px[x]));
            }
        }
        f.write(row);
    }
    return f.commit();
}

double In(double inches) { return inches * kDpi; }

QRectF InRect(double l, double t, double w, double h) { return QRectF(In(l), In(t), In(w), In(h)); }

QFont Font(const char* family, double pixels, bool bold)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(static_cast<int>(std::lround(pixels)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// A one-bit drawing surface: white, drawn in black without smoothing.
QImage Blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

QPen Line(double width) { return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// ---- Note frames ----

// Frame coordinates (inches) of what the note drawing puts on the frame: the
// frame starts 0.125 in and 0.123 in from the note's corner.
constexpr double kFrameX = 0.125, kFrameY = 0.123, kFrameW = 3.5, kFrameH = 1.75;
const QRectF kOval = InRect(1.43 - kFrameX, 0.52 - kFrameY, 0.82, 0.95);
const QRectF kLeftBand = InRect(0.85 - 0.4375 - kFrameX, 0.75 - kFrameY, 0.875, 0.5);
const QRectF kRightBand = InRect(2.8375 - 0.4375 - kFrameX, 0.75 - kFrameY, 0.875, 0.5);

const char* Words(int value)
{
    switch (value) {
    case 100: return "ONE HUNDRED";
    case 500: return "FIVE HUNDRED";
    case 1000: return "ONE THOUSAND";
    default: return "FIVE THOUSAND";
    }
}

// Text centred in a box, shrunk until it fits its width.
void CentredText(QPainter& p, const QRectF& box, const QString& text, const char* family, double pixels)
{
    QFont f = Font(family, pixels, true);
    p.setFont(f);
    while (p.fontMetrics().horizontalAdvance(text) > box.width() && f.pixelSize() > 6) {
        f.setPixelSize(f.pixelSize() - 1);
        p.setFont(f);
    }
    p.drawText(box, Qt::AlignCenter, text);
}

// A plaque: a white rounded box with a double outline.
void Plaque(QPainter& p, const QRectF& r, double radius)
{
    p.setBrush(Qt::white);
    p.setPen(Line(3));
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(Line(2));
    p.drawRoundedRect(r.adjusted(6, 6, -6, -6), radius * 0.6, radius * 0.6);
}

QImage NoteFrame(int value)
{
    QImage img = Blank(static_cast<int>(In(kFrameW)), static_cast<int>(In(kFrameH)));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF all(0, 0, img.width(), img.height());

    // Fine waves over the whole face, a rosette about the oval.
    p.setPen(Line(2));
    for (double y0 = In(0.10); y0 < all.height() - In(0.08); y0 += In(0.075)) {
        QPainterPath wave;
        for (double x = In(0.08); x <= all.width() - In(0.08); x += 2) {
            const double y = y0 + In(0.022) * std::sin(x / In(0.16) * std::numbers::pi + y0 / In(0.3));
            if (x == In(0.08))
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        p.drawPath(wave);
    }
    const QPointF c = kOval.center();
    for (int i = 0; i < 36; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 10.0);
        p.drawEllipse(QPointF(In(0.16), 0), In(0.45), In(0.22));
        p.restore();
    }

    // Borders.
    p.setBrush(Qt::NoBrush);
    p.setPen(Line(5));
    p.drawRect(all.adjusted(In(0.03), In(0.03), -In(0.03), -In(0.03)));
    p.setPen(Line(2));
    p.drawRect(all.adjusted(In(0.075), In(0.075), -In(0.075), -In(0.075)));

    // The portrait oval and the text bands stay white, each in a frame.
    const double m = In(0.035);
    p.setBrush(Qt::white);
    p.setPen(Line(4));
    p.drawEllipse(kOval.adjusted(-m, -m, m, m));
    p.setPen(Line(2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(kOval.adjusted(-m - In(0.03), -m - In(0.03), m + In(0.03), m + In(0.03)));
    for (const QRectF& band : {kLeftBand, kRightBand})
        Plaque(p, band.adjusted(-m - 6, -m - 6, m + 6, m + 6), In(0.06));

    // Corner medallions with the value, plaques with the value in words.
    const QString number = QString::number(value);
    const double r = In(0.2);
    for (const QPointF& at : {QPointF(In(0.32), In(0.32)), QPointF(all.width() - In(0.32), In(0.32)),
                              QPointF(In(0.32), all.height() - In(0.32)),
                              QPointF(all.width() - In(0.32), all.height() - In(0.32))}) {
        p.setBrush(Qt::white);
        p.setPen(Line(4));
        p.drawEllipse(at, r, r);
        p.setPen(Line(2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, r - 7, r - 7);
        CentredText(p, QRectF(at.x() - r + 10, at.y() - r, 2 * r - 20, 2 * r), number, "Liberation Serif", In(0.15));
    }
    const QRectF top = InRect(1.15, 0.12, 1.2, 0.2);
    const QRectF bottom = InRect(0.95, 1.41, 1.6, 0.22);
    Plaque(p, top, In(0.05));
    Plaque(p, bottom, In(0.05));
    CentredText(p, top.adjusted(12, 6, -12, -6), QStringLiteral("BANK NOTE"), "Liberation Serif", In(0.1));
    CentredText(p, bottom.adjusted(12, 6, -12, -6), QString::fromLatin1(Words(value)), "Liberation Serif", In(0.12));
    return img;
}

// ---- Portrait placeholder ----

QImage PortraitPlaceholder()
{
    QImage img = Blank(164, 190);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF oval(0, 0, 164, 190);
    p.setPen(Line(4));
    p.drawEllipse(oval.adjusted(3, 3, -3, -3));
    p.setPen(Line(2));
    p.drawEllipse(oval.adjusted(10, 10, -10, -10));

    // A bust in outline: head, neck and shoulders, cut by the inner oval.
    QPainterPath inner;
    inner.addEllipse(oval.adjusted(12, 12, -12, -12));
    p.setClipPath(inner);
    // Light hatching behind the bust.
    p.setPen(Line(1.5));
    for (int x = -190; x < 164; x += 9)
        p.drawLine(QPointF(x, 190), QPointF(x + 190, 0));
    p.setBrush(Qt::white);
    p.setPen(Line(3));
    p.drawEllipse(QPointF(82, 78), 27, 34);
    QPainterPath shoulders;
    shoulders.moveTo(70, 108);
    shoulders.lineTo(70, 124);
    shoulders.cubicTo(40, 130, 24, 146, 20, 200);
    shoulders.lineTo(144, 200);
    shoulders.cubicTo(140, 146, 124, 130, 94, 124);
    shoulders.lineTo(94, 108);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    return img;
}

// ---- The Fate corner ----

QImage FateCorner()
{
    const int side = 256;
    QImage img(side, side, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QRadialGradient sky(QPointF(side / 2.0, side / 2.0), side * 0.75);
    sky.setColorAt(0, QColor(58, 40, 120));
    sky.setColorAt(1, QColor(18, 12, 48));
    p.fillRect(img.rect(), sky);

    // Turned so that the picture's top faces the board's centre, down and
    // to the left of the top-right corner.
    p.translate(side / 2.0, side / 2.0);
    p.rotate(-135.0);

    // Stars.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 160));
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2.39996;
        const double d = 92 + (i % 5) * 6;
        p.drawEllipse(QPointF(d * std::cos(a), d * std::sin(a)), 1.6 + (i % 3) * 0.6, 1.6 + (i % 3) * 0.6);
    }

    // The wheel of fate: eight segments, a rim with studs and a hub.
    const double rw = 84;
    const QColor segs[2] = {QColor(214, 40, 40), QColor(245, 196, 40)};
    for (int i = 0; i < 8; ++i) {
        p.setBrush(segs[i % 2]);
        p.setPen(QPen(QColor(40, 20, 10), 2));
        p.drawPie(QRectF(-rw, -rw, 2 * rw, 2 * rw), i * 45 * 16, 45 * 16);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(250, 240, 220), 7));
    p.drawEllipse(QPointF(0, 0), rw + 3, rw + 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 20, 10));
    for (int i = 0; i < 16; ++i) {
        const double a = i * std::numbers::pi / 8;
        p.drawEllipse(QPointF((rw + 3) * std::cos(a), (rw + 3) * std::sin(a)), 2.2, 2.2);
    }
    p.setBrush(QColor(250, 240, 220));
    p.setPen(QPen(QColor(40, 20, 10), 2));
    p.drawEllipse(QPointF(0, 0), 14, 14);

    // The pointer at the top.
    QPainterPath pointer;
    pointer.moveTo(0, -rw + 16);
    pointer.lineTo(-12, -rw - 18);
    pointer.lineTo(12, -rw - 18);
    pointer.closeSubpath();
    p.setBrush(QColor(250, 240, 220));
    p.drawPath(pointer);

    // The banner across the wheel with the corner's name.
    const QRectF banner(-104, -22, 208, 44);
    p.setBrush(QColor(250, 240, 220));
    p.setPen(QPen(QColor(40, 20, 10), 3));
    p.drawRoundedRect(banner, 10, 10);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(36);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(120, 16, 16));
    p.drawText(banner, Qt::AlignCenter, QStringLiteral("FATE!"));
    return img;
}

// ---- Caption arrows ----

// A solid black arrow on white pointing up, turned by quarter turns
// clockwise: 1 right, 2 down, 3 left.
QImage Arrow(int quarterTurns)
{
    constexpr int kSize = 64;
    QImage img = Blank(kSize, kSize);
    QPainter p(&img);
    p.translate(kSize / 2.0, kSize / 2.0);
    p.rotate(90.0 * quarterTurns);
    p.translate(-kSize / 2.0, -kSize / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF head[] = {{32, 4}, {58, 32}, {42, 32}, {42, 60}, {22, 60}, {22, 32}, {6, 32}};
    p.drawPolygon(head, 7);
    return img;
}

// ---- Utility deed decorations ----

// The ornament of one corner of a utility deed, 256 pixels square (0.5 inch
// at 512 dots per inch), drawn for the upper-left corner and mirrored for
// the others. The deed's inner frame meets at (96, 96): a medallion sits on
// that corner, a fan fills the card's corner outside it and a vine with
// leaves runs along each frame line inside. In colour the medallion is gold
// on deep green; in one bit it is black line work on white.
QImage Decoration(bool bMirrorX, bool bMirrorY, bool bColour)
{
    constexpr int kSize = 256;
    QImage img = Blank(kSize, kSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, bColour);
    if (bMirrorX || bMirrorY) {
        p.translate(bMirrorX ? kSize : 0, bMirrorY ? kSize : 0);
        p.scale(bMirrorX ? -1 : 1, bMirrorY ? -1 : 1);
    }
    const QColor ink = bColour ? QColor(24, 80, 52) : QColor(Qt::black);
    const QColor gold = bColour ? QColor(206, 160, 48) : QColor(Qt::white);
    const QPointF c(96, 96);

    // The fan in the card's corner: rays and two arcs.
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i <= 6; ++i) {
        const double a = std::numbers::pi * (1.0 + i / 12.0);
        p.drawLine(c + QPointF(46 * std::cos(a), 46 * std::sin(a)), c + QPointF(88 * std::cos(a), 88 * std::sin(a)));
    }
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 88, c.y() - 88, 176, 176), 90 * 16, 90 * 16);
    p.setPen(QPen(ink, 3));
    p.drawArc(QRectF(c.x() - 66, c.y() - 66, 132, 132), 90 * 16, 90 * 16);

    // The vines along the frame lines, each ending in a curl, with leaves.
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        if (turn == 1) {
            // The same vine mirrored about the diagonal.
            p.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
        }
        QPainterPath vine;
        vine.moveTo(c.x() + 40, c.y() + 18);
        vine.cubicTo(160, 150, 190, 100, 214, 120);
        vine.cubicTo(236, 138, 226, 160, 210, 156);
        vine.cubicTo(198, 152, 200, 138, 210, 138);
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(vine);
        for (const QPointF& at : {QPointF(158, 128), QPointF(186, 116)}) {
            QPainterPath leaf;
            leaf.moveTo(at);
            leaf.quadTo(at + QPointF(10, -26), at + QPointF(2, -34));
            leaf.quadTo(at + QPointF(-12, -18), at);
            p.setBrush(bColour ? ink : QColor(Qt::black));
            p.setPen(QPen(ink, 2));
            p.drawPath(leaf);
        }
        p.restore();
    }

    // The medallion on the frame's corner: ring, star and centre.
    p.setPen(QPen(ink, 6));
    p.setBrush(bColour ? ink : QColor(Qt::white));
    p.drawEllipse(c, 44, 44);
    p.setPen(QPen(bColour ? gold : ink, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 34, 34);
    QPainterPath star;
    for (int i = 0; i < 16; ++i) {
        const double a = std::numbers::pi * i / 8 - std::numbers::pi / 2;
        const double r = i % 2 == 0 ? 28 : 11;
        const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(bColour ? gold : ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(bColour ? gold : QColor(Qt::black));
    p.drawPath(star);
    p.setBrush(bColour ? ink : QColor(Qt::white));
    p.drawEllipse(c, 5, 5);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures <folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    bool ok = WriteBmp(folder + QStringLiteral("/fate.dat"), FateCorner(), 24);
    ok = WriteBmp(folder + QStringLiteral("/$$$ellipse.dat"), PortraitPlaceholder(), 1) && ok;
    for (int value : {100, 500, 1000, 5000})
        ok = WriteBmp(folder + QStringLiteral("/BLNK%1.bmp").arg(value), NoteFrame(value), 1) && ok;
    const char* arrows[] = {"up", "right", "down", "left"};
    for (int turn = 0; turn < 4; ++turn)
        ok = WriteBmp(folder + QStringLiteral("/%1arrow.bmp").arg(QLatin1String(arrows[turn])), Arrow(turn), 1)
             && ok;
    // The utility deeds' corner decorations: one bit for every edition,
    // in colour for editions "5" and "8", which look for these first.
    const char* corners[] = {"ul", "ur", "ll", "lr"};
    for (int k = 0; k < 4; ++k) {
        const bool right = k % 2 == 1, lower = k >= 2;
        ok = WriteBmp(folder + QStringLiteral("/deco2_%1.bmp").arg(QLatin1String(corners[k])),
                      Decoration(right, lower, false), 1)
             && ok;
        ok = WriteBmp(folder + QStringLiteral("/deco_%1.dat").arg(QLatin1String(corners[k])),
                      Decoration(right, lower, true), 24)
             && ok;
    }
    if (!ok)
        std::fprintf(stderr, "drawpictures: could not write every file into %s\n", argv[1]);
    return ok ? 0 : 1;
}
