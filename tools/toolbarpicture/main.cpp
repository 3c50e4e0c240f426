// Draws the main window's toolbar picture and writes it as Toolbar.bmp, a
// 24-bit BMP of 593 x 26 pixels: twelve button faces on a grey strip.
//
// Usage: toolbarpicture <folder>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

// The strip's size in pixels; the faces and separators are placed by the absolute x positions
// below.
constexpr int kWidth = 593;
constexpr int kHeight = 26;
// The faces' left edges; a face's frame runs from its left edge to 22
// pixels to the right and from row 2 to row 23, so each face is drawn in
// the 21 x 20 pixels inside.
constexpr int kFaceLeft[12] = {2, 25, 48, 77, 106, 129, 152, 178, 206, 229, 252, 275};
// Etched separators after save, print, tokens and 4X.
constexpr int kSeparators[4] = {73, 102, 203, 300};

const QColor kStrip(192, 192, 192);
const QColor kShadow(128, 128, 128);
const QColor kOutline(32, 32, 32);

using Face = std::function<void(QPainter&)>;

// The coordinates end in .5 so that 1-pixel lines fall on pixel centres. The page's top-right
// corner is cut off and then covered by a grey folded flap.
void BlankPage(QPainter& p)
{
    QPainterPath page;
    page.moveTo(4.5, 1.5);
    page.lineTo(12.5, 1.5);
    page.lineTo(16.5, 5.5);
    page.lineTo(16.5, 18.5);
    page.lineTo(4.5, 18.5);
    page.closeSubpath();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygonF({QPointF(12.5, 1.5), QPointF(12.5, 5.5), QPointF(16.5, 5.5)}));
}

void OpenFolder(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(200, 160, 40));
    p.drawPolygon(QPolygonF({QPointF(1.5, 5.5), QPointF(6.5, 5.5), QPointF(8.5, 7.5), QPointF(15.5, 7.5),
                             QPointF(15.5, 16.5), QPointF(1.5, 16.5)}));
    p.setBrush(QColor(250, 215, 90));
    // The lighter front flap is drawn over the back of the folder and leans to the right.
    p.drawPolygon(QPolygonF({QPointF(4.5, 10.5), QPointF(19.5, 10.5), QPointF(15.5, 16.5), QPointF(1.5, 16.5)}));
    // The arrow of opening.
    p.setPen(QPen(QColor(0, 110, 0), 1.5));
    p.drawLine(QPointF(11.5, 6), QPointF(13.5, 2.5));
    p.drawLine(QPointF(13.5, 2.5), QPointF(17.5, 4.5));
}

void Floppy(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(40, 60, 140));
    p.drawPolygon(QPolygonF({QPointF(2.5, 1.5), QPointF(16.5, 1.5), QPointF(18.5, 3.5), QPointF(18.5, 18.5),
                             QPointF(2.5, 18.5)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // With no pen, these are the label at the top, the grey shutter at the bottom and the dark
    // slot inside the shutter.
    p.drawRect(QRectF(5, 2, 11, 7));
    p.setBrush(QColor(190, 190, 200));
    p.drawRect(QRectF(6, 12, 9, 6.5));
    p.setBrush(QColor(40, 60, 140));
    p.drawRect(QRectF(12, 13, 2, 4));
}

void Printer(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 10, 8));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1.5, 8.5, 18, 7));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 13.5, 10, 5));
    p.setPen(QPen(kShadow, 1));
    p.drawLine(QPointF(7, 4.5), QPointF(14, 4.5));
    p.drawLine(QPointF(7, 6.5), QPointF(14, 6.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 170, 0));
    p.drawRect(QRectF(16, 10, 2, 2));
}

void BankNote(QPainter& p)
{
    p.setPen(QPen(QColor(0, 80, 0), 1));
    p.setBrush(QColor(120, 200, 120));
    p.drawRect(QRectF(0.5, 4.5, 20, 11));
    p.setBrush(QColor(60, 150, 60));
    p.drawEllipse(QPointF(10.5, 10), 3.5, 3.5);
    p.setPen(QPen(QColor(0, 80, 0), 1));
    p.drawLine(QPointF(3, 7), QPointF(5, 7));
    p.drawLine(QPointF(16, 13), QPointF(18, 13));
}

