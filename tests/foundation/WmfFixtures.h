#pragma once
// Builds Windows metafiles record by record, plain or with the placeable
// header, so that a test can make exactly the records it needs.

#include "BmpFixtures.h"

#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <initializer_list>

namespace wmffixture {

// Record functions used by the tests.
enum : uint16_t {
    SAVEDC = 0x001E,
    SETBKMODE = 0x0102,
    SETMAPMODE = 0x0103,
    SETPOLYFILLMODE = 0x0106,
    RESTOREDC = 0x0127,
    SELECTOBJECT = 0x012D,
    SETTEXTALIGN = 0x012E,
    DELETEOBJECT = 0x01F0,
    SETBKCOLOR = 0x0201,
    SETTEXTCOLOR = 0x0209,
    SETWINDOWORG = 0x020B,
    SETWINDOWEXT = 0x020C,
    SETVIEWPORTORG = 0x020D,
    LINETO = 0x0213,
    MOVETO = 0x0214,
    CREATEPENINDIRECT = 0x02FA,
    CREATEFONTINDIRECT = 0x02FB,
    CREATEBRUSHINDIRECT = 0x02FC,
    POLYGON = 0x0324,
    POLYLINE = 0x0325,
    INTERSECTCLIPRECT = 0x0416,
    ELLIPSE = 0x0418,
    RECTANGLE = 0x041B,
    TEXTOUT = 0x0521,
    POLYPOLYGON = 0x0538,
    ROUNDRECT = 0x061C,
    ARC = 0x0817,
    PIE = 0x081A,
    CHORD = 0x0830,
    DIBBITBLT = 0x0940,
    EXTTEXTOUT = 0x0A32,
    DIBSTRETCHBLT = 0x0B41,
    STRETCHDIB = 0x0F43,
};

using bmpfixture::Put16;
using bmpfixture::Put32;

class Wmf {
public:
    explicit Wmf(int32_t objects = 8) : m_objects(objects) {}

    // A record of 16-bit words, written as given (records store their
    // values in the reverse order of the drawing call).
    Wmf& Words(uint16_t fn, std::initializer_list<int32_t> words)
    {
        QByteArray p;
        for (int32_t w : words)
            Put16(p, w);
        return Raw(fn, p);
    }
    // A record whose parameters are given as bytes (padded to whole words).
    Wmf& Raw(uint16_t fn, QByteArray params)
    {
        if (params.size() % 2)
            params.append('\0');
        return Sized(fn, params, 3 + params.size() / 2);
    }
    // A record with a size field of its own choosing.
    Wmf& Sized(uint16_t fn, const QByteArray& params, int64_t sizeWords)
    {
        Put32(m_records, sizeWords);
        Put16(m_records, fn);
        m_records.append(params);
        return *this;
    }

    Wmf& Rect(uint16_t fn, int32_t l, int32_t t, int32_t r, int32_t b) { return Words(fn, {b, r, t, l}); }
    Wmf& Window(int32_t x, int32_t y, int32_t cx, int32_t cy)
    {
        Words(SETWINDOWORG, {y, x});
        return Words(SETWINDOWEXT, {cy, cx});
    }
    Wmf& Pen(int32_t style, int32_t width, uint32_t color)
    {
        QByteArray p;
        Put16(p, style);
        Put16(p, width);
        Put16(p, 0);
        Put32(p, color);
        return Raw(CREATEPENINDIRECT, p);
    }
    Wmf& Brush(int32_t style, uint32_t color, int32_t hatch = 0)
    {
        QByteArray p;
        Put16(p, style);
        Put32(p, color);
        Put16(p, hatch);
        return Raw(CREATEBRUSHINDIRECT, p);
    }
    Wmf& Font(int32_t height, const QByteArray& face, int32_t weight = 400)
    {
        QByteArray p;
        Put16(p, height);
        Put16(p, 0);
        Put16(p, 0);
        Put16(p, 0);
        Put16(p, weight);
        p.append(QByteArray(8, '\0'));
        p.append(face.leftJustified(32, '\0', true));
        return Raw(CREATEFONTINDIRECT, p);
    }
    Wmf& Select(int32_t index) { return Words(SELECTOBJECT, {index}); }
    Wmf& Delete(int32_t index) { return Words(DELETEOBJECT, {index}); }
    Wmf& Points(uint16_t fn, std::initializer_list<std::pair<int32_t, int32_t>> pts)
    {
        QByteArray p;
        Put16(p, static_cast<int32_t>(pts.size()));
        for (auto [x, y] : pts) {
            Put16(p, x);
            Put16(p, y);
        }
        return Raw(fn, p);
    }
    Wmf& TextOut(int32_t x, int32_t y, const QByteArray& text)
    {
        QByteArray p;
        Put16(p, static_cast<int32_t>(text.size()));
        p.append(text);
        if (text.size() % 2)
            p.append('\0');
        Put16(p, y);
        Put16(p, x);
        return Raw(TEXTOUT, p);
    }
    // A bitmap record drawing dib (information header, table and rows)
    // stretched onto (x, y, w, h) from its part (0, 0, srcW, srcH), counted
    // from the last row of a bottom-up bitmap.
    Wmf& StretchDib(uint32_t rop, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcW, int32_t srcH,
                    const QByteArray& dib)
    {
        QByteArray p;
        Put32(p, rop);
        Put16(p, 0);  // colour usage: RGB entries
        for (int32_t v : {srcH, srcW, 0, 0, h, w, y, x})
            Put16(p, v);
        p.append(dib);
        return Raw(STRETCHDIB, p);
    }

    QByteArray Plain(bool withEof = true) const
    {
        QByteArray b;
        Put16(b, 1);   // in memory
        Put16(b, 9);   // header words
        Put16(b, 0x0300);
        Put32(b, 9 + m_records.size() / 2 + 3);
        Put16(b, m_objects);
        Put32(b, 0);
        Put16(b, 0);
        b.append(m_records);
        if (withEof) {
            Put32(b, 3);
            Put16(b, 0);
        }
        return b;
    }

    static QByteArray PlaceableHeader(int32_t l, int32_t t, int32_t r, int32_t b, int32_t inch)
    {
        QByteArray h;
        Put32(h, 0x9AC6CDD7u);
        Put16(h, 0);
        for (int32_t v : {l, t, r, b, inch})
            Put16(h, v);
        Put32(h, 0);
        Put16(h, 0);
        return h;
    }

    QByteArray Placeable(int32_t l, int32_t t, int32_t r, int32_t b, int32_t inch = 1440) const
    {
        return PlaceableHeader(l, t, r, b, inch) + Plain();
    }

private:
    int32_t m_objects;
    QByteArray m_records;
};

} // namespace wmffixture
