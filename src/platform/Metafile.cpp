/*
 * Checks and plays metafiles, which are a fixed header followed by length-prefixed records, onto
 * the device contexts of platform::gdi. A Walker checks each record against its bytes and keeps a
 * table of object slots. It then hands the decoded values to a Sink: the plain Sink only lets the
 * walk check, Player draws on a context, and Bounds estimates the box of what the records draw.
 * Metafile::FromBits walks once to check; when the file sets no window extent, it walks again with
 * Bounds to get a frame. Play walks a third time with a Player inside a saved context state,
 * PlayMetafileInRect maps the window or frame onto a target rectangle, and DefaultMetafileLoader
 * wraps all of this as a Picture with a natural size.
 */
#include "platform/Metafile.h"

#include "platform/DibReader.h"
#include "platform/ProfileFile.h"
#include "platform/Surface.h"

#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <limits>
#include <vector>

namespace platform {

namespace {

using gdi::HDC;
using gdi::HGDIOBJ;

// Record functions.
enum : uint16_t {
    // The walker's switch dispatches on these codes. A code that is not listed falls to its
    // default case and is skipped, so such a record's bytes are only length-checked.
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_OFFSETWINDOWORG = 0x020F,
    META_OFFSETVIEWPORTORG = 0x0211,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_SCALEVIEWPORTEXT = 0x0412,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
};

// Brush styles of the brush record.
enum : int32_t { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3 };
// Colour usage of the bitmap records: a colour table of RGB entries, or of
// palette indexes (which this player has no palette for).
enum : int32_t { DIB_RGB_COLORS = 0 };
// Bitmap compressions read.
enum : int32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

// The header is 18 bytes, which is 9 words. Each record starts with a 32-bit size in words and a
// 16-bit function, which together make the 6 head bytes.
constexpr int32_t kHeaderBytes = 18;
constexpr int32_t kRecordHeadBytes = 6;

// True when the kHeaderBytes at data are a metafile header: its type (in
// memory or on disk) and its length in words.
bool IsMetafileHeader(const char* data)
{
    // The type is at offset 0 and the header's own length at offset 2, both little-endian.
    const uint16_t type = qFromLittleEndian<quint16>(data);
    const uint16_t headerWords = qFromLittleEndian<quint16>(data + 2);
    // With kHeaderBytes at 18, the header-length field must read 9.
    return (type == 1 || type == 2) && headerWords == kHeaderBytes / 2;
}
// The fixed part of a font record is five 16-bit values plus eight single bytes (10 + 8 = 18). Up
// to 32 bytes of face name may follow.
constexpr int32_t kMinFontBytes = 18;
constexpr int32_t kFaceNameBytes = 32;

// The parameters of one record, read in order; a read past their end marks
// them short and gives 0.
class Params {
public:
    // The data is not copied, so it must outlive the reader.
    Params(const char* data, qint64 size) : m_p(data), m_n(size) {}
    qint64 Left() const { return m_n - m_pos; }
    bool Short() const { return m_short; }
    // Once a read is short, the reader stays short, and every later read gives 0. Callers can
    // therefore check Short() once after a group of reads. A negative n also marks it short, so a
    // count taken from the data can never move the position backwards.
    bool Need(qint64 n)
    {
        if (n < 0 || n > Left())
            m_short = true;
        return !m_short;
    }
    int16_t S16() { return Need(2) ? qFromLittleEndian<qint16>(Advance(2)) : 0; }
    uint16_t U16() { return Need(2) ? qFromLittleEndian<quint16>(Advance(2)) : 0; }
    uint32_t U32() { return Need(4) ? qFromLittleEndian<quint32>(Advance(4)) : 0; }
    uint8_t U8() { return Need(1) ? static_cast<uint8_t>(*Advance(1)) : 0; }
    // n bytes (their start; nullptr when short).
    const char* Bytes(qint64 n) { return Need(n) ? Advance(n) : nullptr; }

private:
    // Only called after Need has succeeded, so the position never passes m_n.
    const char* Advance(qint64 n)
    {
        const char* at = m_p + m_pos;
        m_pos += n;
        return at;
    }
    const char* m_p;
    qint64 m_n;
    qint64 m_pos = 0;
    bool m_short = false;
};

// A bitmap of a record, checked: its bytes form the information header, the
// colour table and the rows, and the file header that turns them into a BMP
// file is known.
struct Dib {
    // Points into the metafile's own bytes and is valid only while they are.
    const char* data = nullptr;
    qint64 size = 0;          // header + table + rows
    // The header bytes, plus any bitfield masks, plus the colour table.
    qint64 pixelOffset = 0;   // from the start of data
    int32_t width = 0;
    int32_t height = 0;       // rows (positive)
    int32_t bits = 0;         // per pixel
    // The sign of the header's height: negative means the first stored row is the top row.
    bool topDown = false;
};

// A bitmap drawn by a record: the source rectangle in the bitmap's own rows
// (as the record counts them) onto a destination rectangle, with a raster
// operation.
struct DibDraw {
    // ySrc counts rows as the record counts them; Player turns it into image rows for bottom-up
    // bitmaps.
    Dib dib;
    uint32_t rop = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t xSrc = 0, ySrc = 0, widthSrc = 0, heightSrc = 0;
};

// A pattern brush of a record: a device-independent bitmap (dib.data set;
// mono: drawn in the text and background colours), or the rows of a
// device-dependent bitmap (rows set: rowBytes per row, top first).
struct Pattern {
    Dib dib;
    bool mono = false;
    // Points into the record's bytes; rowBytes * height bytes are checked to be present.
    const char* rows = nullptr;
    int32_t width = 0, height = 0, rowBytes = 0, bits = 0;
};

// What the walker hands on, record by record, once a record has been
// checked. Object slots are checked too: a slot given to Select or Delete
// holds an object.
class Sink {
public:
    // The base class does nothing with what it is given. FromBits uses a plain Sink so that a walk
    // only checks the records.
    virtual ~Sink() = default;
    // Map mode, background and text colour, background mode, text
    // alignment, fill mode, mix mode.
    virtual void Attribute(uint16_t, int32_t) {}
    // Origins, extents, their offsets and scales; lines, shapes and clip
    // rectangles: the record's values in the order of the drawing call.
    virtual void Call(uint16_t, const std::array<int32_t, 8>&) {}
    virtual void Save() {}
    virtual void Restore(int32_t) {}
    virtual void CreatePen(int32_t, int32_t, int32_t, int32_t) {}
    virtual void CreateBrush(int32_t, int32_t, int32_t, int32_t) {}
    virtual void CreateFont(int32_t, const gdi::LOGFONT&) {}
    virtual void CreatePattern(int32_t, const Pattern&) {}
    // An object this player does not draw with (palette, region).
    virtual void CreateOther(int32_t) {}
    virtual void Select(int32_t) {}
    virtual void Delete(int32_t) {}
    virtual void Poly(uint16_t, const std::vector<gdi::POINT>&, const std::vector<int32_t>&) {}
    // The last flag tells an ExtTextOut record (true) from a TextOut record (false).
    virtual void Text(int32_t, int32_t, uint32_t, const gdi::RECT*, const QByteArray&, const std::vector<int32_t>&, bool) {}
    virtual void Bitmap(const DibDraw&) {}
};

// Walks the records of a metafile, checking each against the data, and hands
// them to a sink. False at the first defect.
class Walker {
public:
    // Holds a reference to the bytes, so they must outlive the walker.
    explicit Walker(const QByteArray& bits) : m_bits(bits) {}

