// Draws the pictures of the sample games and writes them as 8-bit BMP files
// of 128 x 128 pixels: simple, bright drawings that stay readable in a board
// space's thumbnail. Town.gam uses most of them, Family.gam three.
//
// Usage: samplepictures <folder>   (writes every picture into the folder)

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kSide = 128;

const QColor kSky(176, 220, 255);
const QColor kGrass(120, 190, 90);
const QColor kWater(70, 140, 210);
const QColor kInk(40, 40, 40);

// Sky above, ground below the horizon y.
void Landscape(QPainter& p, int horizon, const QColor& ground)
{
    // Rows 0 to horizon - 1 get the sky and the rest the ground; for example, a horizon of 96
    // gives 96 rows of sky and 32 of ground.
    p.fillRect(0, 0, kSide, horizon, kSky);
    p.fillRect(0, horizon, kSide, kSide - horizon, ground);
}

// Sets a 2-pixel kInk outline and the given fill. Both stay in effect for every later call until
// something changes them, so a picture that switches to a thicker pen gets the 2-pixel outline
// back at its next Shape call.
void Shape(QPainter& p, const QColor& fill)
{
    p.setPen(QPen(kInk, 2));
    p.setBrush(fill);
}

void Polygon(QPainter& p, const QColor& fill, std::initializer_list<QPointF> points)
{
    Shape(p, fill);
    // The point list is turned into a QPolygonF, and drawPolygon closes it back to the first
    // point.
    p.drawPolygon(QPolygonF(QList<QPointF>(points)));
}

// A house front: walls, a pointed roof, a door and two windows.
void House(QPainter& p, QRectF walls, const QColor& wall, const QColor& roof)
{
    // The roof overhangs the walls by 6 pixels on each side, and its apex stands 0.6 of the wall
    // height above the wall top. For School's walls (24, 56, 80, 44) it runs from (18, 56) through
    // (64, 29.6) to (110, 56). It is drawn first so the walls' outline lies over the roof's base
    // edge.
    Polygon(p, roof, {{walls.left() - 6, walls.top()}, {walls.center().x(), walls.top() - walls.height() * 0.6},
                      {walls.right() + 6, walls.top()}});
    Shape(p, wall);
    p.drawRect(walls);
    const double w = walls.width();
    // The door is 0.2 of the width, centred, and 0.45 of the height, standing on the bottom edge.
    // The windows are squares of 0.2 of the width, set 0.2 of the height down. For a width of 80
    // that gives a 16-pixel door and 16-pixel windows starting at x + 8 and right - 24.
    Shape(p, QColor(140, 80, 40));
    p.drawRect(QRectF(walls.center().x() - w * 0.1, walls.bottom() - walls.height() * 0.45, w * 0.2,
                      walls.height() * 0.45));
    Shape(p, QColor(250, 240, 150));
    p.drawRect(QRectF(walls.left() + w * 0.1, walls.top() + walls.height() * 0.2, w * 0.2, w * 0.2));
    p.drawRect(QRectF(walls.right() - w * 0.3, walls.top() + walls.height() * 0.2, w * 0.2, w * 0.2));
}

void Tree(QPainter& p, double x, double ground, double size)
{
    Shape(p, QColor(130, 80, 40));
    // The trunk rises size pixels from the ground. The crown ellipse is centred 1.2 * size above
    // the ground, so it hides the trunk's top. Park's Tree(36, 104, 34) puts the trunk at x 29.2
    // to 42.8 and the crown centre at y 63.2.
    p.drawRect(QRectF(x - size * 0.1, ground - size, size * 0.2, size));
    Shape(p, QColor(40, 150, 60));
    p.drawEllipse(QPointF(x, ground - size * 1.2), size * 0.6, size * 0.55);
}

void Wheel(QPainter& p, double x, double y, double r)
{
    // A dark tyre of radius r with a light hub of 0.4 * r drawn on top.
    Shape(p, QColor(60, 60, 60));
    p.drawEllipse(QPointF(x, y), r, r);
    Shape(p, QColor(200, 200, 200));
    p.drawEllipse(QPointF(x, y), r * 0.4, r * 0.4);
}

// ---- The pictures ----

