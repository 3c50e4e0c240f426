#pragma once
// Shared by the tests of the news cards and the game titles: reading drawn
// pixels in device colours and finding where ink of a colour lies.

#include <QImage>
#include <QRect>
#include <cstdint>

namespace newstitles {

inline int32_t DeviceColorAt(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16);
}

// The bounding box of the pixels of colour within box (null when none).
inline QRect InkBox(const QImage& image, const QRect& box, int32_t color)
{
    QRect ink;
    const QRect r = box.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (DeviceColorAt(image, x, y) == color)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace newstitles