    bool Run(Sink& sink)
    {
        // Files above Metafile::kMaxBytes are refused before any record is read.
        if (m_bits.size() < kHeaderBytes || m_bits.size() > Metafile::kMaxBytes)
            return false;
        if (!IsMetafileHeader(m_bits.constData()))
            return false;
        // The reads start after the type and the header-length fields: the version, the size, and
        // then the object count at byte 10. The fields after the count are not read.
        Params head(m_bits.constData() + 4, kHeaderBytes - 4);
        head.U16();  // version
        head.U32();  // size in words: often wrong in files, not used
        const uint16_t objects = head.U16();
        // One slot per object the header declares, all empty; each Run starts the table afresh.
        m_slots.assign(objects, false);
        m_records = 0;

        qint64 pos = kHeaderBytes;
        const qint64 end = m_bits.size();
        while (pos < end) {
            // Fewer than 6 bytes left cannot hold a record head, so trailing bytes that do not
            // form a record fail the walk.
            if (end - pos < kRecordHeadBytes)
                return false;
            const char* rec = m_bits.constData() + pos;
            // The size is in 16-bit words. For example, 5 words is 10 bytes: the 6-byte head plus
            // 4 bytes of parameters. A 32-bit count times 2 fits in qint64.
            const qint64 bytes = static_cast<qint64>(qFromLittleEndian<quint32>(rec)) * 2;
            const uint16_t fn = qFromLittleEndian<quint16>(rec + 4);
            // A record smaller than its own head (a size of 2 words gives 4 bytes) or one that
            // runs past the data fails.
            if (bytes < kRecordHeadBytes || bytes > end - pos)
                return false;
            // The end record stops the walk even with bytes after it. A file without one succeeds
            // when its last record ends exactly at the end of the data.
            if (fn == META_EOF)
                return true;
            // The parameters are limited to this record, so a short read can never reach into the
            // next record.
            Params p(rec + kRecordHeadBytes, bytes - kRecordHeadBytes);
            if (!Record(fn, p, sink))
                return false;
            // Counts every record handed to Record, skipped ones included, but not the end record.
            ++m_records;
            pos += bytes;
        }
        return true;
    }

    int32_t Records() const { return m_records; }

private:
    bool Record(uint16_t fn, Params& p, Sink& sink)
    {
        switch (fn) {
        case META_SETMAPMODE:
        case META_SETBKMODE:
        case META_SETROP2:
        case META_SETPOLYFILLMODE:
        case META_SETTEXTALIGN: {
            // Read unsigned, so a mode arrives as 0 .. 65535.
            const int32_t v = p.U16();
            if (p.Short())
                return false;
            sink.Attribute(fn, v);
            return true;
        }
        case META_SETBKCOLOR:
        case META_SETTEXTCOLOR: {
            const uint32_t c = p.U32();
            if (p.Short())
                return false;
            // The top byte is cleared, leaving the 0x00BBGGRR colour the gdi calls take. For
            // example, 0x0100FF00 becomes 0x0000FF00.
            sink.Attribute(fn, static_cast<int32_t>(c & 0x00FFFFFFu));
            return true;
        }
        case META_SETWINDOWORG:
        case META_SETWINDOWEXT:
        case META_SETVIEWPORTORG:
        case META_SETVIEWPORTEXT:
        case META_OFFSETWINDOWORG:
        case META_OFFSETVIEWPORTORG:
        case META_LINETO:
        case META_MOVETO:
            return Reversed(fn, p, 2, sink);
        case META_SCALEWINDOWEXT:
        case META_SCALEVIEWPORTEXT:
        case META_EXCLUDECLIPRECT:
        case META_INTERSECTCLIPRECT:
        case META_ELLIPSE:
        case META_RECTANGLE:
            return Reversed(fn, p, 4, sink);
        case META_ROUNDRECT:
            return Reversed(fn, p, 6, sink);
        case META_ARC:
        case META_PIE:
        case META_CHORD:
            return Reversed(fn, p, 8, sink);
        case META_SAVEDC:
            // The record has no parameters; any bytes it holds are ignored.
            sink.Save();
            return true;
        case META_RESTOREDC: {
            // Signed: a negative value counts back from the latest save.
            const int32_t n = p.S16();
            if (p.Short())
                return false;
            sink.Restore(n);
            return true;
        }
        case META_CREATEPENINDIRECT: {
            const int32_t style = p.U16();
            const int32_t width = p.S16();
            p.S16();  // the width's unused y
            const uint32_t color = p.U32();
            if (p.Short())
                return false;
            // The slot is taken only after the reads succeed, so a short record uses no slot.
            const int32_t slot = NewSlot();
            // A file that creates more live objects than its header declares fails here.
            if (slot < 0)
                return false;
            sink.CreatePen(slot, style, width, static_cast<int32_t>(color & 0x00FFFFFFu));
            return true;
        }
        case META_CREATEBRUSHINDIRECT: {
            const int32_t style = p.U16();
            const uint32_t color = p.U32();
            // The hatch is optional: a record with only 6 parameter bytes is accepted with hatch
            // 0.
            const int32_t hatch = p.Left() >= 2 ? p.U16() : 0;
            if (p.Short())
                return false;
            const int32_t slot = NewSlot();
            if (slot < 0)
                return false;
            sink.CreateBrush(slot, style, static_cast<int32_t>(color & 0x00FFFFFFu), hatch);
            return true;
        }
        case META_CREATEFONTINDIRECT:
            return Font(p, sink);
        case META_CREATEPATTERNBRUSH:
            return PatternBrush(p, sink);
        case META_DIBCREATEPATTERNBRUSH:
            return DibPatternBrush(p, sink);
        case META_CREATEPALETTE:
        case META_CREATEREGION: {
            // Palettes and regions still take a slot, so that later slot numbers stay in step with
            // the file's own numbering.
            const int32_t slot = NewSlot();
            if (slot < 0)
                return false;
            sink.CreateOther(slot);
            return true;
        }
        case META_SELECTOBJECT:
        case META_DELETEOBJECT: {
            const int32_t slot = p.U16();
            // A slot number at or beyond the header's object count fails the walk.
            if (p.Short() || slot >= static_cast<int32_t>(m_slots.size()))
                return false;
            // Selecting or deleting an empty slot is accepted and ignored.
            if (!m_slots[slot])
                return true;  // an empty slot: nothing to select or delete
            if (fn == META_SELECTOBJECT) {
                sink.Select(slot);
            } else {
                // The freed slot is the lowest free one if nothing lower is free, so the next
                // create reuses it.
                m_slots[slot] = false;
                sink.Delete(slot);
            }
            return true;
        }
        case META_POLYGON:
        case META_POLYLINE: {
            const int32_t n = p.S16();
            std::vector<gdi::POINT> pts;
            // A negative count fails; a count of 0 gives an empty polygon or polyline.
            if (p.Short() || n < 0 || !Points(p, n, pts))
                return false;
            // Polygon and polyline pass a counts vector with one entry, n.
            sink.Poly(fn, pts, {n});
            return true;
        }
        case META_POLYPOLYGON:
            return PolyPolygon(p, sink);
        case META_TEXTOUT:
            return TextOut(p, sink);
        case META_EXTTEXTOUT:
            return ExtTextOut(p, sink);
        case META_DIBBITBLT:
        case META_DIBSTRETCHBLT:
        case META_STRETCHDIB:
        case META_SETDIBTODEV:
            return BitmapRecord(fn, p, sink);
        default:
            // Records with unlisted codes are accepted and skipped.
            return true;  // not played
        }
    }