void Mill(QPainter& p)
{
    Landscape(p, 96, kGrass);
    Polygon(p, QColor(230, 210, 170), {{44, 104}, {52, 44}, {76, 44}, {84, 104}});
    Polygon(p, QColor(170, 60, 50), {{48, 44}, {64, 28}, {80, 44}});
    // The sails use a 5-pixel pen from the hub at (64, 40) and are drawn after the tower and roof
    // so they lie on top. The Shape call after them returns to the 2-pixel outline for the door.
    p.setPen(QPen(kInk, 5));
    p.drawLine(QPointF(64, 40), QPointF(26, 8));
    p.drawLine(QPointF(64, 40), QPointF(102, 72));
    p.drawLine(QPointF(64, 40), QPointF(102, 8));
    p.drawLine(QPointF(64, 40), QPointF(26, 72));
    Shape(p, QColor(140, 80, 40));
    p.drawRect(QRectF(58, 84, 12, 20));
}

void Bakery(QPainter& p)
{
    p.fillRect(0, 0, kSide, kSide, QColor(255, 236, 200));
    Shape(p, QColor(210, 150, 70));
    p.drawEllipse(QRectF(14, 44, 100, 52));
    p.setPen(QPen(QColor(150, 90, 30), 3));
    // Four slashes across the loaf, 18 pixels apart, each leaning 10 pixels to the right over 32
    // rows.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(34 + i * 18, 54), QPointF(44 + i * 18, 86));
    Shape(p, QColor(240, 200, 120));
    p.drawEllipse(QRectF(40, 92, 48, 22));
}

void TownHall(QPainter& p)
{
    Landscape(p, 104, QColor(190, 190, 190));
    Polygon(p, QColor(220, 220, 230), {{16, 50}, {64, 22}, {112, 50}});
    Shape(p, QColor(235, 235, 240));
    p.drawRect(QRectF(20, 50, 88, 54));
    Shape(p, QColor(250, 250, 250));
    // Four columns at x 28, 50, 72 and 94, each 8 pixels wide, filling the facade from y 56 to
    // 100.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(28 + i * 22, 56, 8, 44));
    Shape(p, QColor(250, 220, 80));
    p.drawEllipse(QPointF(64, 40), 6, 6);
}

void School(QPainter& p)
{
    Landscape(p, 100, kGrass);
    House(p, QRectF(24, 56, 80, 44), QColor(200, 90, 70), QColor(90, 90, 110));
    Shape(p, QColor(250, 220, 80));
    p.drawRect(QRectF(58, 18, 12, 12));
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(64, 30), QPointF(64, 40));
}

void Park(QPainter& p)
{
    Landscape(p, 92, kGrass);
    Tree(p, 36, 104, 34);
    Tree(p, 92, 100, 28);
    Shape(p, QColor(250, 220, 60));
    p.drawEllipse(QPointF(104, 20), 12, 12);
}

void Boat(QPainter& p)
{
    // The horizon at 84 is the hull's top edge, so the boat sits on the waterline.
    Landscape(p, 84, kWater);
    Polygon(p, QColor(170, 90, 40), {{20, 84}, {108, 84}, {94, 104}, {34, 104}});
    p.setPen(QPen(kInk, 3));
    // The mast is drawn before the sails so that both sails overlap it.
    p.drawLine(QPointF(64, 84), QPointF(64, 16));
    Polygon(p, QColor(250, 250, 250), {{66, 18}, {66, 80}, {104, 80}});
    Polygon(p, QColor(230, 80, 60), {{62, 22}, {62, 76}, {30, 76}});
}

void FireStation(QPainter& p)
{
    Landscape(p, 104, QColor(190, 190, 190));
    Shape(p, QColor(200, 60, 50));
    p.drawRect(QRectF(16, 36, 96, 68));
    Shape(p, QColor(60, 60, 70));
    p.drawRect(QRectF(28, 62, 30, 42));
    p.drawRect(QRectF(70, 62, 30, 42));
    Shape(p, QColor(250, 250, 250));
    p.drawRect(QRectF(40, 42, 48, 12));
}