// A hand with the thumb raised; upside down for the thumb down.
void Thumb(QPainter& p, bool bUp)
{
    // For thumb down, the translation and flip map y to 20 - y, mirroring the face within its 20
    // rows. DrawToolbar restores the painter after each face, so the flip does not affect the
    // faces after it.
    if (!bUp) {
        p.translate(0, 20);
        p.scale(1, -1);
    }
    const QColor skin(240, 190, 120);
    p.setPen(QPen(QColor(120, 70, 20), 1));
    p.setBrush(skin);
    // The fist.
    p.drawRoundedRect(QRectF(5.5, 8.5, 11, 10), 2.5, 2.5);
    // The thumb.
    QPainterPath thumb;
    thumb.moveTo(6.5, 9);
    thumb.lineTo(8.5, 2.5);
    thumb.quadTo(11.5, 1.5, 11.5, 4.5);
    thumb.lineTo(10.5, 9);
    p.drawPath(thumb);
    // The folded fingers.
    p.drawLine(QPointF(11, 11.5), QPointF(16, 11.5));
    p.drawLine(QPointF(11, 14), QPointF(16, 14));
    p.drawLine(QPointF(11, 16.5), QPointF(16, 16.5));
    // The cuff.
    p.setBrush(bUp ? QColor(40, 120, 220) : QColor(200, 40, 40));
    p.drawRect(QRectF(2.5, 10.5, 3, 8));
}

void Pawn(QPainter& p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(200, 30, 30));
    QPainterPath body;
    body.moveTo(7.5, 15);
    body.quadTo(9.5, 11, 9, 7);
    body.lineTo(12, 7);
    body.quadTo(11.5, 11, 13.5, 15);
    body.closeSubpath();
    p.drawPath(body);
    p.drawEllipse(QPointF(10.5, 5), 3.5, 3.5);
    p.drawRoundedRect(QRectF(4.5, 15.5, 12, 3), 1, 1);
}

void ZoomText(QPainter& p, int n)
{
    // Bold text at a pixel size of 12, centred in the 21 x 20 face, such as "3X".
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, 21, 20), Qt::AlignCenter, QString::number(n) + QLatin1Char('X'));
}

QImage DrawToolbar()
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(kStrip);
    QPainter p(&img);
    // The faces are listed in the same order as kFaceLeft.
    const Face faces[12] = {
        BlankPage, OpenFolder, Floppy, Printer, BankNote, [](QPainter& q) { Thumb(q, true); },
        [](QPainter& q) { Thumb(q, false); }, Pawn, [](QPainter& q) { ZoomText(q, 1); },
        [](QPainter& q) { ZoomText(q, 2); }, [](QPainter& q) { ZoomText(q, 3); }, [](QPainter& q) { ZoomText(q, 4); },
    };
    for (int i = 0; i < 12; ++i) {
        // save and restore keep each face's clip, transform, pen, brush, font and render hint from
        // affecting the next face.
        p.save();
        // Antialiasing is on only for the eight drawn faces; the four zoom labels, i from 8 to 11,
        // are drawn without it.
        p.setRenderHint(QPainter::Antialiasing, i < 8);
        // The face is clipped to the 21 x 20 pixels inside its frame, and the origin is moved
        // there so that it draws in local coordinates. For i = 3, whose left edge is 77, the clip
        // covers x 78 to 98 and rows 3 to 22.
        p.setClipRect(kFaceLeft[i] + 1, 3, 21, 20);
        p.translate(kFaceLeft[i] + 1, 3);
        faces[i](p);
        p.restore();
    }
    // Each separator is a grey line at x with a white line at x + 1, running from row 2 to row 23,
    // which gives the etched look.
    for (int x : kSeparators) {
        p.setPen(kShadow);
        p.drawLine(x, 2, x, 23);
        p.setPen(Qt::white);
        p.drawLine(x + 1, 2, x + 1, 23);
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: toolbarpicture <folder>\n");
        return 2;
    }
    // The folder is not created here, so a missing folder makes the save fail and the program exit
    // with 1.
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Toolbar.bmp"));
    // The conversion to RGB888 makes the BMP a 24-bit file.
    if (!DrawToolbar().convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