    // Records whose 16-bit values are stored in the reverse order of the
    // drawing call's arguments.
    bool Reversed(uint16_t fn, Params& p, int n, Sink& sink)
    {
        // The values are read from last to first. A rectangle record stores bottom, right, top,
        // left, which gives v = {left, top, right, bottom}; a LineTo record stores y, x, which
        // gives v = {x, y}.
        std::array<int32_t, 8> v{};
        for (int i = n - 1; i >= 0; --i)
            v[i] = p.S16();
        if (p.Short())
            return false;
        // Only the first window extent record is kept as the file's extent; later ones still reach
        // the sink.
        if (fn == META_SETWINDOWEXT && !m_sawWindowExt) {
            m_sawWindowExt = true;
            m_windowExt = {v[0], v[1]};
        }
        sink.Call(fn, v);
        return true;
    }

    // Takes the lowest empty slot and marks it used, or returns -1 when the table is full.
    int32_t NewSlot()
    {
        const auto it = std::find(m_slots.begin(), m_slots.end(), false);
        if (it == m_slots.end())
            return -1;
        *it = true;
        return static_cast<int32_t>(it - m_slots.begin());
    }

    static bool Points(Params& p, int64_t n, std::vector<gdi::POINT>& pts)
    {
        // Checks all n * 4 bytes before resizing, so a count the record cannot hold never causes
        // an allocation.
        if (!p.Need(n * 4))
            return false;
        pts.resize(static_cast<size_t>(n));
        for (auto& pt : pts) {
            pt.x = p.S16();
            pt.y = p.S16();
        }
        return !p.Short();
    }

    bool PolyPolygon(Params& p, Sink& sink)
    {
        // The layout is a polygon count, then one point count per polygon, then all the points.
        // Counts {3, 4} mean 7 points, which is 28 bytes.
        const int32_t polygons = p.U16();
        // The count table's bytes are checked before the vector is sized.
        if (p.Short() || !p.Need(int64_t{polygons} * 2))
            return false;
        std::vector<int32_t> counts(static_cast<size_t>(polygons));
        int64_t total = 0;
        for (auto& c : counts) {
            c = p.U16();
            total += c;
        }
        std::vector<gdi::POINT> pts;
        if (!Points(p, total, pts))
            return false;
        sink.Poly(META_POLYPOLYGON, pts, counts);
        return true;
    }

    bool Font(Params& p, Sink& sink)
    {
        // A record without the full fixed part fails before any field is read.
        if (p.Left() < kMinFontBytes)
            return false;
        gdi::LOGFONT lf;
        lf.lfHeight = p.S16();
        lf.lfWidth = p.S16();
        lf.lfEscapement = p.S16();
        lf.lfOrientation = p.S16();
        lf.lfWeight = p.S16();
        lf.lfItalic = p.U8();
        lf.lfUnderline = p.U8();
        lf.lfStrikeOut = p.U8();
        lf.lfCharSet = p.U8();
        lf.lfOutPrecision = p.U8();
        lf.lfClipPrecision = p.U8();
        lf.lfQuality = p.U8();
        lf.lfPitchAndFamily = p.U8();
        // The face takes whatever is left, up to 32 bytes. Nothing left gives an empty face, since
        // Bytes(0) succeeds.
        const qint64 n = std::min<qint64>(p.Left(), kFaceNameBytes);
        QByteArray face(p.Bytes(n), n);
        // The name ends at the first NUL; without one, all the bytes taken are used.
        const auto nul = face.indexOf('\0');
        if (nul >= 0)
            face.truncate(nul);
        // The bytes are turned into the request's face by DecodeWindows1252.
        lf.lfFaceName = DecodeWindows1252(face);
        const int32_t slot = NewSlot();
        if (p.Short() || slot < 0)
            return false;
        sink.CreateFont(slot, lf);
        return true;
    }

    // A string of n bytes padded to whole 16-bit words.
    static bool String(Params& p, int32_t n, QByteArray& text)
    {
        // The padding byte is checked along with the text, so an odd string missing its pad fails.
        if (n < 0 || !p.Need(n + (n & 1)))
            return false;
        text = QByteArray(p.Bytes(n), n);
        if (n & 1)
            p.Bytes(1);
        return !p.Short();
    }

    bool TextOut(Params& p, Sink& sink)
    {
        // The layout is the count, then the padded string, then y and x.
        const int32_t n = p.S16();
        QByteArray text;
        if (p.Short() || !String(p, n, text))
            return false;
        const int32_t y = p.S16();
        const int32_t x = p.S16();
        if (p.Short())
            return false;
        sink.Text(x, y, 0, nullptr, text, {}, false);
        return true;
    }