void Train(QPainter& p)
{
    Landscape(p, 96, QColor(160, 150, 130));
    p.setPen(QPen(kInk, 3));
    // The rail at y 104 runs the full width. The wheels are centred at y 96 with radius 10, so
    // they reach y 106 and overlap it.
    p.drawLine(QPointF(0, 104), QPointF(kSide, 104));
    Shape(p, QColor(40, 110, 60));
    p.drawRect(QRectF(16, 52, 64, 40));
    p.drawRect(QRectF(80, 36, 32, 56));
    Shape(p, QColor(60, 60, 60));
    p.drawRect(QRectF(28, 30, 12, 22));
    Wheel(p, 32, 96, 10);
    Wheel(p, 60, 96, 10);
    Wheel(p, 96, 96, 10);
}

void Church(QPainter& p)
{
    Landscape(p, 104, kGrass);
    Shape(p, QColor(220, 210, 190));
    p.drawRect(QRectF(20, 64, 64, 40));
    p.drawRect(QRectF(84, 44, 24, 60));
    Polygon(p, QColor(120, 120, 140), {{84, 44}, {96, 12}, {108, 44}});
    // The nave roof is drawn after the tower and reaches x 88, so its right corner overlaps the
    // tower's left edge at x 84.
    Polygon(p, QColor(150, 70, 60), {{16, 64}, {52, 42}, {88, 64}});
    Shape(p, QColor(140, 80, 40));
    p.drawRect(QRectF(46, 80, 12, 24));
}

void ClockTower(QPainter& p)
{
    Landscape(p, 108, QColor(190, 190, 190));
    Shape(p, QColor(200, 170, 120));
    p.drawRect(QRectF(44, 34, 40, 74));
    Polygon(p, QColor(90, 110, 90), {{40, 34}, {64, 8}, {88, 34}});
    Shape(p, QColor(255, 255, 250));
    p.drawEllipse(QPointF(64, 56), 14, 14);
    p.setPen(QPen(kInk, 3));
    // Both hands start at the face's centre: one points 10 pixels straight up, the other to the
    // right and slightly down.
    p.drawLine(QPointF(64, 56), QPointF(64, 46));
    p.drawLine(QPointF(64, 56), QPointF(72, 60));
}

void Lighthouse(QPainter& p)
{
    Landscape(p, 100, kWater);
    // Four bands, each 18 pixels tall, start at y 36 and alternate red (even i) and white (odd i).
    // Each band is 2 pixels wider on each side than the one above, so the tower tapers upward:
    // band 0 is 28 pixels wide at its top, and band 3 ends 44 wide at y 108, below the horizon.
    for (int i = 0; i < 4; ++i)
        Polygon(p, i % 2 ? QColor(250, 250, 250) : QColor(220, 50, 50),
                {{50.0 - i * 2, 36.0 + i * 18}, {78.0 + i * 2, 36.0 + i * 18}, {80.0 + i * 2, 54.0 + i * 18},
                 {48.0 - i * 2, 54.0 + i * 18}});
    Shape(p, QColor(250, 230, 90));
    p.drawRect(QRectF(52, 20, 24, 16));
    Polygon(p, QColor(60, 60, 60), {{48, 20}, {64, 8}, {80, 20}});
}

void Castle(QPainter& p)
{
    Landscape(p, 100, kGrass);
    Shape(p, QColor(170, 170, 170));
    p.drawRect(QRectF(20, 50, 88, 50));
    // Six merlons, 10 pixels wide and 16 apart, sit on the wall top between y 40 and 50.
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(20 + i * 16, 40, 10, 10));
    // The towers are drawn after the merlons, so they cover the first one (x 20 to 30) and the
    // last one (x 100 to 110).
    p.drawRect(QRectF(12, 28, 20, 72));
    p.drawRect(QRectF(96, 28, 20, 72));
    Shape(p, QColor(90, 60, 40));
    // Angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the ellipse. Its
    // flat edge lies on the ellipse's centre line at y 100, on the ground line.
    p.drawChord(QRectF(52, 70, 24, 60), 0, 180 * 16);
    Polygon(p, QColor(230, 60, 60), {{22, 28}, {22, 8}, {36, 14}});
}

