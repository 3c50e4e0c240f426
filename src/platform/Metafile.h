#pragma once
// Windows metafiles: the 22-byte placeable header that drawing programs put
// in front of a metafile, and our own player of the metafile's records on
// the device contexts of Gdi.h.
//
// Metafiles come from outside files. A metafile object is made only of data
// whose every record size, point count, string length, object index and
// bitmap size has been checked against the data; what playing allocates is
// capped. Anything else refuses the data whole, so that a defective file is
// "unreadable" and never draws half a picture or reads past its end.
//
// Played: mapping records (map mode, window and viewport origin and extent,
// their offsets and scales), state records (save and restore, colours,
// background mode, text alignment, fill mode, mix mode), pens, brushes and
// fonts with the object table, lines and polylines, polygons and
// poly-polygons, rectangles, round rectangles, ellipses, arcs, pies, chords,
// text out (plain and extended), the device-independent-bitmap records with
// copy, AND, OR and invert raster operations, and clip rectangles. Other
// records are skipped.

#include "platform/Gdi.h"
#include "platform/Surface.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
inline constexpr int32_t kPlaceableHeaderBytes = 22;

// The placeable header: the picture's bounding box and its units per inch.
struct PlaceableHeader {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    uint16_t inch = 0;
};

// True when the file's first four bytes are the placeable key (the header
// is then read into *header when given); the metafile proper starts at byte
// 22 then, else at byte 0.
bool ReadPlaceableHeader(const QByteArray& file, PlaceableHeader* header = nullptr);

class Metafile {
public:
    // Larger data is refused.
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
    // Larger bitmaps inside a metafile are refused.
    static constexpr int64_t kMaxBitmapPixels = int64_t{1} << 25;

    // A metafile object of bits, the metafile header and its records;
    // nullptr when the data is refused.
    static std::unique_ptr<Metafile> FromBits(const QByteArray& bits);

    // Plays the records on hdc with the context's current mapping. The
    // context is left as it was found and every object the records made is
    // deleted. False when a bitmap of the records could not be decoded.
    bool Play(gdi::HDC hdc) const;

    // The extent of the first window-extent record; 0 x 0 when there is none.
    gdi::SIZE WindowExtent() const { return m_windowExt; }
    // A metafile without a window-extent record is framed by the bounds of
    // what its records draw (in their own units; nothing when they draw
    // nothing), and played without its own mapping records.
    bool IsFramed() const { return m_framed; }
    std::optional<gdi::RECT> Frame() const { return m_frame; }
    int32_t RecordCount() const { return m_records; }

private:
    Metafile() = default;
    QByteArray m_bits;
    gdi::SIZE m_windowExt;
    bool m_framed = false;
    std::optional<gdi::RECT> m_frame;
    int32_t m_records = 0;
    size_t m_objects = 0;
};

// The largest metafile file read: the most data the player takes, after a
// placeable header. A longer file holds more than any metafile needs.
inline constexpr qint64 kMaxMetafileFileBytes = Metafile::kMaxBytes + kPlaceableHeaderBytes;

// True when a file's first bytes (18 or more) begin a metafile: the
// placeable key, or a metafile header (its type, in memory or on disk, and
// its length).
bool IsMetafileHead(const QByteArray& head);

// Plays mf scaled into the rectangle (x, y, width, height) of hdc, in its
// device units: the context's state is saved, its map mode set to
// anisotropic with that viewport, the metafile's own window records (or its
// frame) map it onto the viewport, and the state is restored. False when
// playing failed or a framed metafile draws nothing.
bool PlayMetafileInRect(gdi::HDC hdc, const Metafile& mf, int32_t x, int32_t y, int32_t width,
                        int32_t height);

// The reader LoadPicture uses for metafile files, placeable or plain: a
// picture whose natural size is the placeable header's box (at 96 dots per
// inch), else the metafile's frame, else its window extent. LoadPicture starts with it;
// InstallMetafileLoader puts it back after a test replaced it.
MetafileLoader DefaultMetafileLoader();
void InstallMetafileLoader();

} // namespace platform