    bool ExtTextOut(Params& p, Sink& sink)
    {
        // The layout is y, x, count, options, the rectangle when the options ask for one, the
        // padded string, and optional advances.
        const int32_t y = p.S16();
        const int32_t x = p.S16();
        const int32_t n = p.S16();
        const uint32_t options = p.U16();
        gdi::RECT rect;
        // The rectangle is present only when ETO_OPAQUE or ETO_CLIPPED is set. Otherwise no bytes
        // are read for it, and Text receives no rectangle.
        const bool hasRect = (options & (gdi::ETO_OPAQUE | gdi::ETO_CLIPPED)) != 0;
        if (hasRect) {
            rect.left = p.S16();
            rect.top = p.S16();
            rect.right = p.S16();
            rect.bottom = p.S16();
        }
        QByteArray text;
        if (p.Short() || !String(p, n, text))
            return false;
        // The advances are optional: present when the record holds them.
        std::vector<int32_t> dx;
        // Advances are read only when 2 bytes per character remain. For n = 3, 6 bytes are needed;
        // with fewer, none are read and the rest is ignored.
        if (n > 0 && p.Left() >= int64_t{n} * 2) {
            dx.resize(static_cast<size_t>(n));
            for (auto& d : dx)
                d = p.S16();
        }
        if (p.Short())
            return false;
        sink.Text(x, y, options, hasRect ? &rect : nullptr, text, dx, true);
        return true;
    }

    // Checks the bitmap that takes up the rest of a record. False for a
    // defect; a bitmap this player does not decode leaves dib.data null.
    static bool ReadDib(Params& p, Dib& dib)
    {
        const qint64 size = p.Left();
        const char* data = p.Bytes(size);
        // 40 bytes is the smallest information header accepted.
        if (size < 40)
            return false;
        Params h(data, size);
        const int64_t headerBytes = h.U32();
        const int32_t width = static_cast<int32_t>(h.U32());
        const int32_t height = static_cast<int32_t>(h.U32());
        const int32_t planes = h.U16();
        const int32_t bits = h.U16();
        const int32_t compression = static_cast<int32_t>(h.U32());
        const int64_t sizeImage = h.U32();
        h.U32();
        h.U32();
        const int64_t clrUsed = h.U32();
        // A height of INT32_MIN is refused because its row count, 2^31, would not fit the int32
        // dib.height.
        if (headerBytes < 40 || headerBytes > size || width <= 0 || height == 0
            || height == std::numeric_limits<int32_t>::min() || planes != 1)
            return false;
        const int64_t rows = height < 0 ? -int64_t{height} : int64_t{height};
        // A size limit counted in pixels, e.g. 1000 x 1000 is 1,000,000 pixels against
        // Metafile::kMaxBitmapPixels.
        if (int64_t{width} * rows > Metafile::kMaxBitmapPixels)
            return false;
        switch (bits) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return false;
        }
        // A table longer than the bit depth can index fails; 8 bits allow at most 256 entries.
        if (bits <= 8 && clrUsed > (int64_t{1} << bits))
            return false;
        // A count of 0 means a full table at 8 bits or fewer (4 bits: 16 entries, 64 bytes) and no
        // table above that.
        const int64_t entries = clrUsed != 0 ? clrUsed : (bits <= 8 ? int64_t{1} << bits : 0);
        // Three 4-byte masks follow a 40-byte header when the compression is bitfields; larger
        // headers are counted as holding their masks.
        const int64_t masks = (compression == BI_BITFIELDS && headerBytes == 40) ? 12 : 0;
        // For example, 8 bits with a 40-byte header and a count of 0 gives 40 + 256 * 4 = 1064.
        const int64_t pixelOffset = headerBytes + masks + entries * 4;
        if (pixelOffset > size)
            return false;
        int64_t pixelBytes = 0;
        switch (compression) {
        case BI_RGB:
            // Rows are padded to 32 bits. A width of 10 at 24 bits is 240 bits, which becomes 8
            // words, so each row is 32 bytes.
            pixelBytes = (int64_t{width} * bits + 31) / 32 * 4 * rows;
            break;
        case BI_BITFIELDS:
            if (bits != 16 && bits != 32)
                return false;
            pixelBytes = (int64_t{width} * bits + 31) / 32 * 4 * rows;
            break;
        case BI_RLE8:
        case BI_RLE4:
            // Run-length bitmaps must match their bit depth and be bottom-up.
            if (bits != (compression == BI_RLE8 ? 8 : 4) || height < 0)
                return false;
            // The stored image size, or when that is 0, all the bytes after the table.
            pixelBytes = sizeImage != 0 ? sizeImage : size - pixelOffset;
            break;
        default:
            // Accepted with dib.data left null; callers then draw nothing (BitmapRecord) or fill
            // grey (CreatePattern).
            return true;  // compressed in a way this player does not decode
        }
        // Pixel bytes that run past the record fail the walk.
        if (pixelBytes > size - pixelOffset)
            return false;
        dib.data = data;
        // Bytes after the pixels are not counted in size and are never decoded.
        dib.size = pixelOffset + pixelBytes;
        dib.pixelOffset = pixelOffset;
        dib.width = width;
        dib.height = static_cast<int32_t>(rows);
        dib.bits = bits;
        dib.topDown = height < 0;
        return true;
    }

    // The old pattern brush record: a device-dependent bitmap's head (type,
    // width, height, bytes per row, planes, bits per pixel, a pointer), 18
    // reserved bytes, then the rows, top first.
    bool PatternBrush(Params& p, Sink& sink)
    {
        Pattern pat;
        p.S16();  // type
        pat.width = p.S16();
        pat.height = p.S16();
        pat.rowBytes = p.S16();
        const int32_t planes = p.U8();
        pat.bits = p.U8();
        // The 4-byte pointer field and the 18 reserved bytes are skipped.
        p.Bytes(4 + 18);
        if (p.Short() || pat.width <= 0 || pat.height <= 0 || pat.rowBytes <= 0 || planes != 1
            || int64_t{pat.width} * pat.height > Metafile::kMaxBitmapPixels
            || int64_t{pat.width} * pat.bits > int64_t{pat.rowBytes} * 8)
            return false;
        // rowBytes * height bytes of rows must be present, or the walk fails.
        pat.rows = p.Bytes(int64_t{pat.rowBytes} * pat.height);
        if (p.Short())
            return false;
        const int32_t slot = NewSlot();
        if (slot < 0)
            return false;
        sink.CreatePattern(slot, pat);
        return true;
    }

    // The pattern brush record of a device-independent bitmap: the brush
    // style, the colour usage, then the bitmap. A one-bit bitmap of the
    // plain pattern style draws in the text and background colours.
    bool DibPatternBrush(Params& p, Sink& sink)
    {
        Pattern pat;
        const int32_t style = p.U16();
        const int32_t colorUsage = p.U16();
        if (p.Short() || !ReadDib(p, pat.dib))
            return false;
        // Only the plain pattern style is mono. CreatePattern uses the flag only for one-bit
        // bitmaps.
        pat.mono = style == BS_PATTERN;
        // A bitmap of palette indexes has no colours this player knows.
        if (colorUsage != DIB_RGB_COLORS && !pat.mono)
            pat.dib.data = nullptr;
        const int32_t slot = NewSlot();
        if (slot < 0)
            return false;
        sink.CreatePattern(slot, pat);
        return true;
    }