void Fountain(QPainter& p)
{
    Landscape(p, 90, QColor(200, 190, 170));
    Shape(p, QColor(160, 160, 170));
    p.drawEllipse(QRectF(14, 80, 100, 30));
    Shape(p, kWater);
    p.drawEllipse(QRectF(22, 84, 84, 20));
    p.setPen(QPen(kWater, 4));
    // Five jets, for i from -2 to 2, rise from (64, 92) towards a control point at y 12 and land
    // at x 64 + 22 * i on y 88; the jet for i = 0 goes straight up and back down.
    for (int i = -2; i <= 2; ++i) {
        QPainterPath jet(QPointF(64, 92));
        jet.quadTo(QPointF(64 + i * 10, 12), QPointF(64 + i * 22, 88));
        // Shape left the water brush set, and drawPath would fill the area closed by each curve,
        // so the brush is cleared before each jet.
        p.setBrush(Qt::NoBrush);
        p.drawPath(jet);
    }
}

void RoadWorks(QPainter& p)
{
    Landscape(p, 96, QColor(90, 90, 90));
    Polygon(p, QColor(250, 130, 30), {{64, 16}, {92, 108}, {36, 108}});
    Shape(p, QColor(250, 250, 250));
    p.drawRect(QRectF(50, 56, 28, 10));
    p.drawRect(QRectF(44, 80, 40, 10));
    Shape(p, QColor(250, 130, 30));
    p.drawRect(QRectF(26, 104, 76, 8));
}

void Bench(QPainter& p)
{
    Landscape(p, 88, kGrass);
    Tree(p, 100, 90, 24);
    Shape(p, QColor(160, 100, 50));
    // Two back slats, a wider seat and two legs below the seat.
    p.drawRect(QRectF(14, 52, 84, 10));
    p.drawRect(QRectF(14, 66, 84, 10));
    p.drawRect(QRectF(10, 80, 92, 8));
    Shape(p, QColor(60, 60, 60));
    p.drawRect(QRectF(18, 88, 6, 20));
    p.drawRect(QRectF(88, 88, 6, 20));
}

void Bus(QPainter& p)
{
    p.fillRect(0, 0, kSide, kSide, kSky);
    Shape(p, QColor(220, 40, 40));
    p.drawRoundedRect(QRectF(10, 30, 108, 62), 10, 10);
    Shape(p, QColor(200, 230, 255));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(18 + i * 24, 40, 18, 20));
    // The wheels are centred at y 94, just below the body's bottom edge at y 92, so they overlap
    // it.
    Wheel(p, 34, 94, 12);
    Wheel(p, 94, 94, 12);
}

void Bicycle(QPainter& p)
{
    p.fillRect(0, 0, kSide, kSide, QColor(255, 250, 220));
    p.setPen(QPen(kInk, 4));
    // With no brush the two wheels are drawn as rings.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(34, 84), 24, 24);
    p.drawEllipse(QPointF(96, 84), 24, 24);
    p.setPen(QPen(QColor(30, 120, 200), 5));
    // The frame runs from the rear axle up to the seat post, across to the head tube and down to
    // the front axle.
    p.drawPolyline(QPolygonF({{34, 84}, {58, 50}, {88, 50}, {96, 84}}));
    p.drawLine(QPointF(58, 50), QPointF(66, 84));
    p.drawLine(QPointF(66, 84), QPointF(88, 50));
    p.setPen(QPen(kInk, 5));
    p.drawLine(QPointF(52, 40), QPointF(66, 40));
    p.drawLine(QPointF(88, 50), QPointF(84, 34));
}

void Mayor(QPainter& p)
{
    p.fillRect(0, 0, kSide, kSide, QColor(230, 235, 250));
    Shape(p, QColor(40, 50, 90));
    // The rectangle's vertical centre is y 129, so the upper-half chord forms the shoulders from y
    // 84 downward, and the image cuts them off at the bottom edge.
    p.drawChord(QRectF(14, 84, 100, 90), 0, 180 * 16);
    Shape(p, QColor(250, 210, 60));
    p.drawEllipse(QPointF(64, 100), 10, 10);
    Shape(p, QColor(240, 200, 170));
    p.drawEllipse(QPointF(64, 56), 26, 30);
    Shape(p, QColor(40, 40, 40));
    // A hat crown of 48 x 20 pixels over a brim of 68 x 6.
    p.drawRect(QRectF(40, 14, 48, 20));
    p.drawRect(QRectF(30, 32, 68, 6));
    p.setPen(QPen(kInk, 3));
    p.drawPoint(QPointF(54, 52));
    p.drawPoint(QPointF(74, 52));
    // The arc starts at 200 degrees and sweeps 140 degrees counter-clockwise through 270 degrees,
    // the bottom of the ellipse, which draws a smile.
    p.drawArc(QRectF(52, 58, 24, 14), 200 * 16, 140 * 16);
}

