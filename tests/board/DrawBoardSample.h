#pragma once
// A whole game in the model tables, as a loaded game file leaves it: the
// titles and side names, a text for every space and corner, and, when asked,
// pictures on a few spaces and corners (colour pictures written into a
// folder). Shared by the board drawing tests and the picture of the board
// they can write.
//
// Precondition: PosInit has run (the title slots have their layout) and the
// drawing state is bound to a device context (the texts are fitted by
// measuring them).

#include "board/basPosit.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/vbrt.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <array>

namespace boardsample {

// The texts of spaces 0 to 27 ("|" breaks a line).
inline const std::array<const char*, 28> kSpaceTexts{
    "Harbour|Lane",        "Water|Works",           "Quay|Street",     "NEWS|Take a card",
    "Mill|Road",           "Tanners|Row",           "Bell|Yard",       "Chapel|Walk",
    "Orchard|Close",       "Weavers|Lane",          "LOTTERY",         "Castle|Hill",
    "Market|Square",       "Abbey|Gate",            "Rope|Walk",       "Granary|Court",
    "Salt|Street",         "NEWS|Take a card",      "Linden|Avenue",   "Kings|Parade",
    "The|Crescent",        "Riverside|Drive",       "Lighthouse|Road", "Observatory|Hill",
    "LOTTERY",             "Regent|Place",          "Power|Station",   "Velmora|Heights",
};

// The texts of corners 0 to 3 (block 0).
inline const std::array<const char*, 4> kCornerTexts{
    "START|Collect $200|as you pass",
    "LOSE|A TURN",
    "FREE|SPACE",
    "FATE!",
};

// The spaces and corners that get a picture when pictures are asked for.
inline const std::array<int16_t, 4> kSpacesWithPictures{5, 12, 19, 25};
inline const std::array<int16_t, 2> kCornersWithPictures{1, 2};

inline QString Lines(const char* text)
{
    return QString::fromLatin1(text).replace(QLatin1Char('|'), vb::vbCrLf);
}

// A colour picture of concentric squares, written as a BMP file.
inline QString WritePicture(const QString& folder, const QString& name, QColor outer, QColor inner)
{
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(outer);
    {
        QPainter p(&image);
        p.fillRect(20, 15, 80, 60, inner);
        p.fillRect(45, 30, 30, 30, outer);
    }
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path, "BMP");
    return path;
}

// Fills the model with the sample game. With a non-empty sPictureFolder the
// spaces of kSpacesWithPictures and the corners of kCornersWithPictures get
// pictures written there. Corner 3 holds the program folder's Fate picture.
inline void FillSampleBoard(const QString& sPictureFolder = QString())
{
    using namespace basPosit;
    SetSpecialText(0, QStringLiteral("QUELT"));
    SetSpecialText(1, QStringLiteral("Velmora"));
    SetSpecialText(2, QStringLiteral("The Game of Old Harbour Town"));
    SetSpecialText(3, QStringLiteral("Made at home"));
    SetSideText(0, QStringLiteral("The South Side"));
    SetSideText(1, QStringLiteral("The West Side"));
    SetSideText(2, QStringLiteral("The North Side"));
    SetSideText(3, QStringLiteral("The East Side"));

    for (int16_t i = 0; i <= 27; ++i) {
        C_Space& space = Spaces(i);
        space.Index = i;
        space.Font().Load(QStringLiteral("Arial"), false, true, 20);
        space.Image().Init(QString(), QStringLiteral("Space"), i);
        space.SetText(Lines(kSpaceTexts[static_cast<size_t>(i)]));
    }
    for (int16_t c = 0; c <= 3; ++c) {
        C_Corner& corner = Corners(c);
        corner.Index = c;
        corner.Font().Load(QStringLiteral("Arial"), false, true, 24);
        corner.Image().Init(QString(), QStringLiteral("Corner"), c);
        corner.SetText(0, Lines(kCornerTexts[static_cast<size_t>(c)]));
        corner.SetText(1, QString());
    }
    Corners(3).Image().Init(platform::ProgramFolder() + QStringLiteral("/fate.dat"), QStringLiteral("Corner"), 3);

    if (sPictureFolder.isEmpty())
        return;
    for (const int16_t i : kSpacesWithPictures) {
        const QString path = WritePicture(sPictureFolder, QStringLiteral("space%1.bmp").arg(i),
                                          QColor::fromHsv(i * 12, 200, 230), QColor(250, 250, 250));
        Spaces(i).SetImagePath(path);
    }
    for (const int16_t c : kCornersWithPictures) {
        const QString path = WritePicture(sPictureFolder, QStringLiteral("corner%1.bmp").arg(c),
                                          QColor::fromHsv(200 + c * 40, 180, 220), QColor(255, 240, 200));
        Corners(c).Image().LetFullPath(path);
    }
}

} // namespace boardsample