    bool BitmapRecord(uint16_t fn, Params& p, Sink& sink)
    {
        DibDraw d;
        int32_t colorUsage = DIB_RGB_COLORS;
        switch (fn) {
        case META_DIBBITBLT:
        case META_DIBSTRETCHBLT:
        case META_STRETCHDIB: {
            if (fn != META_STRETCHDIB) {
                // Without a bitmap the record is a pattern fill, which is
                // not played; the record's size tells the two forms apart.
                const qint64 bareBytes = 4 + 2 * ((fn == META_DIBBITBLT) ? 7 : 9);
                if (p.Left() <= bareBytes)
                    return p.Need(bareBytes);
            }
            // The values are stored in reverse: the raster operation, the colour usage (stretch
            // only), the source size (not for BitBlt), the source origin, the destination size,
            // then the destination origin.
            d.rop = p.U32();
            if (fn == META_STRETCHDIB)
                colorUsage = p.U16();
            if (fn != META_DIBBITBLT) {
                d.heightSrc = p.S16();
                d.widthSrc = p.S16();
            }
            d.ySrc = p.S16();
            d.xSrc = p.S16();
            d.height = p.S16();
            d.width = p.S16();
            d.y = p.S16();
            d.x = p.S16();
            if (fn == META_DIBBITBLT) {
                // An unscaled copy: the source size is the destination size.
                d.widthSrc = d.width;
                d.heightSrc = d.height;
            }
            break;
        }
        default:  // META_SETDIBTODEV: the bitmap's rows copied unscaled
            // The scan count and start scan are read but not used: the whole bitmap is decoded and
            // drawn with SRCCOPY.
            colorUsage = p.U16();
            p.U16();  // scan count
            p.U16();  // start scan
            d.ySrc = p.S16();
            d.xSrc = p.S16();
            d.heightSrc = d.height = p.S16();
            d.widthSrc = d.width = p.S16();
            d.y = p.S16();
            d.x = p.S16();
            d.rop = gdi::SRCCOPY;
            break;
        }
        if (p.Short() || !ReadDib(p, d.dib))
            return false;
        // A bitmap that is not decoded, or one of palette indexes, is accepted and not drawn.
        if (d.dib.data == nullptr || colorUsage != DIB_RGB_COLORS)
            return true;
        // Only these five raster operations reach the sink; the others are accepted and not drawn.
        switch (d.rop) {
        case gdi::SRCCOPY:
        case gdi::SRCAND:
        case gdi::SRCPAINT:
        case gdi::SRCINVERT:
        case gdi::DSTINVERT:
            sink.Bitmap(d);
            return true;
        default:
            return true;  // other raster operations are not played
        }
    }

public:
    // Meaningful only when SawWindowExt is true, and after Run.
    gdi::SIZE WindowExt() const { return m_windowExt; }
    bool SawWindowExt() const { return m_sawWindowExt; }
    // The header's object count, which sizes the slot tables of Player and Bounds.
    size_t Objects() const { return m_slots.size(); }

private:
    const QByteArray& m_bits;
    std::vector<bool> m_slots;
    int32_t m_records = 0;
    bool m_sawWindowExt = false;
    gdi::SIZE m_windowExt;
};

// Draws the records on a device context.
class Player final : public Sink {
public:
    // A framed player leaves out the records' own mapping: the frame maps.
    Player(HDC hdc, size_t objects, bool framed) : m_hdc(hdc), m_objects(objects, 0), m_framed(framed) {}

    // Play restores the context before the player is destroyed, so by then no object of the file
    // is selected. Both the objects still in slots and those that could not be deleted during the
    // walk are deleted here.
    ~Player() override
    {
        for (HGDIOBJ h : m_objects)
            Free(h);
        for (HGDIOBJ h : m_pending)
            gdi::DeleteObject(h);
    }

    // Set only when a checked bitmap fails to decode; the walk still goes on.
    bool Failed() const { return m_failed; }

    void Attribute(uint16_t fn, int32_t v) override
    {
        switch (fn) {
        case META_SETMAPMODE:
            // In a framed player, the map mode set by PlayMetafileInRect is kept.
            if (!m_framed)
                gdi::SetMapMode(m_hdc, v);
            break;
        case META_SETBKMODE: gdi::SetBkMode(m_hdc, v); break;
        case META_SETROP2: gdi::SetROP2(m_hdc, v); break;
        case META_SETPOLYFILLMODE: gdi::SetPolyFillMode(m_hdc, v); break;
        case META_SETTEXTALIGN: gdi::SetTextAlign(m_hdc, static_cast<uint32_t>(v)); break;
        case META_SETBKCOLOR: gdi::SetBkColor(m_hdc, v); break;
        case META_SETTEXTCOLOR: gdi::SetTextColor(m_hdc, v); break;
        default: break;
        }
    }