void FamilyHouse(QPainter& p)
{
    Landscape(p, 104, kGrass);
    House(p, QRectF(26, 54, 76, 50), QColor(250, 230, 160), QColor(190, 70, 60));
    // The tree's ground at y 110 lies below the horizon at 104, so it stands in the foreground
    // grass.
    Tree(p, 14, 110, 16);
    Shape(p, QColor(250, 220, 60));
    p.drawEllipse(QPointF(108, 18), 10, 10);
}

void BirthdayCake(QPainter& p)
{
    p.fillRect(0, 0, kSide, kSide, QColor(255, 230, 240));
    Shape(p, QColor(250, 180, 200));
    p.drawRect(QRectF(20, 70, 88, 40));
    Shape(p, QColor(250, 250, 250));
    p.drawRect(QRectF(28, 48, 72, 22));
    for (int i = 0; i < 4; ++i) {
        // The brush is set again on each pass because the flame before it switched to orange.
        Shape(p, QColor(120, 160, 240));
        p.drawRect(QRectF(38 + i * 16, 26, 6, 22));
        Shape(p, QColor(250, 180, 40));
        p.drawEllipse(QPointF(41 + i * 16, 20), 4, 6);
    }
}

void FamilyDog(QPainter& p)
{
    p.fillRect(0, 0, kSide, kSide, QColor(220, 245, 220));
    Shape(p, QColor(190, 140, 90));
    p.drawEllipse(QPointF(64, 70), 36, 34);
    Shape(p, QColor(130, 90, 50));
    // The ears are drawn after the head so they overlap its sides.
    p.drawEllipse(QRectF(22, 36, 20, 44));
    p.drawEllipse(QRectF(86, 36, 20, 44));
    Shape(p, QColor(30, 30, 30));
    p.drawEllipse(QPointF(52, 62), 5, 5);
    p.drawEllipse(QPointF(76, 62), 5, 5);
    p.drawEllipse(QPointF(64, 82), 8, 6);
    Shape(p, QColor(230, 90, 110));
    p.drawEllipse(QRectF(58, 90, 12, 14));
}

// Pairs an output file name with the function that draws that picture on a 128 x 128 painter.
struct Picture {
    const char* file;
    std::function<void(QPainter&)> draw;
};

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform must be set before QGuiApplication is built, so the program can run
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2, and a failed write exits with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: samplepictures <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also creates missing parent folders. Its result is not checked, so a folder that
    // cannot be made shows up as a failed save.
    QDir().mkpath(folder);
    const std::vector<Picture> pictures = {
        {"Mill.bmp", Mill},           {"Bakery.bmp", Bakery},       {"TownHall.bmp", TownHall},
        {"School.bmp", School},       {"Park.bmp", Park},           {"Boat.bmp", Boat},
        {"FireStation.bmp", FireStation}, {"Train.bmp", Train},     {"Church.bmp", Church},
        {"ClockTower.bmp", ClockTower}, {"Lighthouse.bmp", Lighthouse}, {"Castle.bmp", Castle},
        {"Fountain.bmp", Fountain},   {"RoadWorks.bmp", RoadWorks}, {"Bench.bmp", Bench},
        {"Bus.bmp", Bus},             {"Bicycle.bmp", Bicycle},     {"Mayor.bmp", Mayor},
        {"FamilyHouse.bmp", FamilyHouse}, {"BirthdayCake.bmp", BirthdayCake}, {"FamilyDog.bmp", FamilyDog},
    };
    for (const Picture& pic : pictures) {
        QImage image(kSide, kSide, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter lives in its own block so it is destroyed, which ends painting, before
            // the image is converted and saved.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            pic.draw(p);
        }
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(pic.file);
        // The image is reduced to an 8-bit palette with threshold dithering and dithering avoided.
        // The first failure stops the run, and the files already written stay in place.
        if (!image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither).save(path, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("wrote %zu pictures into %s\n", pictures.size(), qPrintable(folder));
    return 0;
}
