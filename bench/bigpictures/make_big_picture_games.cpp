// Makes the games of the big-picture measurements (not a benchmark; not part
// of the test run):
//
//   make_big_picture_games DIR [--game FILE] [--side N] [--huge]
//
// DIR receives 42 uncompressed 24-bit BMPs of N x N pixels (default 6000:
// 108 MB each on disk, 144 MB decoded), "big00.bmp" to "big41.bmp", each with
// its own pixels, and two games made from FILE (default: the sample game
// "Town.gam" of the build's program folder):
//   "Big12.gam"  spaces 0 to 11 show big00 to big11;
//   "Big42.gam"  every space, corner, money note and token shows its own
//                picture (big00 to big41, in that order).
// With --huge it also writes "Huge20000.bmp", a valid 20000 x 20000 24-bit
// BMP (1.2 GB), larger than the program reads. Files already of the right
// size are kept.

#include "BigPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

bool Make(const QString& path, int32_t side, int seed)
{
    const int64_t bytes = 54 + (int64_t{side} * 3 + 3) / 4 * 4 * side;
    if (QFileInfo(path).size() == bytes)
        return true;
    std::printf("writing %s\n", qPrintable(path));
    std::fflush(stdout);
    return bigpictures::WriteBmp(path, side, side, seed);
}

bool WriteGame(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0 && f.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: make_big_picture_games DIR [--game FILE] [--side N] [--huge]\n");
        return 2;
    }
    const QString dir = QDir(args[1]).absolutePath();
    QString game = QFileInfo(app.applicationDirPath() + QStringLiteral("/../program/Town.gam")).absoluteFilePath();
    int32_t side = 6000;
    bool huge = false;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--game") && i + 1 < args.size())
            game = args[++i];
        else if (args[i] == QLatin1String("--side") && i + 1 < args.size())
            side = args[++i].toInt();
        else if (args[i] == QLatin1String("--huge"))
            huge = true;
        else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(args[i]));
            return 2;
        }
    }
    QFile in(game);
    if (side <= 0 || !QDir().mkpath(dir) || !in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s or make %s\n", qPrintable(game), qPrintable(dir));
        return 1;
    }
    const QString text = QString::fromUtf8(in.readAll());

    QStringList pictures;
    for (int i = 0; i < 42; ++i) {
        pictures << dir + QStringLiteral("/big%1.bmp").arg(i, 2, 10, QLatin1Char('0'));
        if (!Make(pictures.back(), side, i))
            return 1;
    }
    if (huge && !Make(dir + QStringLiteral("/Huge20000.bmp"), 20000, 0))
        return 1;
    if (!WriteGame(dir + QStringLiteral("/Big12.gam"), bigpictures::WithPictures(text, pictures, 12))
        || !WriteGame(dir + QStringLiteral("/Big42.gam"), bigpictures::WithPictures(text, pictures, 42)))
        return 1;
    std::printf("games and pictures in %s\n", qPrintable(dir));
    return 0;
}