    void Call(uint16_t fn, const std::array<int32_t, 8>& v) override
    {
        // Window and viewport records are dropped so the frame mapping from PlayMetafileInRect
        // stays. Shapes and clipping still play.
        if (m_framed && IsMapping(fn))
            return;
        switch (fn) {
        case META_SETWINDOWORG: gdi::SetWindowOrgEx(m_hdc, v[0], v[1]); break;
        case META_SETWINDOWEXT: gdi::SetWindowExtEx(m_hdc, v[0], v[1]); break;
        case META_SETVIEWPORTORG: gdi::SetViewportOrgEx(m_hdc, v[0], v[1]); break;
        case META_SETVIEWPORTEXT: gdi::SetViewportExtEx(m_hdc, v[0], v[1]); break;
        case META_OFFSETWINDOWORG: gdi::OffsetWindowOrgEx(m_hdc, v[0], v[1]); break;
        case META_OFFSETVIEWPORTORG: gdi::OffsetViewportOrgEx(m_hdc, v[0], v[1]); break;
        case META_SCALEWINDOWEXT: gdi::ScaleWindowExtEx(m_hdc, v[0], v[1], v[2], v[3]); break;
        case META_SCALEVIEWPORTEXT: gdi::ScaleViewportExtEx(m_hdc, v[0], v[1], v[2], v[3]); break;
        case META_MOVETO: gdi::MoveToEx(m_hdc, v[0], v[1]); break;
        case META_LINETO: gdi::LineTo(m_hdc, v[0], v[1]); break;
        case META_RECTANGLE: gdi::Rectangle(m_hdc, v[0], v[1], v[2], v[3]); break;
        case META_ELLIPSE: gdi::Ellipse(m_hdc, v[0], v[1], v[2], v[3]); break;
        case META_ROUNDRECT: gdi::RoundRect(m_hdc, v[0], v[1], v[2], v[3], v[4], v[5]); break;
        case META_ARC: gdi::Arc(m_hdc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
        case META_PIE: gdi::Pie(m_hdc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
        case META_CHORD: gdi::Chord(m_hdc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]); break;
        case META_INTERSECTCLIPRECT: gdi::IntersectClipRect(m_hdc, v[0], v[1], v[2], v[3]); break;
        default: break;
        }
    }

    // m_depth counts only the saves that succeeded, so restores stay within the file's own levels.
    void Save() override
    {
        if (gdi::SaveDC(m_hdc) > 0)
            ++m_depth;
    }

    // Levels count from the metafile's own first save; a restore never
    // reaches a state saved before the metafile began.
    void Restore(int32_t n) override
    {
        // Relative restore: -1 restores the latest save. A value past the depth is ignored; for
        // example, at depth 2, -3 does nothing.
        if (n < 0 && -n <= m_depth) {
            if (gdi::RestoreDC(m_hdc, n))
                m_depth += n;
        } else if (n > 0 && n <= m_depth) {
            // The file's level n becomes a relative level. At depth 3, level 2 gives
            // RestoreDC(-2), which leaves depth 1.
            if (gdi::RestoreDC(m_hdc, n - m_depth - 1))
                m_depth = n - 1;
        }
    }

    void CreatePen(int32_t slot, int32_t style, int32_t width, int32_t color) override
    {
        // Only the low four bits are used, and values above PS_INSIDEFRAME draw solid; for
        // example, 0x0107 becomes 7 and then solid.
        style &= 0x0F;
        if (style > gdi::PS_INSIDEFRAME)
            style = gdi::PS_SOLID;
        Put(slot, gdi::CreatePen(style, width, color));
    }

    void CreateBrush(int32_t slot, int32_t style, int32_t color, int32_t hatch) override
    {
        // A null style uses the stock brush, which DeleteObject leaves alone. A hatch from 0 to 5
        // gives a hatch brush. Any other style, or a hatch out of range, gives a solid brush.
        if (style == BS_NULL)
            Put(slot, gdi::GetStockObject(gdi::NULL_BRUSH));
        else if (style == BS_HATCHED && hatch >= gdi::HS_HORIZONTAL && hatch <= gdi::HS_DIAGCROSS)
            Put(slot, gdi::CreateHatchBrush(hatch, color));
        else
            Put(slot, gdi::CreateSolidBrush(color));
    }

    void CreateFont(int32_t slot, const gdi::LOGFONT& lf) override { Put(slot, gdi::CreateFontIndirect(lf)); }

    // A pattern this player cannot colour fills in grey, the nearest to
    // what a pattern looks like from afar.
    void CreatePattern(int32_t slot, const Pattern& pat) override
    {
        gdi::HBITMAP bm = 0;
        // Only one-bit device rows are turned into a picture; other depths fill grey.
        if (pat.rows && pat.bits == 1) {
            QImage img(pat.width, pat.height, QImage::Format_RGB32);
            for (int32_t y = 0; y < pat.height; ++y) {
                const auto* row = reinterpret_cast<const uint8_t*>(pat.rows + int64_t{y} * pat.rowBytes);
                for (int32_t x = 0; x < pat.width; ++x)
                    img.setPixel(x, y, (row[x / 8] >> (7 - x % 8)) & 1u ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            }
            bm = MonoBitmap(img);
        } else if (pat.dib.data) {
            const QImage img = DecodeDib(pat.dib.data, pat.dib.size, pat.dib.pixelOffset);
            if (!img.isNull())
                bm = pat.mono && pat.dib.bits == 1 ? MonoBitmap(img) : gdi::CreateBitmapFromImage(img);
        }
        // The brush tiles its own copy of the bitmap, so the bitmap is deleted right after.
        Put(slot, bm ? gdi::CreatePatternBrush(bm) : gdi::GetStockObject(gdi::GRAY_BRUSH));
        if (bm)
            gdi::DeleteObject(bm);
    }
    // A slot of 0 is never selected or deleted.
    void CreateOther(int32_t slot) override { Put(slot, 0); }

    void Select(int32_t slot) override
    {
        if (m_objects[slot] != 0)
            gdi::SelectObject(m_hdc, m_objects[slot]);
    }

    // The slot is cleared so the destructor does not free the object a second time.
    void Delete(int32_t slot) override
    {
        Free(m_objects[slot]);
        m_objects[slot] = 0;
    }

    void Poly(uint16_t fn, const std::vector<gdi::POINT>& pts, const std::vector<int32_t>& counts) override
    {
        const auto n = static_cast<int32_t>(pts.size());
        if (fn == META_POLYLINE) {
            gdi::Polyline(m_hdc, pts.data(), n);
        } else if (fn == META_POLYGON) {
            gdi::Polygon(m_hdc, pts.data(), n);
        } else {
            // counts sizes each polygon; their sum equals pts.size(), as the walker checked.
            gdi::PolyPolygon(m_hdc, pts.data(), counts.data(), static_cast<int32_t>(counts.size()));
        }
    }

    void Text(int32_t x, int32_t y, uint32_t options, const gdi::RECT* rect, const QByteArray& text,
              const std::vector<int32_t>& dx, bool ext) override
    {
        const QString s = DecodeWindows1252(text);
        // Advances go on only when the record held them.
        if (ext)
            gdi::ExtTextOut(m_hdc, x, y, options, rect, s, dx.empty() ? nullptr : dx.data());
        else
            gdi::TextOut(m_hdc, x, y, s);
    }

    void Bitmap(const DibDraw& d) override
    {
        const QImage image = DecodeDib(d.dib.data, d.dib.size, d.dib.pixelOffset);
        if (image.isNull()) {
            m_failed = true;
            return;
        }
        // Rows of a bottom-up bitmap are counted from its last row.
        const int32_t ySrc = d.dib.topDown ? d.ySrc : d.dib.height - d.ySrc - d.heightSrc;
        gdi::StretchImage(m_hdc, d.x, d.y, d.width, d.height, image, d.xSrc, ySrc, d.widthSrc, d.heightSrc, d.rop);
    }

private:
    // The walker hands out only empty slots, and those hold 0 here, so nothing is overwritten.
    void Put(int32_t slot, HGDIOBJ h) { m_objects[slot] = h; }

    // A one-bit bitmap of an image: its light pixels white, the others black.
    static gdi::HBITMAP MonoBitmap(const QImage& img)
    {
        // Rows are padded to 16 bits, as CreateBitmap takes them: a width of 10 needs 2 bytes and
        // a width of 17 needs 4.
        const int32_t rowBytes = (img.width() + 15) / 16 * 2;
        QByteArray bits(int64_t{rowBytes} * img.height(), '\0');
        for (int32_t y = 0; y < img.height(); ++y)
            for (int32_t x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                // Light means the three channels sum to at least 383 out of 765; (200, 200, 0)
                // sums to 400 and turns white.
                if (qRed(c) + qGreen(c) + qBlue(c) >= 383)
                    bits[y * rowBytes + x / 8] = static_cast<char>(bits[y * rowBytes + x / 8] | (0x80 >> (x % 8)));
            }
        return gdi::CreateBitmap(img.width(), img.height(), 1, 1, bits.constData());
    }

    // An object still selected cannot be deleted yet: it is deleted when
    // the context's own objects are back.
    void Free(HGDIOBJ h)
    {
        // DeleteObject refuses an object still selected; such handles wait in m_pending until the
        // destructor.
        if (h != 0 && !gdi::DeleteObject(h))
            m_pending.push_back(h);
    }

    static bool IsMapping(uint16_t fn)
    {
        switch (fn) {
        case META_SETWINDOWORG:
        case META_SETWINDOWEXT:
        case META_SETVIEWPORTORG:
        case META_SETVIEWPORTEXT:
        case META_OFFSETWINDOWORG:
        case META_OFFSETVIEWPORTORG:
        case META_SCALEWINDOWEXT:
        case META_SCALEVIEWPORTEXT:
            return true;
        default:
            return false;
        }
    }

    HDC m_hdc;
    // Object handles by slot, 0 when the slot is empty or holds a palette or region.
    std::vector<HGDIOBJ> m_objects;
    std::vector<HGDIOBJ> m_pending;
    int32_t m_depth = 0;
    bool m_failed = false;
    bool m_framed = false;
};

// The bounds, in the records' own units, of what the records draw: shapes,
// lines, bitmaps, and text by an estimate of its box from the selected
// font's height and the text alignment.
class Bounds final : public Sink {
public:
    // Heights by slot; the records' units are kept, and no mapping is applied.
    explicit Bounds(size_t objects) : m_fontHeights(objects, 0) {}

    bool Empty() const { return !m_any; }
    gdi::RECT Rect() const { return m_rect; }

    void Attribute(uint16_t fn, int32_t v) override
    {
        // Of the attributes, only the text alignment changes the estimate.
        if (fn == META_SETTEXTALIGN)
            m_state.align = static_cast<uint32_t>(v);
    }

    void Call(uint16_t fn, const std::array<int32_t, 8>& v) override
    {
        switch (fn) {
        case META_MOVETO:
            // A move alone adds no point; the following LineTo adds both ends.
            m_cur = {v[0], v[1]};
            break;
        case META_LINETO:
            Add(m_cur.x, m_cur.y);
            Add(v[0], v[1]);
            m_cur = {v[0], v[1]};
            break;
        case META_RECTANGLE:
        case META_ELLIPSE:
        case META_ROUNDRECT:
        case META_ARC:
        case META_PIE:
        case META_CHORD:
            // These shapes add the two corners of their box; arc end points inside the box add
            // nothing.
            Add(v[0], v[1]);
            Add(v[2], v[3]);
            break;
        default:
            break;
        }
    }

    void Save() override { m_saved.push_back(m_state); }
    void Restore(int32_t n) override
    {
        const auto depth = static_cast<int32_t>(m_saved.size());
        // Same arithmetic as a context: at depth 3, -1 restores saved[2] and level 1 restores
        // saved[0]. Levels out of range are ignored.
        const int32_t target = n < 0 ? depth + n : n - 1;
        if (target < 0 || target >= depth)
            return;
        m_state = m_saved[static_cast<size_t>(target)];
        m_saved.resize(static_cast<size_t>(target));
    }

    void CreateFont(int32_t slot, const gdi::LOGFONT& lf) override
    {
        // A negative height is the em, about five sixths of the cell.
        const int32_t h = lf.lfHeight < 0 ? -lf.lfHeight * 6 / 5 : lf.lfHeight;
        m_fontHeights[static_cast<size_t>(slot)] = h;
    }
    // Non-font objects hold -1, so selecting them leaves the current font height as it is.
    void CreatePen(int32_t slot, int32_t, int32_t, int32_t) override { m_fontHeights[static_cast<size_t>(slot)] = -1; }
    void CreateBrush(int32_t slot, int32_t, int32_t, int32_t) override { m_fontHeights[static_cast<size_t>(slot)] = -1; }
    void CreatePattern(int32_t slot, const Pattern&) override { m_fontHeights[static_cast<size_t>(slot)] = -1; }
    void CreateOther(int32_t slot) override { m_fontHeights[static_cast<size_t>(slot)] = -1; }
    void Select(int32_t slot) override
    {
        const int32_t h = m_fontHeights[static_cast<size_t>(slot)];
        if (h >= 0)
            m_state.fontHeight = h;
    }

    void Poly(uint16_t, const std::vector<gdi::POINT>& pts, const std::vector<int32_t>&) override
    {
        for (const gdi::POINT& pt : pts)
            Add(pt.x, pt.y);
    }

    void Text(int32_t x, int32_t y, uint32_t, const gdi::RECT*, const QByteArray& text, const std::vector<int32_t>& dx,
              bool) override
    {
        if (text.isEmpty())
            return;
        // A font of height 0 is the default font, a cell of about 16.
        const int64_t cell = m_state.fontHeight != 0 ? m_state.fontHeight : 16;
        int64_t width = 0;
        if (!dx.empty()) {
            for (int32_t d : dx)
                width += d;
        } else {
            // Without advances, each character is estimated at 3/5 of the cell: for a cell of 20,
            // 12 per character, and 60 for five characters.
            width = cell * 3 / 5 * text.size();
        }
        // The masks pick the horizontal bits (TA_RIGHT or TA_CENTER) and the vertical bits
        // (TA_BOTTOM or TA_BASELINE) out of the alignment.
        const uint32_t h = m_state.align & gdi::TA_CENTER, v = m_state.align & gdi::TA_BASELINE;
        const int64_t left = h == gdi::TA_CENTER ? x - width / 2 : h == gdi::TA_RIGHT ? x - width : x;
        // The baseline is estimated at 4/5 of the cell: for a cell of 20 and y = 100, the top is
        // 84.
        const int64_t top = v == gdi::TA_BASELINE ? y - cell * 4 / 5 : v == gdi::TA_BOTTOM ? y - cell : y;
        Add(left, top);
        Add(left + width, top + cell);
    }

    void Bitmap(const DibDraw& d) override
    {
        Add(d.x, d.y);
        // A negative width or height puts the second corner before the first; Add's min and max
        // keep the box right.
        Add(int64_t{d.x} + d.width, int64_t{d.y} + d.height);
    }

private:
    void Add(int64_t x, int64_t y)
    {
        // Points are clamped to -65536 .. 65534, so sums made in int64 still fit the int32
        // rectangle.
        const auto cx = static_cast<int32_t>(std::clamp<int64_t>(x, INT16_MIN * 2, INT16_MAX * 2));
        const auto cy = static_cast<int32_t>(std::clamp<int64_t>(y, INT16_MIN * 2, INT16_MAX * 2));
        if (!m_any) {
            // The first point starts the box; the box holds the points themselves, and FromBits
            // widens a zero size.
            m_rect = {cx, cy, cx, cy};
            m_any = true;
            return;
        }
        m_rect.left = std::min(m_rect.left, cx);
        m_rect.top = std::min(m_rect.top, cy);
        m_rect.right = std::max(m_rect.right, cx);
        m_rect.bottom = std::max(m_rect.bottom, cy);
    }

    struct State {
        int32_t fontHeight = 0;
        uint32_t align = 0;
    };
    std::vector<int32_t> m_fontHeights;  // by slot; -1 for other objects
    State m_state;
    std::vector<State> m_saved;
    gdi::POINT m_cur;
    gdi::RECT m_rect;
    bool m_any = false;
};

} // namespace

bool ReadPlaceableHeader(const QByteArray& file, PlaceableHeader* header)
{
    // Only the 32-bit key at the start is tested; header may be nullptr to test alone.
    if (file.size() < 4 || qFromLittleEndian<quint32>(file.constData()) != kPlaceableKey)
        return false;
    if (header) {
        // The fields start after the key and one 16-bit field. A short file reads zeros; for
        // example, a 10-byte file gives left and top, and 0 for the rest.
        Params p(file.constData() + 6, std::max<qint64>(0, std::min<qint64>(file.size(), kPlaceableHeaderBytes) - 6));
        *header = PlaceableHeader{};
        header->left = p.S16();
        header->top = p.S16();
        header->right = p.S16();
        header->bottom = p.S16();
        header->inch = p.U16();
    }
    return true;
}

bool IsMetafileHead(const QByteArray& head)
{
    // Either a placeable key or a plain metafile header at the start of head.
    if (ReadPlaceableHeader(head))
        return true;
    return head.size() >= kHeaderBytes && IsMetafileHeader(head.constData());
}

std::unique_ptr<Metafile> Metafile::FromBits(const QByteArray& bits)
{
    // The first walk only checks; any defect gives nullptr.
    Walker walker(bits);
    Sink check;
    if (!walker.Run(check))
        return nullptr;
    std::unique_ptr<Metafile> mf(new Metafile);
    mf->m_bits = bits;
    mf->m_windowExt = walker.WindowExt();
    // A file that sets no window extent gets its frame from what it draws. When it draws nothing,
    // it stays framed with no frame, and PlayMetafileInRect refuses it.
    if (!walker.SawWindowExt()) {
        // No window of its own: the metafile is framed by what it draws.
        Bounds bounds(walker.Objects());
        Walker(bits).Run(bounds);
        mf->m_framed = true;
        if (!bounds.Empty()) {
            const gdi::RECT r = bounds.Rect();
            // The frame is at least 1 unit each way: a single point at (5, 5) gives {5, 5, 6, 6}.
            mf->m_frame = {r.left, r.top, std::max(r.right, r.left + 1), std::max(r.bottom, r.top + 1)};
        }
    }
    mf->m_records = walker.Records();
    mf->m_objects = walker.Objects();
    return mf;
}

bool Metafile::Play(gdi::HDC hdc) const
{
    // All the changes the records make, to objects, colours, modes and mapping, are undone by the
    // restore below.
    const int32_t level = gdi::SaveDC(hdc);
    if (level <= 0)
        return false;
    bool ok = false;
    {
        Player player(hdc, m_objects, m_framed);
        Walker walker(m_bits);
        ok = walker.Run(player) && !player.Failed();
        // The restore comes before the player is destroyed, so its objects are no longer selected
        // when it deletes them.
        gdi::RestoreDC(hdc, level);
    }
    // False when a record fails partway; what was drawn before that stays drawn.
    return ok;
}

bool PlayMetafileInRect(gdi::HDC hdc, const Metafile& mf, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // A framed file that draws nothing has no frame to map and is refused.
    if (mf.IsFramed() && !mf.Frame())
        return false;  // nothing to draw, nothing to frame
    const int32_t level = gdi::SaveDC(hdc);
    if (level <= 0)
        return false;
    gdi::SetMapMode(hdc, gdi::MM_ANISOTROPIC);
    gdi::SetViewportOrgEx(hdc, x, y);
    gdi::SetViewportExtEx(hdc, width, height);
    // Without a frame, the window origin and extent come from the file's own records, which Play
    // then does not skip.
    if (const std::optional<gdi::RECT> frame = mf.Frame()) {
        gdi::SetWindowOrgEx(hdc, frame->left, frame->top);
        gdi::SetWindowExtEx(hdc, frame->right - frame->left, frame->bottom - frame->top);
    }
    const bool ok = mf.Play(hdc);
    gdi::RestoreDC(hdc, level);
    return ok;
}

void InstallMetafileLoader() { SetMetafileLoader(DefaultMetafileLoader()); }

MetafileLoader DefaultMetafileLoader()
{
    return [](const QString&, const QByteArray& bytes) -> std::optional<Picture> {
        PlaceableHeader ph;
        const bool placeable = ReadPlaceableHeader(bytes, &ph);
        // The placeable header is removed before the records are walked.
        std::shared_ptr<const Metafile> mf(Metafile::FromBits(placeable ? bytes.mid(kPlaceableHeaderBytes) : bytes));
        if (!mf)
            return std::nullopt;
        // The natural size in pixels at 96 dots per inch: the placeable
        // header's box in its own units per inch, else the window extent.
        int64_t w = 0;
        int64_t h = 0;
        // For example, a box from 0 to 1440 with 1440 units per inch gives 96 pixels.
        if (placeable && ph.inch != 0) {
            w = std::abs(int64_t{ph.right} - ph.left) * 96 / ph.inch;
            h = std::abs(int64_t{ph.bottom} - ph.top) * 96 / ph.inch;
        } else if (const std::optional<gdi::RECT> frame = mf->Frame()) {
            // A framed file's frame size in its own units is taken as pixels.
            w = int64_t{frame->right} - frame->left;
            h = int64_t{frame->bottom} - frame->top;
        } else {
            // The extent's magnitude is used; a negative extent only mirrors.
            w = std::abs(int64_t{mf->WindowExtent().cx});
            h = std::abs(int64_t{mf->WindowExtent().cy});
        }
        // A picture of zero width or height is refused.
        if (w <= 0 || h <= 0)
            return std::nullopt;
        // The drawing function holds the shared metafile, so it lives as long as any copy of the
        // picture.
        return Picture(
            [mf](gdi::HDC hdc, int32_t x, int32_t y, int32_t width, int32_t height) {
                return PlayMetafileInRect(hdc, *mf, x, y, width, height);
            },
            static_cast<int32_t>(w), static_cast<int32_t>(h), bytes.size());
    };
}

} // namespace platform
