// Device contexts and drawing objects on QPainter.
//
// Shapes are mapped to device pixels first (rounded to the nearest pixel) and
// drawn there, so that the pixel rules (right and bottom edges left out, end
// points left out) hold under any mapping. One-pixel lines on images are
// plotted point by point; thick lines, curves and fills go through QPainter
// without anti-aliasing. Block transfers onto images combine pixels directly.

#include "platform/Gdi.h"

#include "platform/App.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QtEndian>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <tuple>
#include <vector>

namespace platform::gdi {

namespace {

// ---- Colours ----

QColor ToQColor(int32_t c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int32_t FromQRgb(QRgb rgb)
{
    return static_cast<int32_t>(((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu));
}

QRgb ToQRgb(int32_t c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The nearer of black and white, as a one-bit surface keeps a colour.
QRgb ToMono(QRgb rgb)
{
    return qRed(rgb) + qGreen(rgb) + qBlue(rgb) >= 383 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

int32_t RoundHalfEven(double v)
{
    const double r = std::nearbyint(v);
    if (!(r > -2147483648.0 && r < 2147483647.0))
        return v > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<int32_t>(r);
}

// ---- Objects ----

enum class Kind { Pen, Brush, Font, Bitmap };

struct PenObj {
    int32_t style = PS_SOLID;
    int32_t width = 0;
    int32_t color = 0;
};

enum { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2, BS_PATTERN = 3 };

struct BrushObj {
    int32_t style = BS_SOLID;
    int32_t hatch = 0;
    int32_t color = 0;
    // Pattern brushes: the tile (one-bit tiles keep black and white, drawn
    // in the context's text and background colours).
    std::shared_ptr<const QImage> pattern;
    bool patternMono = false;
};

struct FontObj {
    LOGFONT lf;
    QString faceName;     // the face the context reports
    QFont font;           // em height in logical units (pixel size)
    QRawFont plain;       // its face at the em, unhinted (design advances)
    QRawFont hinted;      // the same, hinted (drawn on pixels)
    bool advancesKept = false;  // shaping keeps the face's own advances...
    const QSet<quint32>* substitutable = nullptr;  // ...of all glyphs but these
    bool realised = true;       // false: only the request is known yet
    double xScale = 1.0;  // horizontal stretch for a requested average width
    TEXTMETRIC tm;
};

struct BitmapObj {
    QImage image;         // Format_RGB32 (one-bit bitmaps keep black and white)
    bool mono = false;
    HDC selectedIn = 0;
};

struct Obj {
    Kind kind;
    bool stock = false;
    PenObj pen;
    BrushObj brush;
    std::shared_ptr<FontObj> font;
    std::shared_ptr<BitmapObj> bitmap;
};

// ---- Contexts ----

enum class DcKind { Image, Printer, Memory };

struct DcState {
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0;
    int32_t textColor = 0;
    int32_t bkColor = 0xFFFFFF;
    int32_t bkMode = OPAQUE;
    uint32_t textAlign = 0;
    int32_t polyFill = ALTERNATE;
    int32_t rop2 = R2_COPYPEN;
    int32_t mapMode = MM_TEXT;
    POINT winOrg;
    POINT vpOrg;
    SIZE winExt{1, 1};
    SIZE vpExt{1, 1};
    POINT cur;
    std::optional<QRect> clip;   // device pixels
};

struct Dc {
    DcKind kind = DcKind::Image;
    QImage* image = nullptr;     // image contexts
    QPrinter* printer = nullptr; // printer contexts (else vectorImage)
    QImage* vectorImage = nullptr;
    int32_t vectorDpi = 96;
    DcState st;
    std::vector<DcState> saved;
    std::unique_ptr<QPainter> painter;
    QPaintDevice* paintingOn = nullptr;
    bool jobStarted = false;
    bool jobFailed = false;      // the printer's output could not be opened
    // The pictures a printer job has drawn whole, by content: a picture made
    // again with the same pixels (a card heading rendered for every card) is
    // drawn as the first one, so that the document stores it once.
    std::multimap<size_t, QImage> drawnPictures;
    qsizetype drawnPictureBytes = 0;
};

constexpr int32_t kStockBase = 0x01000000;
constexpr int32_t kStockBitmap = kStockBase + 0x100;

struct Registry {
    std::map<int32_t, Obj> objects;
    std::map<int32_t, std::unique_ptr<Dc>> dcs;
    int32_t next = 0x100;
    int32_t liveCreated = 0;

    Registry() { MakeStock(); }

    void MakeStock()
    {
        auto stock = [&](int32_t which, Kind kind, int32_t style, int32_t color) {
            Obj o{kind, true, {}, {}, {}, {}};
            if (kind == Kind::Brush)
                o.brush = BrushObj{style, 0, color, {}, false};
            else
                o.pen = PenObj{style, 0, color};
            objects[kStockBase + which] = o;
        };
        stock(WHITE_BRUSH, Kind::Brush, BS_SOLID, 0xFFFFFF);
        stock(LTGRAY_BRUSH, Kind::Brush, BS_SOLID, 0xC0C0C0);
        stock(GRAY_BRUSH, Kind::Brush, BS_SOLID, 0x808080);
        stock(DKGRAY_BRUSH, Kind::Brush, BS_SOLID, 0x404040);
        stock(BLACK_BRUSH, Kind::Brush, BS_SOLID, 0);
        stock(NULL_BRUSH, Kind::Brush, BS_NULL, 0);
        stock(WHITE_PEN, Kind::Pen, PS_SOLID, 0xFFFFFF);
        stock(BLACK_PEN, Kind::Pen, PS_SOLID, 0);
        stock(NULL_PEN, Kind::Pen, PS_NULL, 0);
        Obj bm{Kind::Bitmap, true, {}, {}, {}, std::make_shared<BitmapObj>()};
        bm.bitmap->image = QImage(1, 1, QImage::Format_RGB32);
        bm.bitmap->image.fill(qRgb(0, 0, 0));
        bm.bitmap->mono = true;
        objects[kStockBitmap] = bm;
        // Fonts are realised on first use (they need the font database).
    }

    int32_t Add(Obj o)
    {
        const int32_t h = next++;
        objects.emplace(h, std::move(o));
        ++liveCreated;
        return h;
    }
};

Registry& Reg()
{
    static Registry* reg = new Registry();
    return *reg;
}

Obj* FindObj(HGDIOBJ h)
{
    auto& objs = Reg().objects;
    auto it = objs.find(h);
    return it == objs.end() ? nullptr : &it->second;
}

Dc* FindDc(HDC h)
{
    auto& dcs = Reg().dcs;
    auto it = dcs.find(h);
    return it == dcs.end() ? nullptr : it->second.get();
}

// ---- Fonts ----

// The family drawn for a request, and the face name the context reports:
// the faces game files name are drawn in their metric-compatible twins
// under their own names; another face is drawn as it is when installed;
// a missing one is substituted by the request's family and pitch, as a font
// mapper does (a symbol font only when a symbol character set is asked for,
// which is left to the system).
struct ResolvedFace {
    QString family;
    QString name;
};

// The metric-compatible twin of a face, or nullopt.
std::optional<std::pair<QLatin1StringView, QLatin1StringView>> TwinOf(const QString& face)
{
    static const std::pair<QLatin1StringView, QLatin1StringView> twins[] = {
        {QLatin1StringView("Arial"), QLatin1StringView("Liberation Sans")},
        {QLatin1StringView("Times New Roman"), QLatin1StringView("Liberation Serif")},
        {QLatin1StringView("Courier New"), QLatin1StringView("Liberation Mono")},
    };
    for (const auto& twin : twins)
        if (face.compare(twin.first, Qt::CaseInsensitive) == 0)
            return twin;
    return std::nullopt;
}

ResolvedFace ResolveFace(const LOGFONT& lf)
{
    const QString face = lf.lfFaceName.trimmed();
    if (const auto twin = TwinOf(face))
        return {twin->second, twin->first};
    if (!face.isEmpty() && (QFontDatabase::hasFamily(face) || lf.lfCharSet == SYMBOL_CHARSET))
        return {face, face};
    const int family = lf.lfPitchAndFamily & 0xF0;
    QLatin1StringView sub("Liberation Sans");  // swiss, decorative, script, any
    if (family == FF_MODERN || (lf.lfPitchAndFamily & 0x03) == FIXED_PITCH)
        sub = QLatin1StringView("Liberation Mono");
    else if (family == FF_ROMAN)
        sub = QLatin1StringView("Liberation Serif");
    return {sub, sub};
}

// A face (family, weight and slant) opened once at a large size, unhinted
// and hinted. Fonts of the face at other sizes are scaled copies of these:
// the font system makes a copy without looking the face up again, with the
// same rendering settings and the same metrics a fresh lookup gives.
struct OpenedFace {
    QRawFont plain;
    QRawFont hinted;
    double cellPerEm = 0;  // (ascent + descent) / em
    // Shaping keeps the face's own advances of glyphs it cannot substitute.
    bool advancesKept = false;
    QSet<quint32> substitutable;
    // The scaled copies by em, shared by every font of that size, so that
    // what a copy learns of its glyphs (advances, drawn glyphs) is learnt
    // once.
    std::map<int, QRawFont> plainAt;
    std::map<int, QRawFont> hintedAt;
};

// The feature tags an OpenType layout table (GSUB or GPOS) lists; empty
// when the face has no such table.
QList<QByteArray> LayoutFeatures(const QRawFont& face, const char* table)
{
    const QByteArray t = face.fontTable(table);
    QList<QByteArray> tags;
    if (t.size() < 10)
        return tags;
    const auto* d = reinterpret_cast<const uchar*>(t.constData());
    const qsizetype list = qFromBigEndian<quint16>(d + 6);
    if (list + 2 > t.size())
        return tags;
    const qsizetype count = qFromBigEndian<quint16>(d + list);
    for (qsizetype i = 0; i < count && list + 2 + 6 * (i + 1) <= t.size(); ++i)
        tags.append(t.mid(list + 2 + 6 * i, 4));
    return tags;
}

// The glyphs that the face's glyph substitutions (its GSUB table) can
// replace, whichever feature and language use them: the glyphs some lookup
// covers. A substitution replaces a glyph its own lookup covers (a ligature
// one its first glyph); a contextual lookup substitutes through other
// lookups of the same list. Empty when the face has no such table; nullopt
// when the table cannot be read through.
std::optional<QSet<quint32>> SubstitutableGlyphs(const QRawFont& face)
{
    const QByteArray t = face.fontTable("GSUB");
    QSet<quint32> glyphs;
    if (t.isEmpty())
        return glyphs;
    const auto* d = reinterpret_cast<const uchar*>(t.constData());
    const qint64 size = t.size();
    const auto u16 = [&](qint64 at) -> std::optional<qint64> {
        if (at < 0 || at + 2 > size)
            return std::nullopt;
        return qFromBigEndian<quint16>(d + at);
    };
    const auto u32 = [&](qint64 at) -> std::optional<qint64> {
        if (at < 0 || at + 4 > size)
            return std::nullopt;
        return qFromBigEndian<quint32>(d + at);
    };
    // Adds a coverage table's glyphs; false when it cannot be read (or
    // spans more glyphs than any face has, many times over).
    qint64 spanned = 0;
    const auto cover = [&](qint64 at) {
        const auto format = u16(at), count = u16(at + 2);
        if (!format || !count)
            return false;
        for (qint64 i = 0; i < *count; ++i) {
            if (*format == 1) {
                const auto g = u16(at + 4 + 2 * i);
                if (!g)
                    return false;
                glyphs.insert(static_cast<quint32>(*g));
            } else if (*format == 2) {
                const auto first = u16(at + 4 + 6 * i), last = u16(at + 6 + 6 * i);
                spanned += first && last ? *last - *first + 1 : 0;
                if (!first || !last || spanned > (qint64{1} << 20))
                    return false;
                for (qint64 g = *first; g <= *last; ++g)
                    glyphs.insert(static_cast<quint32>(g));
            } else {
                return false;
            }
        }
        return true;
    };
    // The offset of a subtable's coverage of the glyph it substitutes first.
    const auto coverageOf = [&](int type, qint64 sub) -> std::optional<qint64> {
        const auto format = u16(sub);
        if (!format)
            return std::nullopt;
        std::optional<qint64> offset;
        if (type <= 4 || type == 8 || *format != 3)
            offset = u16(sub + 2);
        else if (type == 5)
            offset = u16(sub + 6);
        else if (const auto backtrack = u16(sub + 2); type == 6 && backtrack)
            offset = u16(sub + 6 + 2 * *backtrack);
        if (!offset)
            return std::nullopt;
        return sub + *offset;
    };
    const auto lookups = u16(8);
    if (lookups == 0)  // no lookup list: nothing to substitute
        return glyphs;
    const auto count = lookups ? u16(*lookups) : std::nullopt;
    if (!count)
        return std::nullopt;
    for (qint64 i = 0; i < *count; ++i) {
        const auto lookupAt = u16(*lookups + 2 + 2 * i);
        if (!lookupAt)
            return std::nullopt;
        const qint64 lookup = *lookups + *lookupAt;
        const auto type = u16(lookup), subtables = u16(lookup + 4);
        if (!type || !subtables || *type < 1 || *type > 8)
            return std::nullopt;
        for (qint64 k = 0; k < *subtables; ++k) {
            const auto subAt = u16(lookup + 6 + 2 * k);
            if (!subAt)
                return std::nullopt;
            qint64 sub = lookup + *subAt;
            int kind = static_cast<int>(*type);
            if (kind == 7) {  // an extension: the real type and a 32-bit offset
                const auto real = u16(sub + 2), to = u32(sub + 4);
                if (!real || !to || *real < 1 || *real > 8 || *real == 7)
                    return std::nullopt;
                kind = static_cast<int>(*real);
                sub += *to;
            }
            const auto coverage = coverageOf(kind, sub);
            if (!coverage || !cover(*coverage))
                return std::nullopt;
        }
    }
    return glyphs;
}

// Whether shaping text in this face (kerning off) places each glyph at the
// face's own advance: it moves none but by kerning. (Which glyphs it may
// substitute is SubstitutableGlyphs.)
bool PositioningKeepsAdvances(const QRawFont& face)
{
    const QList<QByteArray> positioning = LayoutFeatures(face, "GPOS");
    return std::all_of(positioning.begin(), positioning.end(), [](const QByteArray& tag) { return tag == "kern"; });
}

constexpr int kFaceRefSize = 2048;

using FaceKey = std::tuple<QString, int, bool>;
std::map<FaceKey, OpenedFace>& OpenedFaces()
{
    // Never destroyed: a face may not be closed once the font system is gone.
    static auto* faces = new std::map<FaceKey, OpenedFace>();
    return *faces;
}

// The opened face of a font set up as RealiseFont sets it up.
OpenedFace& FaceOf(const QFont& font)
{
    const FaceKey key{font.family(), font.weight(), font.italic()};
    std::map<FaceKey, OpenedFace>& faces = OpenedFaces();
    if (auto it = faces.find(key); it != faces.end())
        return it->second;
    QFont ref = font;
    ref.setPixelSize(kFaceRefSize);
    OpenedFace face;
    face.plain = QRawFont::fromFont(ref);
    ref.setHintingPreference(QFont::PreferFullHinting);
    face.hinted = QRawFont::fromFont(ref);
    // The ratio of the cell to the em, read at a large size so that the
    // rounding of the metrics does not matter.
    face.cellPerEm = face.plain.isValid()
                         ? (face.plain.ascent() + face.plain.descent()) / kFaceRefSize
                         : (QFontMetricsF(ref).ascent() + QFontMetricsF(ref).descent()) / kFaceRefSize;
    if (face.plain.isValid() && PositioningKeepsAdvances(face.plain)) {
        if (std::optional<QSet<quint32>> substitutable = SubstitutableGlyphs(face.plain)) {
            face.advancesKept = true;
            face.substitutable = std::move(*substitutable);
        }
    }
    return faces.emplace(key, std::move(face)).first->second;
}

// A face at an em height, from the copies of that size kept.
const QRawFont& Scaled(const QRawFont& face, std::map<int, QRawFont>& kept, int em)
{
    auto it = kept.find(em);
    if (it == kept.end()) {
        constexpr size_t kMostSizesKept = 256;
        if (kept.size() >= kMostSizesKept)
            kept.clear();
        QRawFont sized = face;
        sized.setPixelSize(em);
        it = kept.emplace(em, std::move(sized)).first;
    }
    return it->second;
}

// The metrics of a font at an em height.
struct EmMetrics {
    double ascent = 0, descent = 0, leading = 0, averageWidth = 0, maxWidth = 0, xWidth = 0;
};

EmMetrics MetricsAt(OpenedFace& face, QFont font, int em)
{
    EmMetrics m;
    if (face.plain.isValid()) {
        const QRawFont& raw = Scaled(face.plain, face.plainAt, em);
        m = {raw.ascent(), raw.descent(), raw.leading(), raw.averageCharWidth(), raw.maxCharWidth(), 0};
        if (m.averageWidth <= 0) {
            const QList<quint32> x = raw.glyphIndexesForString(QStringLiteral("x"));
            if (!x.isEmpty())
                m.xWidth = raw.advancesForGlyphIndexes(x, QRawFont::UseDesignMetrics).value(0).x();
        }
        return m;
    }
    // No face to scale (no font installed at all): what the font system
    // substitutes.
    font.setPixelSize(em);
    const QFontMetricsF fm(font);
    return {fm.ascent(), fm.descent(), fm.leading(), fm.averageCharWidth(), fm.maxWidth(),
            fm.horizontalAdvance(QLatin1Char('x'))};
}

std::shared_ptr<FontObj> RealiseFont(const LOGFONT& lf)
{
    auto f = std::make_shared<FontObj>();
    f->lf = lf;
    const ResolvedFace resolved = ResolveFace(lf);
    f->faceName = resolved.name;
    QFont font(resolved.family);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight == 0 ? 400 : lf.lfWeight, 100, 900)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    OpenedFace& face = FaceOf(font);

    // The cell as the metrics give it at an em height: ascent and descent
    // each rounded to whole pixels.
    auto cellAt = [&](int em) {
        const EmMetrics m = MetricsAt(face, font, em);
        return RoundHalfEven(m.ascent) + RoundHalfEven(m.descent);
    };
    int em;
    if (lf.lfHeight > 0) {
        // The em nearest the requested cell, corrected by a pixel when the
        // rounded metrics of a neighbour come closer (a smaller cell wins a
        // tie).
        const int guess = std::max(1, RoundHalfEven(lf.lfHeight / face.cellPerEm));
        em = guess;
        int bestCell = cellAt(guess);
        for (int candidate : {guess - 1, guess + 1}) {
            if (candidate < 1)
                continue;
            const int cell = cellAt(candidate);
            const int miss = std::abs(cell - lf.lfHeight), bestMiss = std::abs(bestCell - lf.lfHeight);
            if (miss < bestMiss || (miss == bestMiss && cell < bestCell)) {
                em = candidate;
                bestCell = cell;
            }
        }
    } else if (lf.lfHeight < 0)
        em = std::max(1, -lf.lfHeight);
    else
        em = 13;  // the default size: a cell of about 15 pixels
    font.setPixelSize(em);
    const EmMetrics fm = MetricsAt(face, font, em);

    TEXTMETRIC& tm = f->tm;
    tm.tmAscent = RoundHalfEven(fm.ascent);
    tm.tmDescent = RoundHalfEven(fm.descent);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - em);
    tm.tmExternalLeading = std::max(0, RoundHalfEven(fm.leading));
    const double naturalAvg = fm.averageWidth > 0 ? fm.averageWidth : fm.xWidth;
    if (lf.lfWidth != 0 && naturalAvg > 0)
        f->xScale = std::abs(lf.lfWidth) / naturalAvg;
    tm.tmAveCharWidth = RoundHalfEven(naturalAvg * f->xScale);
    tm.tmMaxCharWidth = RoundHalfEven(fm.maxWidth * f->xScale);
    tm.tmWeight = font.weight();
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    f->font = font;
    if (face.plain.isValid() && face.hinted.isValid()) {
        f->plain = Scaled(face.plain, face.plainAt, em);
        f->hinted = Scaled(face.hinted, face.hintedAt, em);
        f->advancesKept = face.advancesKept;
        f->substitutable = &face.substitutable;
    }
    return f;
}

// Realised fonts by request: a drawing asks for the same few fonts again and
// again, and realising one measures the face at several sizes. Forgotten
// when the set of fonts changes.
using FontKey = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t, uint8_t,
                           uint8_t, uint8_t, uint8_t, uint8_t, QString>;
std::map<FontKey, std::shared_ptr<FontObj>>& RealisedFonts()
{
    static auto* fonts = new std::map<FontKey, std::shared_ptr<FontObj>>();
    return *fonts;
}

std::shared_ptr<FontObj> SharedFont(const LOGFONT& lf)
{
    using Key = FontKey;
    std::map<Key, std::shared_ptr<FontObj>>& cache = RealisedFonts();
    static bool watching = false;
    if (!watching) {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [] {
                RealisedFonts().clear();
                OpenedFaces().clear();
            });
            watching = true;
        }
    }
    const Key key{lf.lfHeight,       lf.lfWidth,         lf.lfEscapement,    lf.lfOrientation, lf.lfWeight,
                  lf.lfItalic,       lf.lfUnderline,     lf.lfStrikeOut,     lf.lfCharSet,     lf.lfOutPrecision,
                  lf.lfClipPrecision, lf.lfQuality,      lf.lfPitchAndFamily, lf.lfFaceName};
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    constexpr size_t kMostKept = 512;
    if (cache.size() >= kMostKept)
        cache.clear();
    std::shared_ptr<FontObj> f = RealiseFont(lf);
    if (watching)
        cache.emplace(key, f);
    return f;
}

// A font as asked for: it is realised when it is first measured or drawn
// with, so that making a context or a font costs no lookup of the face.
std::shared_ptr<FontObj> AskedFont(const LOGFONT& lf)
{
    auto f = std::make_shared<FontObj>();
    f->lf = lf;
    f->realised = false;
    return f;
}

HFONT StockFont(int32_t which)
{
    const int32_t h = kStockBase + which;
    if (!FindObj(h)) {
        LOGFONT lf;
        lf.lfHeight = 16;
        lf.lfWeight = which == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
        lf.lfFaceName = QStringLiteral("Arial");
        Obj o{Kind::Font, true, {}, {}, AskedFont(lf), {}};
        Reg().objects[h] = o;
    }
    return h;
}

FontObj& FontOf(Dc& dc)
{
    Obj* o = FindObj(dc.st.font);
    if (!o || o->kind != Kind::Font) {
        dc.st.font = StockFont(SYSTEM_FONT);
        o = FindObj(dc.st.font);
    }
    if (!o->font->realised)
        o->font = SharedFont(o->font->lf);
    return *o->font;
}

bool IsRaster(const Dc& dc) { return dc.kind != DcKind::Printer; }

// The glyphs of text in the face, one for each character, when the face has
// them all; empty otherwise.
QList<quint32> CompleteGlyphs(const QRawFont& face, const QString& text)
{
    if (!face.isValid())
        return {};
    QList<quint32> glyphs = face.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || std::any_of(glyphs.begin(), glyphs.end(), [](quint32 g) { return g == 0; }))
        return {};
    return glyphs;
}

// Whether each character is drawn by a glyph of its own at its advance:
// no combining marks, format or control characters, which shaping joins,
// hides or treats apart.
bool PlainCharacters(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing: case QChar::Mark_SpacingCombining: case QChar::Mark_Enclosing:
        case QChar::Other_Control: case QChar::Other_Format: case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse: case QChar::Other_NotAssigned:
            return false;
        default:
            return true;
        }
    });
}

// The face's glyphs for text when shaping would put each at its own
// advance: the face moves no glyph but by kerning, has every character,
// can substitute none of these glyphs, and the text has only plain
// characters. Empty otherwise.
QList<quint32> UnshapedGlyphs(const FontObj& f, const QString& text)
{
    if (!f.advancesKept || !PlainCharacters(text))
        return {};
    const QList<quint32> glyphs = CompleteGlyphs(f.plain, text);
    if (f.substitutable
        && std::any_of(glyphs.begin(), glyphs.end(), [&](quint32 g) { return f.substitutable->contains(g); }))
        return {};
    return glyphs;
}

// Text is measured and placed by the font's design advances on any
// context, so that what is measured is what is drawn at every size. Where
// shaping cannot change them, the advances are summed from the face
// directly, which spares the font system a lookup for every size measured.
double TextAdvance(const FontObj& f, const QString& text)
{
    if (text.isEmpty())
        return 0.0;
    if (const QList<quint32> glyphs = UnshapedGlyphs(f, text); !glyphs.isEmpty()) {
        double width = 0;
        for (const QPointF& a : f.plain.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics))
            width += a.x();
        return width * f.xScale;
    }
    return QFontMetricsF(f.font).horizontalAdvance(text) * f.xScale;
}

// Whether a transformation turns by whole quarter turns (with any scale):
// lines along the axes stay along them. A turn worked out in floating point
// (a half turn clockwise, say) leaves the other pair a hair from zero; the
// painter takes it as zero, and so does this.
bool TurnedByQuarters(const QTransform& t)
{
    return t.type() <= QTransform::TxRotate
           && ((qFuzzyIsNull(t.m12()) && qFuzzyIsNull(t.m21())) || (qFuzzyIsNull(t.m11()) && qFuzzyIsNull(t.m22())));
}

// The largest em, in device pixels, of turned text drawn from the face's
// glyphs directly. Larger glyphs are drawn by the painter as outlines,
// which it fills a little differently for a run of glyphs than for laid-out
// text; smaller ones come from its glyph cache alike either way.
constexpr double kMostDirectTurnedEm = 64;

// Draws glyphs of the face at the positions, the baseline's start at the
// painter's origin.
void DrawRun(QPainter* p, const FontObj& f, const QRawFont& face, const QList<quint32>& glyphs,
             const QList<QPointF>& positions)
{
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    run.setUnderline(f.font.underline());
    run.setStrikeOut(f.font.strikeOut());
    p->drawGlyphRun(QPointF(0, 0), run);
}

// Draws text with its baseline's start at the painter's origin. On pixels,
// unturned, the glyphs are the hinted ones, which keep small letters legible, each
// put where the design advances place it (the painter snaps it to the
// nearest pixel). Turned by quarter turns, they are the face's own at its
// design advances, just where the font system would lay them out, without
// asking it to look the font up for each size. Other text, and text
// with characters the font lacks, is drawn as designed, with the fallback
// fonts.
// Where the hinted glyphs of an unturned line on pixels stand, the
// baseline's start at (0, 0): spaced by their hinted (whole-pixel) advances,
// which keep a word gap wider than the gaps between the letters of a word,
// scaled to span the design width that was measured.
QList<QPointF> GridPositions(const FontObj& f, const QList<quint32>& glyphs)
{
    const QList<QPointF> design = f.plain.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    const QList<QPointF> grid = f.hinted.advancesForGlyphIndexes(glyphs);
    double designWidth = 0, gridWidth = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        designWidth += design[i].x();
        gridWidth += grid[i].x();
    }
    const bool onGrid = gridWidth > 0;
    const double k = onGrid ? designWidth / gridWidth : 1.0;
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        positions.append(QPointF(x, 0));
        x += onGrid ? grid[i].x() * k : design[i].x();
    }
    return positions;
}

// The glyphs an unturned line on pixels is drawn with from the hinted face
// (GridPositions places them); empty when the face lacks a character.
QList<quint32> GridGlyphs(const FontObj& f, const QString& text)
{
    return f.hinted.isValid() ? CompleteGlyphs(f.plain, text) : QList<quint32>();
}

void DrawGlyphs(QPainter* p, const Dc& dc, const FontObj& f, const QString& text)
{
    const QTransform& t = p->worldTransform();
    if (IsRaster(dc) && t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0) {
        if (const QList<quint32> glyphs = GridGlyphs(f, text); !glyphs.isEmpty()) {
            DrawRun(p, f, f.hinted, glyphs, GridPositions(f, glyphs));
            return;
        }
    } else if (IsRaster(dc) && TurnedByQuarters(t)
               && f.plain.pixelSize() * std::sqrt(std::abs(t.determinant())) < kMostDirectTurnedEm) {
        const QList<quint32> glyphs = UnshapedGlyphs(f, text);
        if (!glyphs.isEmpty()) {
            QList<QPointF> positions;
            positions.reserve(glyphs.size());
            double x = 0;
            for (const QPointF& a : f.plain.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics)) {
                positions.append(QPointF(x, 0));
                x += a.x();
            }
            DrawRun(p, f, f.plain, glyphs, positions);
            return;
        }
    }
    p->setFont(f.font);
    p->drawText(QPointF(0, 0), text);
}

// ---- Mapping ----

struct Mapping {
    double sx = 1, sy = 1;
    double ox = 0, oy = 0;   // device = logical * s + o
};

Mapping MappingOf(const DcState& st)
{
    Mapping m;
    if (st.mapMode == MM_ANISOTROPIC || st.mapMode == MM_ISOTROPIC) {
        m.sx = st.winExt.cx ? double(st.vpExt.cx) / st.winExt.cx : 1.0;
        m.sy = st.winExt.cy ? double(st.vpExt.cy) / st.winExt.cy : 1.0;
        if (st.mapMode == MM_ISOTROPIC) {
            const double a = std::min(std::abs(m.sx), std::abs(m.sy));
            m.sx = std::copysign(a, m.sx);
            m.sy = std::copysign(a, m.sy);
        }
    }
    m.ox = st.vpOrg.x - st.winOrg.x * m.sx;
    m.oy = st.vpOrg.y - st.winOrg.y * m.sy;
    return m;
}

QPoint ToDevice(const Dc& dc, int32_t x, int32_t y)
{
    const Mapping m = MappingOf(dc.st);
    return QPoint(RoundHalfEven(x * m.sx + m.ox), RoundHalfEven(y * m.sy + m.oy));
}

QPointF ToDeviceF(const Dc& dc, double x, double y)
{
    const Mapping m = MappingOf(dc.st);
    return QPointF(x * m.sx + m.ox, y * m.sy + m.oy);
}

// A rectangle's corners mapped, ordered, right and bottom exclusive.
QRect DeviceRect(const Dc& dc, int32_t l, int32_t t, int32_t r, int32_t b)
{
    const QPoint a = ToDevice(dc, l, t);
    const QPoint c = ToDevice(dc, r, b);
    return QRect(QPoint(std::min(a.x(), c.x()), std::min(a.y(), c.y())),
                 QPoint(std::max(a.x(), c.x()) - 1, std::max(a.y(), c.y()) - 1));
}

// ---- Surfaces ----

QImage* RasterOf(Dc& dc, bool* mono = nullptr)
{
    if (mono)
        *mono = false;
    if (dc.kind == DcKind::Image)
        return dc.image;
    if (dc.kind == DcKind::Memory) {
        Obj* o = FindObj(dc.st.bitmap);
        if (!o || o->kind != Kind::Bitmap)
            return nullptr;
        if (mono)
            *mono = o->bitmap->mono;
        return &o->bitmap->image;
    }
    return nullptr;
}


void EndPainter(Dc& dc)
{
    if (dc.painter) {
        if (dc.painter->isActive())
            dc.painter->end();
        dc.painter.reset();
    }
    dc.paintingOn = nullptr;
}

// The context's painter, opened on its surface when needed; nullptr when
// there is nothing to paint on. Transform and clipping are reset.
QPainter* Painter(Dc& dc)
{
    QPaintDevice* device = nullptr;
    if (dc.kind == DcKind::Printer)
        device = dc.printer ? static_cast<QPaintDevice*>(dc.printer) : dc.vectorImage;
    else {
        QImage* img = RasterOf(dc);
        if (img && !img->isNull())
            device = img;
    }
    if (!device)
        return nullptr;
    if (dc.painter && dc.paintingOn != device)
        EndPainter(dc);
    if (!dc.painter) {
        dc.painter = std::make_unique<QPainter>();
        if (!dc.painter->begin(device)) {
            dc.painter.reset();
            // A job whose output cannot be opened has failed: its end says so.
            if (dc.kind == DcKind::Printer)
                dc.jobFailed = true;
            return nullptr;
        }
        dc.paintingOn = device;
        if (dc.kind == DcKind::Printer)
            dc.jobStarted = true;
    }
    QPainter* p = dc.painter.get();
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, false);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Pictures go into printed documents without lossy recompression.
    p->setRenderHint(QPainter::LosslessImageRendering, dc.kind == DcKind::Printer);
    p->resetTransform();
    if (dc.st.clip)
        p->setClipRect(*dc.st.clip);
    else
        p->setClipping(false);
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (IsRaster(dc)) {
        if (dc.st.rop2 == R2_XORPEN)
            mode = QPainter::RasterOp_SourceXorDestination;
        else if (dc.st.rop2 == R2_NOT)
            mode = QPainter::RasterOp_NotDestination;
    }
    p->setCompositionMode(mode);
    p->setPen(Qt::NoPen);
    p->setBrush(Qt::NoBrush);
    return p;
}

// The context of a handle with its painter open; both null when there is
// nothing to draw on.
struct PaintTarget {
    Dc* dc = nullptr;
    QPainter* p = nullptr;
};

PaintTarget Target(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return {};
    QPainter* p = Painter(*dc);
    return p ? PaintTarget{dc, p} : PaintTarget{};
}

// The colour a pen or brush really draws in, by the mixing mode.
std::optional<QColor> MixedColor(const Dc& dc, int32_t color)
{
    switch (dc.st.rop2) {
    case R2_NOP:
        return std::nullopt;
    case R2_BLACK:
        return QColor(0, 0, 0);
    case R2_WHITE:
        return QColor(255, 255, 255);
    case R2_NOT:
        return QColor(255, 255, 255);  // with the NOT-destination composition
    default:
        return ToQColor(color);
    }
}

// ---- Pens ----

struct DevicePen {
    bool none = true;
    int width = 1;          // device pixels
    int style = PS_SOLID;
    QColor color;
};

DevicePen PenOf(Dc& dc)
{
    DevicePen dp;
    Obj* o = FindObj(dc.st.pen);
    if (!o || o->kind != Kind::Pen)
        return dp;
    const PenObj& pen = o->pen;
    if (pen.style == PS_NULL)
        return dp;
    const auto color = MixedColor(dc, pen.color);
    if (!color)
        return dp;
    dp.none = false;
    dp.color = *color;
    const Mapping m = MappingOf(dc.st);
    dp.width = pen.width == 0 ? 1 : std::max(1, RoundHalfEven(pen.width * std::abs(m.sx)));
    dp.style = dp.width > 1 && pen.style != PS_INSIDEFRAME ? PS_SOLID : pen.style;
    if (dp.style == PS_INSIDEFRAME && dp.width == 1)
        dp.style = PS_SOLID;
    return dp;
}

// The on/off run lengths of a dashed one-pixel pen.
std::vector<int> DashPattern(int style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// The device pixels a drawing can touch: the surface (the printable area on
// a printer), cut to the clip rectangle.
QRect DeviceBounds(const Dc& dc)
{
    QRect r;
    if (dc.kind == DcKind::Printer) {
        if (dc.printer)
            r = QRect(QPoint(0, 0), dc.printer->pageLayout().paintRectPixels(dc.printer->resolution()).size());
        else if (dc.vectorImage)
            r = dc.vectorImage->rect();
    } else if (dc.kind == DcKind::Image && dc.image) {
        r = dc.image->rect();
    } else if (const Obj* o = FindObj(dc.st.bitmap); o && o->kind == Kind::Bitmap) {
        r = o->bitmap->image.rect();
    }
    if (dc.st.clip)
        r = r.intersected(*dc.st.clip);
    return r;
}

// Plots a one-pixel line from a to b, leaving out b, keeping only the pixels
// inside bounds. Step k of the line's n steps (n = the longer of its two
// spans) moves k pixels along the longer axis and round(k * shorter / longer)
// (halves up) along the other, so the pixels inside bounds are found without
// walking the part outside: the cost is bounded by the surface, not by the
// line's length. dashPos counts the steps of the outline so far.
void PlotLine(std::vector<QPoint>& pts, QPoint a, QPoint b, const std::vector<int>& dash,
              int64_t& dashPos, const QRect& bounds)
{
    const int64_t ax = a.x(), ay = a.y();
    const int64_t dx = std::abs(int64_t{b.x()} - ax), dy = std::abs(int64_t{b.y()} - ay);
    const int64_t sx = b.x() < a.x() ? -1 : 1, sy = b.y() < a.y() ? -1 : 1;
    const bool xMajor = dx >= dy;
    const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    const int64_t n = major;
    const int64_t firstDash = dashPos;
    dashPos += n;
    if (n == 0 || bounds.isEmpty())
        return;
    // Spans reach 2^32, so the product needs more than 64 bits.
    auto minorAt = [&](int64_t k) {
        return static_cast<int64_t>((__int128{2} * k * minor + major) / (__int128{2} * major));
    };
    auto at = [&](int64_t k) {
        return xMajor ? QPoint(static_cast<int>(ax + sx * k), static_cast<int>(ay + sy * minorAt(k)))
                      : QPoint(static_cast<int>(ax + sx * minorAt(k)), static_cast<int>(ay + sy * k));
    };
    // Steps whose coordinate along an axis lies in [lo, hi]: an interval of
    // k, as the coordinate moves monotonically with k.
    auto range = [](int64_t start, int64_t sign, int64_t lo, int64_t hi, int64_t& k0, int64_t& k1) {
        k0 = std::max(k0, sign > 0 ? lo - start : start - hi);
        k1 = std::min(k1, sign > 0 ? hi - start : start - lo);
    };
    int64_t k0 = 0, k1 = n - 1;
    const int64_t mStart = xMajor ? ax : ay, mSign = xMajor ? sx : sy;
    if (xMajor)
        range(mStart, mSign, bounds.left(), bounds.right(), k0, k1);
    else
        range(mStart, mSign, bounds.top(), bounds.bottom(), k0, k1);
    if (k0 > k1)
        return;
    // Along the other axis the coordinate is monotonic in k too: the first
    // and last steps inside are found by bisection.
    const int64_t oStart = xMajor ? ay : ax, oSign = xMajor ? sy : sx;
    const int64_t oLo = xMajor ? bounds.top() : bounds.left(), oHi = xMajor ? bounds.bottom() : bounds.right();
    auto other = [&](int64_t k) { return oStart + oSign * minorAt(k); };
    auto before = [&](int64_t k) { return oSign > 0 ? other(k) < oLo : other(k) > oHi; };
    auto after = [&](int64_t k) { return oSign > 0 ? other(k) > oHi : other(k) < oLo; };
    int64_t lo = k0, hi = k1 + 1;  // first step not before the bounds
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    k0 = lo;
    lo = k0;
    hi = k1 + 1;  // first step after the bounds
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (after(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    k1 = lo - 1;
    int64_t period = 0;
    for (int d : dash)
        period += d;
    for (int64_t k = k0; k <= k1; ++k) {
        if (period > 0) {
            int64_t p = (firstDash + k) % period;
            size_t i = 0;
            while (p >= dash[i])
                p -= dash[i++];
            if (i % 2 != 0)
                continue;
        }
        pts.push_back(at(k));
    }
}

// Cuts the segment a-b to r (Liang-Barsky); false when nothing of it is
// inside.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& r)
{
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    auto edge = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, a.x() - r.left()) || !edge(dx, r.right() - a.x()) || !edge(-dy, a.y() - r.top())
        || !edge(dy, r.bottom() - a.y()))
        return false;
    const QPointF from = a;
    if (t1 < 1)
        b = QPointF(from.x() + t1 * dx, from.y() + t1 * dy);
    if (t0 > 0)
        a = QPointF(from.x() + t0 * dx, from.y() + t0 * dy);
    return true;
}

// Strokes a polyline (device points) with the context's pen. Only what lies
// within the surface, widened by the pen, is drawn.
void StrokeDevice(Dc& dc, QPainter* p, const std::vector<QPoint>& pts, bool closed)
{
    const DevicePen pen = PenOf(dc);
    if (pen.none || pts.size() < 2)
        return;
    const QRect bounds = DeviceBounds(dc);
    if (pen.width == 1 && IsRaster(dc)) {
        std::vector<QPoint> pixels;
        const auto dash = DashPattern(pen.style);
        int64_t dashPos = 0;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            PlotLine(pixels, pts[i], pts[i + 1], dash, dashPos, bounds);
        if (closed)
            PlotLine(pixels, pts.back(), pts.front(), dash, dashPos, bounds);
        p->setPen(QPen(pen.color, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p->drawPoints(pixels.data(), static_cast<int>(pixels.size()));
        p->setPen(Qt::NoPen);
        return;
    }
    if (pen.width == 1) {
        // On a printer pixels are tiny: a hairline along the same points.
        QPen qp(pen.color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        qp.setCosmetic(true);
        if (pen.style != PS_SOLID) {
            const auto d = DashPattern(pen.style);
            qp.setDashPattern(QList<qreal>(d.begin(), d.end()));
        }
        p->setPen(qp);
    } else {
        p->setPen(QPen(pen.color, pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p->setBrush(Qt::NoBrush);
    // The outline as runs of segments inside the widened surface; an outline
    // wholly inside is drawn as one piece, with its joins.
    const double margin = pen.width + 2.0;
    const QRectF area = QRectF(bounds).adjusted(-margin, -margin, margin, margin);
    std::vector<QPolygonF> runs;
    bool cut = false;
    const size_t segments = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        const QPoint& from = pts[i];
        const QPoint& to = pts[(i + 1) % pts.size()];
        QPointF a(from.x() + 0.5, from.y() + 0.5), b(to.x() + 0.5, to.y() + 0.5);
        const QPointF fullA = a, fullB = b;
        if (!ClipSegment(a, b, area)) {
            cut = true;
            continue;
        }
        if (a != fullA || b != fullB)
            cut = true;
        if (runs.empty() || runs.back().back() != a || a != fullA)
            runs.push_back(QPolygonF() << a);
        runs.back() << b;
    }
    if (!cut && closed) {
        QPolygonF poly;
        for (const QPoint& q : pts)
            poly << QPointF(q.x() + 0.5, q.y() + 0.5);
        p->drawPolygon(poly);
    } else {
        for (const QPolygonF& run : runs)
            p->drawPolyline(run);
    }
    p->setPen(Qt::NoPen);
}

// ---- Brushes ----

// The tile of a pattern brush as it draws in a context: one-bit tiles
// take the text colour for black and the background colour for white.
QImage PatternTile(const Dc& dc, const BrushObj& brush)
{
    if (!brush.patternMono)
        return *brush.pattern;
    QImage tile = brush.pattern->copy();
    for (int y = 0; y < tile.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tile.width(); ++x)
            row[x] = ToQRgb((row[x] & 0xFFFFFFu) == 0 ? dc.st.textColor : dc.st.bkColor);
    }
    return tile;
}

// Sets the painter's brush; false for a hollow brush (nothing to fill).
bool SetBrush(Dc& dc, QPainter* p, HBRUSH h)
{
    Obj* o = FindObj(h);
    if (!o || o->kind != Kind::Brush || o->brush.style == BS_NULL)
        return false;
    const auto color = MixedColor(dc, o->brush.color);
    if (!color)
        return false;
    if (o->brush.style == BS_PATTERN) {
        p->setBrush(QBrush(PatternTile(dc, o->brush)));
        p->setBrushOrigin(0, 0);
        return true;
    }
    if (o->brush.style == BS_HATCHED) {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern,
                                                 Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        const int i = std::clamp(o->brush.hatch, 0, 5);
        p->setBackgroundMode(dc.st.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        p->setBackground(ToQColor(dc.st.bkColor));
        p->setBrush(QBrush(*color, hatches[i]));
    } else {
        p->setBrush(QBrush(*color));
    }
    return true;
}

// Fills a device path with the context's brush.
void FillDevice(Dc& dc, QPainter* p, const QPainterPath& path)
{
    if (!SetBrush(dc, p, dc.st.brush))
        return;
    p->setPen(Qt::NoPen);
    p->drawPath(path);
    p->setBrush(Qt::NoBrush);
}

// ---- Raster helpers ----

uint32_t Combine(uint32_t rop, uint32_t s, uint32_t d, uint32_t pat)
{
    switch (rop) {
    case SRCCOPY: return s;
    case SRCPAINT: return s | d;
    case SRCAND: return s & d;
    case SRCINVERT: return s ^ d;
    case NOTSRCCOPY: return ~s & 0xFFFFFFu;
    case DSTINVERT: return ~d & 0xFFFFFFu;
    case PATCOPY: return pat;
    case BLACKNESS: return 0;
    case WHITENESS: return 0xFFFFFFu;
    default: return s;
    }
}

// Copies src rows (nearest pixel) from the source rectangle onto the device
// rectangle of a raster context, combining by rop.
bool BlitOntoRaster(Dc& dst, QRect target, bool mirrorX, bool mirrorY, const QImage& src,
                    double sx, double sy, double sw, double sh, uint32_t rop, bool srcMono,
                    int32_t monoText, int32_t monoBack, int32_t srcBack)
{
    bool dstMono = false;
    QImage* img = RasterOf(dst, &dstMono);
    if (!img || img->isNull())
        return false;
    EndPainter(dst);  // pixels are written directly below
    QRect area = target.intersected(img->rect());
    if (dst.st.clip)
        area = area.intersected(*dst.st.clip);
    if (area.isEmpty())
        return true;
    const QImage s = src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32
                         ? src
                         : src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
    const int tw = target.width(), th = target.height();
    // The source column of each target column (nearest pixel), -1 outside
    // the picture; the same for every row.
    std::vector<int> columns(static_cast<size_t>(area.width()));
    for (int x = area.left(); x <= area.right(); ++x) {
        int ix = x - target.left();
        if (mirrorX)
            ix = tw - 1 - ix;
        const int px = static_cast<int>(std::floor(sx + (ix + 0.5) * sw / tw));
        columns[static_cast<size_t>(x - area.left())] = px < 0 || px >= s.width() ? -1 : px;
    }
    // A plain copy keeps the source's colour as it is.
    const bool plainCopy = rop == SRCCOPY && !srcMono && !dstMono;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int iy = y - target.top();
        if (mirrorY)
            iy = th - 1 - iy;
        const int py = static_cast<int>(std::floor(sy + (iy + 0.5) * sh / th));
        if (py < 0 || py >= s.height())
            continue;
        const QRgb* srow = reinterpret_cast<const QRgb*>(s.constScanLine(py));
        QRgb* drow = reinterpret_cast<QRgb*>(img->scanLine(y)) + area.left();
        const int* px = columns.data();
        const int n = area.width();
        if (plainCopy) {
            for (int i = 0; i < n; ++i) {
                if (px[i] < 0)
                    continue;
                const QRgb v = srow[px[i]];
                if (qAlpha(v) != 0)
                    drow[i] = v | 0xFF000000u;
            }
            continue;
        }
        for (int i = 0; i < n; ++i) {
            if (px[i] < 0 || qAlpha(srow[px[i]]) == 0)
                continue;
            uint32_t sv = static_cast<uint32_t>(FromQRgb(srow[px[i]]));
            if (srcMono && !dstMono)
                sv = static_cast<uint32_t>(sv == 0 ? monoText : monoBack);
            else if (!srcMono && dstMono)
                sv = static_cast<int32_t>(sv) == srcBack ? 0xFFFFFFu : 0u;
            const uint32_t dv = static_cast<uint32_t>(FromQRgb(drow[i]));
            QRgb out = ToQRgb(static_cast<int32_t>(Combine(rop, sv, dv, 0)));
            drow[i] = dstMono ? ToMono(out) : out;
        }
    }
    return true;
}

// The picture of the job with src's pixels: the one drawn first, kept while
// the pictures kept stay under 16 MiB.
const QImage& DrawnPicture(Dc& dc, const QImage& src)
{
    constexpr qsizetype kKeptBytes = 16 * 1024 * 1024;
    const size_t key = qHashMulti(0, src.width(), src.height(), static_cast<int>(src.format()),
                                  QByteArrayView(src.constBits(), src.sizeInBytes()));
    const auto [first, last] = dc.drawnPictures.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second == src)
            return it->second;
    if (dc.drawnPictureBytes + src.sizeInBytes() > kKeptBytes)
        return src;
    dc.drawnPictureBytes += src.sizeInBytes();
    return dc.drawnPictures.emplace(key, src)->second;
}

// The same onto a printer: copies are drawn as they are; AND and OR draw
// the picture through a mask (white parts left out for AND, black parts for
// OR), which gives the image's result for black-and-white pictures.
bool BlitOntoPrinter(Dc& dst, QRect target, bool mirrorX, bool mirrorY, const QImage& src,
                     double sx, double sy, double sw, double sh, uint32_t rop)
{
    // Cut the source rectangle to the picture, and the target with it.
    const double x0 = std::max(0.0, sx), y0 = std::max(0.0, sy);
    const double x1 = std::min<double>(src.width(), sx + sw);
    const double y1 = std::min<double>(src.height(), sy + sh);
    if (x1 <= x0 || y1 <= y0)
        return true;
    const double kx = target.width() / sw, ky = target.height() / sh;
    QRectF t(target.left() + (x0 - sx) * kx, target.top() + (y0 - sy) * ky, (x1 - x0) * kx,
             (y1 - y0) * ky);
    if (mirrorX)
        t.moveLeft(target.left() + target.right() + 1 - t.right());
    if (mirrorY)
        t.moveTop(target.top() + target.bottom() + 1 - t.bottom());
    const QRect srcRect(QPoint(static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0))),
                        QPoint(static_cast<int>(std::ceil(x1)) - 1,
                               static_cast<int>(std::ceil(y1)) - 1));
    if (rop == SRCCOPY && !mirrorX && !mirrorY && srcRect == src.rect()
        && !src.hasAlphaChannel()) {
        // The whole picture as it is: a document stores a picture painted
        // several times once (it is known by its image's cache key).
        QPainter* p = Painter(dst);
        if (!p)
            return false;
        p->drawImage(t, dst.printer ? DrawnPicture(dst, src) : src);
        return true;
    }
    QImage piece = src.copy(srcRect).convertToFormat(QImage::Format_ARGB32);
    if (mirrorX || mirrorY)
        piece = piece.mirrored(mirrorX, mirrorY);
    if (rop == SRCAND || rop == SRCPAINT) {
        const QRgb clear = rop == SRCAND ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int y = 0; y < piece.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(piece.scanLine(y));
            for (int x = 0; x < piece.width(); ++x)
                if ((row[x] | 0xFF000000u) == (clear | 0xFF000000u))
                    row[x] = 0;
        }
    }
    QPainter* p = Painter(dst);
    if (!p)
        return false;
    p->drawImage(t, piece);
    return true;
}

bool StretchCore(HDC hdst, int32_t x, int32_t y, int32_t w, int32_t h, const QImage& src,
                 int32_t sx, int32_t sy, int32_t sw, int32_t sh, uint32_t rop, bool srcMono,
                 int32_t srcBack)
{
    Dc* dst = FindDc(hdst);
    if (!dst || w == 0 || h == 0 || sw == 0 || sh == 0)
        return false;
    const QPoint a = ToDevice(*dst, x, y);
    const QPoint b = ToDevice(*dst, x + w, y + h);
    bool mirrorX = (b.x() < a.x()) != (sw < 0);
    bool mirrorY = (b.y() < a.y()) != (sh < 0);
    const QRect target(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                       QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
    if (target.isEmpty())
        return true;
    const double fsx = sw < 0 ? sx + sw : sx, fsy = sh < 0 ? sy + sh : sy;
    if (IsRaster(*dst))
        return BlitOntoRaster(*dst, target, mirrorX, mirrorY, src, fsx, fsy, std::abs(sw),
                              std::abs(sh), rop, srcMono, dst->st.textColor, dst->st.bkColor,
                              srcBack);
    if (srcMono) {
        QImage colored = src.convertToFormat(QImage::Format_RGB32);
        for (int yy = 0; yy < colored.height(); ++yy) {
            QRgb* row = reinterpret_cast<QRgb*>(colored.scanLine(yy));
            for (int xx = 0; xx < colored.width(); ++xx)
                row[xx] = ToQRgb((row[xx] & 0xFFFFFFu) == 0 ? dst->st.textColor : dst->st.bkColor);
        }
        return BlitOntoPrinter(*dst, target, mirrorX, mirrorY, colored, fsx, fsy, std::abs(sw),
                               std::abs(sh), rop);
    }
    return BlitOntoPrinter(*dst, target, mirrorX, mirrorY, src, fsx, fsy, std::abs(sw),
                           std::abs(sh), rop);
}

// Whether a context has the object selected now. (An object of a saved
// state may be deleted: restoring that state puts the stock object instead.)
bool IsSelectedAnywhere(HGDIOBJ h)
{
    for (auto& [id, dc] : Reg().dcs) {
        const DcState& s = dc->st;
        if (s.pen == h || s.brush == h || s.font == h || s.bitmap == h)
            return true;
    }
    return false;
}

HDC AddDc(std::unique_ptr<Dc> dc)
{
    dc->st.pen = kStockBase + BLACK_PEN;
    dc->st.brush = kStockBase + WHITE_BRUSH;
    dc->st.font = StockFont(SYSTEM_FONT);
    const int32_t h = Reg().next++;
    Reg().dcs.emplace(h, std::move(dc));
    return h;
}

// Selects a bitmap into a memory context (the bitmap leaves its old context).
HGDIOBJ SelectBitmap(HDC hdc, Dc& dc, HBITMAP hbm, Obj& o)
{
    if (dc.kind != DcKind::Memory)
        return 0;
    if (o.bitmap->selectedIn && o.bitmap->selectedIn != hdc && !o.stock)
        return 0;
    const HBITMAP old = dc.st.bitmap;
    if (old == hbm)
        return old;
    EndPainter(dc);
    if (Obj* prev = FindObj(old); prev && prev->kind == Kind::Bitmap && !prev->stock)
        prev->bitmap->selectedIn = 0;
    if (!o.stock)
        o.bitmap->selectedIn = hdc;
    dc.st.bitmap = hbm;
    return old;
}

double DpiOf(const Dc& dc)
{
    if (dc.kind == DcKind::Printer)
        return dc.printer ? dc.printer->resolution() : dc.vectorDpi;
    return 96.0;
}

// Draws text with its reference at the logical point (x, y): alignment and
// escapement as the context says, optional per-character advances.
bool DrawText(HDC hdc, int32_t x, int32_t y, uint32_t options, const RECT* rect,
              const QString& text, const int32_t* dx)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return false;
    FontObj& f = FontOf(*dc);
    const bool updateCp = (dc->st.textAlign & TA_UPDATECP) != 0;
    if (updateCp) {
        x = dc->st.cur.x;
        y = dc->st.cur.y;
    }
    // Advances of each character in logical units.
    std::vector<double> adv;
    double width = 0;
    if (dx) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            adv.push_back(dx[i]);
            width += dx[i];
        }
    } else {
        width = RoundHalfEven(TextAdvance(f, text));
    }
    const uint32_t hAlign = dc->st.textAlign & 6u;
    const uint32_t vAlign = dc->st.textAlign & 24u;
    const double left = hAlign == TA_CENTER ? -width / 2 : hAlign == TA_RIGHT ? -width : 0.0;
    const double top = vAlign == TA_BASELINE ? -f.tm.tmAscent
                       : vAlign == TA_BOTTOM ? -f.tm.tmHeight
                                             : 0.0;
    const double angle = f.lf.lfEscapement / 10.0;

    QPainter* p = Painter(*dc);
    if (!p)
        return false;
    const Mapping m = MappingOf(dc->st);
    const QPointF ref = ToDeviceF(*dc, x, y);
    const QPointF refPx(std::nearbyint(ref.x()), std::nearbyint(ref.y()));

    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        const QRect r = DeviceRect(*dc, rect->left, rect->top, rect->right, rect->bottom);
        if (options & ETO_OPAQUE)
            p->fillRect(r, ToQColor(dc->st.bkColor));
        if (options & ETO_CLIPPED)
            p->setClipRect(r, dc->st.clip ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    QTransform t;
    t.translate(refPx.x(), refPx.y());
    t.rotate(-angle);
    t.scale(std::abs(m.sx), std::abs(m.sy));
    p->setTransform(t);
    if (dc->st.bkMode == OPAQUE)
        p->fillRect(QRectF(left, top, width, f.tm.tmHeight), ToQColor(dc->st.bkColor));
    const auto color = MixedColor(*dc, dc->st.textColor);
    if (color && !text.isEmpty()) {
        p->setPen(*color);
        const double baseline = top + f.tm.tmAscent;
        if (dx) {
            double pos = left;
            for (qsizetype i = 0; i < text.size(); ++i) {
                p->save();
                p->translate(pos, baseline);
                p->scale(f.xScale, 1.0);
                DrawGlyphs(p, *dc, f, QString(text[i]));
                p->restore();
                pos += adv[static_cast<size_t>(i)];
            }
        } else {
            p->translate(left, baseline);
            p->scale(f.xScale, 1.0);
            DrawGlyphs(p, *dc, f, text);
        }
    }
    p->resetTransform();
    p->setPen(Qt::NoPen);
    if (updateCp) {
        const double a = angle * std::numbers::pi / 180.0;
        dc->st.cur.x = RoundHalfEven(x + width * std::cos(a));
        dc->st.cur.y = RoundHalfEven(y - width * std::sin(a));
    }
    return true;
}

QPainterPath ArcPath(const QRectF& box, double x1, double y1, double x2, double y2, int kind)
{
    // kind 0 arc, 1 pie, 2 chord; angles counter-clockwise from the radials.
    const QPointF c = box.center();
    const double a1 = std::atan2(-(y1 - c.y()), x1 - c.x()) * 180.0 / std::numbers::pi;
    const double a2 = std::atan2(-(y2 - c.y()), x2 - c.x()) * 180.0 / std::numbers::pi;
    double sweep = a2 - a1;
    while (sweep <= 0)
        sweep += 360.0;
    QPainterPath path;
    if (kind == 1) {
        path.moveTo(c);
        path.arcTo(box, a1, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(box, a1);
        path.arcTo(box, a1, sweep);
        if (kind == 2)
            path.closeSubpath();
    }
    return path;
}

bool DrawArcShape(HDC hdc, int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys,
                  int32_t xe, int32_t ye, int kind)
{
    const auto [dc, p] = Target(hdc);
    if (!p)
        return false;
    const QRect box = DeviceRect(*dc, l, t, r, b);
    const QRectF boxF(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() - 1);
    const QPointF s = ToDeviceF(*dc, xs, ys), e = ToDeviceF(*dc, xe, ye);
    const QPainterPath path = ArcPath(boxF, s.x() + 0.5, s.y() + 0.5, e.x() + 0.5, e.y() + 0.5, kind);
    if (kind != 0)
        FillDevice(*dc, p, path);
    const DevicePen pen = PenOf(*dc);
    if (!pen.none) {
        QPen qp(pen.color, pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (pen.width == 1)
            qp.setCosmetic(true);
        p->setPen(qp);
        p->setBrush(Qt::NoBrush);
        p->drawPath(path);
        p->setPen(Qt::NoPen);
    }
    return true;
}

} // namespace

// ==== Device contexts ====

HDC CreateImageDC(QImage* image)
{
    if (!image)
        return 0;
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Image;
    dc->image = image;
    return AddDc(std::move(dc));
}

HDC CreatePrinterDC(QPrinter* printer)
{
    if (!printer)
        return 0;
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Printer;
    dc->printer = printer;
    return AddDc(std::move(dc));
}

HDC CreatePrinterLikeDCForTest(QImage* image, int32_t dpi)
{
    if (!image)
        return 0;
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Printer;
    dc->vectorImage = image;
    dc->vectorDpi = dpi;
    return AddDc(std::move(dc));
}

HDC CreateCompatibleDC(HDC)
{
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Memory;
    dc->st.bitmap = kStockBitmap;
    return AddDc(std::move(dc));
}

bool DeleteDC(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return false;
    EndPainter(*dc);
    if (Obj* o = FindObj(dc->st.bitmap); o && o->kind == Kind::Bitmap && !o->stock)
        o->bitmap->selectedIn = 0;
    Reg().dcs.erase(hdc);
    return true;
}

bool IsValidDC(HDC hdc) { return FindDc(hdc) != nullptr; }

bool IsPrinterDC(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    return dc && dc->kind == DcKind::Printer;
}

void FlushDC(HDC hdc)
{
    if (Dc* dc = FindDc(hdc); dc && dc->kind != DcKind::Printer)
        EndPainter(*dc);
}

QPrinter* PrinterOfDC(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    return dc && dc->kind == DcKind::Printer ? dc->printer : nullptr;
}

namespace {
void ForgetDrawnPictures(Dc& dc)
{
    dc.drawnPictures.clear();
    dc.drawnPictureBytes = 0;
}
} // namespace

bool EndPrinterJob(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    if (!dc || dc->kind != DcKind::Printer)
        return false;
    bool ok = !dc->jobFailed;
    if (dc->painter && dc->painter->isActive())
        ok = dc->painter->end() && ok;
    EndPainter(*dc);
    if (dc->printer && dc->jobStarted && dc->printer->printerState() == QPrinter::Error)
        ok = false;
    ForgetDrawnPictures(*dc);
    dc->jobStarted = false;
    dc->jobFailed = false;
    return ok;
}

bool NewPrinterPage(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    if (!dc || dc->kind != DcKind::Printer)
        return false;
    if (!Painter(*dc))
        return false;
    return dc->printer ? dc->printer->newPage() : true;
}

bool AbortPrinterJob(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    if (!dc || dc->kind != DcKind::Printer)
        return false;
    if (dc->printer && dc->painter && dc->painter->isActive())
        dc->printer->abort();
    EndPainter(*dc);
    ForgetDrawnPictures(*dc);
    dc->jobStarted = false;
    dc->jobFailed = false;
    return true;
}

bool PrinterJobStarted(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    return dc && dc->jobStarted;
}

// ==== Bitmaps ====

HBITMAP CreateCompatibleBitmap(HDC hdc, int32_t width, int32_t height)
{
    bool mono = false;
    if (Dc* dc = FindDc(hdc); dc && dc->kind == DcKind::Memory)
        RasterOf(*dc, &mono);
    if (width <= 0 || height <= 0) {
        width = height = 1;
        mono = true;
    }
    Obj o{Kind::Bitmap, false, {}, {}, {}, std::make_shared<BitmapObj>()};
    o.bitmap->image = QImage(width, height, QImage::Format_RGB32);
    if (o.bitmap->image.isNull())
        return 0;
    o.bitmap->image.fill(qRgb(0, 0, 0));
    o.bitmap->mono = mono;
    return Reg().Add(std::move(o));
}

HBITMAP CreateBitmap(int32_t width, int32_t height, uint32_t, uint32_t bitsPerPixel,
                     const void* bits)
{
    if (width <= 0 || height <= 0 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return 0;
    Obj o{Kind::Bitmap, false, {}, {}, {}, std::make_shared<BitmapObj>()};
    QImage& img = o.bitmap->image;
    img = QImage(width, height, QImage::Format_RGB32);
    if (img.isNull())
        return 0;
    o.bitmap->mono = bitsPerPixel == 1;
    if (!bits) {
        img.fill(o.bitmap->mono ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    } else if (o.bitmap->mono) {
        const auto* src = static_cast<const uint8_t*>(bits);
        const int rowBytes = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const bool white = (src[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
                row[x] = white ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            }
        }
    } else {
        const auto* src = static_cast<const uint32_t*>(bits);
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] = src[y * width + x] | 0xFF000000u;
        }
    }
    return Reg().Add(std::move(o));
}

HBITMAP CreateBitmapFromImage(const QImage& image)
{
    if (image.isNull())
        return 0;
    Obj o{Kind::Bitmap, false, {}, {}, {}, std::make_shared<BitmapObj>()};
    o.bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    return Reg().Add(std::move(o));
}

QImage BitmapImage(HBITMAP hbm)
{
    Obj* o = FindObj(hbm);
    if (!o || o->kind != Kind::Bitmap)
        return QImage();
    if (o->bitmap->selectedIn)
        FlushDC(o->bitmap->selectedIn);
    QImage img = o->bitmap->image.copy();
    if (o->bitmap->mono) {
        for (int y = 0; y < img.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                row[x] = ToMono(row[x]);
        }
    }
    return img;
}

SIZE BitmapSize(HBITMAP hbm)
{
    Obj* o = FindObj(hbm);
    if (!o || o->kind != Kind::Bitmap)
        return {};
    return {o->bitmap->image.width(), o->bitmap->image.height()};
}

int32_t BitmapBitsPerPixel(HBITMAP hbm)
{
    Obj* o = FindObj(hbm);
    if (!o || o->kind != Kind::Bitmap)
        return 0;
    return o->bitmap->mono ? 1 : 32;
}

// ==== Drawing objects ====

HPEN CreatePen(int32_t style, int32_t width, int32_t color)
{
    Obj o{Kind::Pen, false, {}, {}, {}, {}};
    o.pen = PenObj{std::clamp(style & 0xF, 0, 6), std::max(0, width), color & 0xFFFFFF};
    return Reg().Add(std::move(o));
}

HBRUSH CreateSolidBrush(int32_t color)
{
    Obj o{Kind::Brush, false, {}, {}, {}, {}};
    o.brush = BrushObj{BS_SOLID, 0, color & 0xFFFFFF, {}, false};
    return Reg().Add(std::move(o));
}

HBRUSH CreateHatchBrush(int32_t hatch, int32_t color)
{
    Obj o{Kind::Brush, false, {}, {}, {}, {}};
    o.brush = BrushObj{BS_HATCHED, hatch, color & 0xFFFFFF, {}, false};
    return Reg().Add(std::move(o));
}

HBRUSH CreatePatternBrush(HBITMAP hbm)
{
    Obj* bm = FindObj(hbm);
    if (!bm || bm->kind != Kind::Bitmap)
        return 0;
    Obj o{Kind::Brush, false, {}, {}, {}, {}};
    o.brush.style = BS_PATTERN;
    o.brush.patternMono = bm->bitmap->mono;
    o.brush.pattern = std::make_shared<const QImage>(BitmapImage(hbm).convertToFormat(QImage::Format_RGB32));
    return Reg().Add(std::move(o));
}

HFONT CreateFontA(int32_t height, int32_t width, int32_t escapement, int32_t orientation,
                  int32_t weight, uint32_t italic, uint32_t underline, uint32_t strikeOut,
                  uint32_t charSet, uint32_t outPrecision, uint32_t clipPrecision,
                  uint32_t quality, uint32_t pitchAndFamily, const QString& face)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<uint8_t>(charSet);
    lf.lfOutPrecision = static_cast<uint8_t>(outPrecision);
    lf.lfClipPrecision = static_cast<uint8_t>(clipPrecision);
    lf.lfQuality = static_cast<uint8_t>(quality);
    lf.lfPitchAndFamily = static_cast<uint8_t>(pitchAndFamily);
    lf.lfFaceName = face;
    return CreateFontIndirect(lf);
}

HFONT CreateFontIndirect(const LOGFONT& lf)
{
    if (lf.lfWeight < 0 || lf.lfWeight > 1000 || lf.lfFaceName.size() > 31)
        return 0;
    Obj o{Kind::Font, false, {}, {}, AskedFont(lf), {}};
    return Reg().Add(std::move(o));
}

QString DrawnFamily(const QString& face)
{
    const auto twin = TwinOf(face.trimmed());
    return twin ? QString(twin->second) : face;
}

bool GetFontRequest(HFONT hfont, LOGFONT& lf)
{
    Obj* o = FindObj(hfont);
    if (!o || o->kind != Kind::Font)
        return false;
    lf = o->font->lf;
    return true;
}

HGDIOBJ GetStockObject(int32_t which)
{
    if (which == SYSTEM_FONT || which == DEFAULT_GUI_FONT || (which >= 10 && which <= 17))
        return StockFont(which);
    return FindObj(kStockBase + which) ? kStockBase + which : 0;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj)
{
    Dc* dc = FindDc(hdc);
    Obj* o = FindObj(obj);
    if (!dc || !o)
        return 0;
    HGDIOBJ old = 0;
    switch (o->kind) {
    case Kind::Pen:
        old = dc->st.pen;
        dc->st.pen = obj;
        break;
    case Kind::Brush:
        old = dc->st.brush;
        dc->st.brush = obj;
        break;
    case Kind::Font:
        old = dc->st.font;
        dc->st.font = obj;
        break;
    case Kind::Bitmap:
        old = SelectBitmap(hdc, *dc, obj, *o);
        break;
    }
    return old;
}

bool DeleteObject(HGDIOBJ obj)
{
    Obj* o = FindObj(obj);
    if (!o)
        return false;
    if (o->stock)
        return true;
    if (IsSelectedAnywhere(obj))
        return false;
    Reg().objects.erase(obj);
    --Reg().liveCreated;
    return true;
}

HGDIOBJ GetCurrentObject(HDC hdc, int32_t kind)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return 0;
    switch (kind) {
    case OBJ_PEN: return dc->st.pen;
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_FONT: return dc->st.font;
    case OBJ_BITMAP: return dc->st.bitmap;
    default: return 0;
    }
}

int32_t GetObjectType(HGDIOBJ obj)
{
    if (Dc* dc = FindDc(obj))
        return dc->kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC;
    Obj* o = FindObj(obj);
    if (!o)
        return 0;
    switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    }
    return 0;
}

bool IsStockObject(HGDIOBJ obj)
{
    Obj* o = FindObj(obj);
    return o && o->stock;
}

int32_t LiveObjectCount() { return Reg().liveCreated; }

void ForgetRealisedFonts()
{
    RealisedFonts().clear();
    OpenedFaces().clear();
}

// ==== Attributes ====

namespace {
template <class T, class F> T Swap(HDC hdc, T value, F member, T fail)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return fail;
    T& field = member(dc->st);
    const T old = field;
    field = value;
    return old;
}
template <class T, class F> T Read(HDC hdc, F member, T fail)
{
    Dc* dc = FindDc(hdc);
    return dc ? member(dc->st) : fail;
}
} // namespace

int32_t SetTextColor(HDC hdc, int32_t color)
{
    return Swap<int32_t>(hdc, color & 0xFFFFFF, [](DcState& s) -> int32_t& { return s.textColor; }, CLR_INVALID);
}
int32_t GetTextColor(HDC hdc)
{
    return Read<int32_t>(hdc, [](DcState& s) { return s.textColor; }, CLR_INVALID);
}
int32_t SetBkColor(HDC hdc, int32_t color)
{
    return Swap<int32_t>(hdc, color & 0xFFFFFF, [](DcState& s) -> int32_t& { return s.bkColor; }, CLR_INVALID);
}
int32_t GetBkColor(HDC hdc)
{
    return Read<int32_t>(hdc, [](DcState& s) { return s.bkColor; }, CLR_INVALID);
}
int32_t SetBkMode(HDC hdc, int32_t mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return Swap<int32_t>(hdc, mode, [](DcState& s) -> int32_t& { return s.bkMode; }, 0);
}
int32_t GetBkMode(HDC hdc)
{
    return Read<int32_t>(hdc, [](DcState& s) { return s.bkMode; }, 0);
}
uint32_t SetTextAlign(HDC hdc, uint32_t align)
{
    return Swap<uint32_t>(hdc, align, [](DcState& s) -> uint32_t& { return s.textAlign; }, 0xFFFFFFFFu);
}
uint32_t GetTextAlign(HDC hdc)
{
    return Read<uint32_t>(hdc, [](DcState& s) { return s.textAlign; }, 0xFFFFFFFFu);
}
int32_t SetPolyFillMode(HDC hdc, int32_t mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return Swap<int32_t>(hdc, mode, [](DcState& s) -> int32_t& { return s.polyFill; }, 0);
}
int32_t GetPolyFillMode(HDC hdc)
{
    return Read<int32_t>(hdc, [](DcState& s) { return s.polyFill; }, 0);
}
int32_t SetROP2(HDC hdc, int32_t mode)
{
    if (mode < 1 || mode > 16)
        return 0;
    return Swap<int32_t>(hdc, mode, [](DcState& s) -> int32_t& { return s.rop2; }, 0);
}
int32_t GetROP2(HDC hdc)
{
    return Read<int32_t>(hdc, [](DcState& s) { return s.rop2; }, 0);
}

// ==== Mapping ====

int32_t SetMapMode(HDC hdc, int32_t mode)
{
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        return 0;
    return Swap<int32_t>(hdc, mode, [](DcState& s) -> int32_t& { return s.mapMode; }, 0);
}
int32_t GetMapMode(HDC hdc)
{
    return Read<int32_t>(hdc, [](DcState& s) { return s.mapMode; }, 0);
}

namespace {
bool SetPointField(HDC hdc, POINT value, POINT DcState::*field, POINT* old)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return false;
    if (old)
        *old = dc->st.*field;
    dc->st.*field = value;
    return true;
}
// Extents apply only in the scalable map modes; a zero extent is refused.
bool SetSizeField(HDC hdc, SIZE value, SIZE DcState::*field, SIZE* old)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return false;
    if (old)
        *old = dc->st.*field;
    if (dc->st.mapMode == MM_TEXT)
        return true;
    if (value.cx == 0 || value.cy == 0)
        return false;
    dc->st.*field = value;
    return true;
}
} // namespace

bool SetWindowOrgEx(HDC hdc, int32_t x, int32_t y, POINT* old)
{
    return SetPointField(hdc, {x, y}, &DcState::winOrg, old);
}
bool SetWindowExtEx(HDC hdc, int32_t cx, int32_t cy, SIZE* old)
{
    return SetSizeField(hdc, {cx, cy}, &DcState::winExt, old);
}
bool SetViewportOrgEx(HDC hdc, int32_t x, int32_t y, POINT* old)
{
    return SetPointField(hdc, {x, y}, &DcState::vpOrg, old);
}
bool SetViewportExtEx(HDC hdc, int32_t cx, int32_t cy, SIZE* old)
{
    return SetSizeField(hdc, {cx, cy}, &DcState::vpExt, old);
}
namespace {
bool OffsetPointField(HDC hdc, int32_t dx, int32_t dy, POINT DcState::*field, POINT* old)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return false;
    const POINT at = dc->st.*field;
    return SetPointField(hdc, {at.x + dx, at.y + dy}, field, old);
}
bool ScaleSizeField(HDC hdc, int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom,
                    SIZE DcState::*field, SIZE* old)
{
    Dc* dc = FindDc(hdc);
    if (!dc || xDenom == 0 || yDenom == 0)
        return false;
    const SIZE at = dc->st.*field;
    const SIZE s{static_cast<int32_t>(int64_t(at.cx) * xNum / xDenom),
                 static_cast<int32_t>(int64_t(at.cy) * yNum / yDenom)};
    return SetSizeField(hdc, s, field, old);
}
template <class T> bool GetField(HDC hdc, T DcState::*field, T* out)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !out)
        return false;
    *out = dc->st.*field;
    return true;
}
} // namespace

bool OffsetWindowOrgEx(HDC hdc, int32_t dx, int32_t dy, POINT* old)
{
    return OffsetPointField(hdc, dx, dy, &DcState::winOrg, old);
}
bool OffsetViewportOrgEx(HDC hdc, int32_t dx, int32_t dy, POINT* old)
{
    return OffsetPointField(hdc, dx, dy, &DcState::vpOrg, old);
}
bool ScaleWindowExtEx(HDC hdc, int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom, SIZE* old)
{
    return ScaleSizeField(hdc, xNum, xDenom, yNum, yDenom, &DcState::winExt, old);
}
bool ScaleViewportExtEx(HDC hdc, int32_t xNum, int32_t xDenom, int32_t yNum, int32_t yDenom, SIZE* old)
{
    return ScaleSizeField(hdc, xNum, xDenom, yNum, yDenom, &DcState::vpExt, old);
}
bool GetWindowOrgEx(HDC hdc, POINT* p) { return GetField(hdc, &DcState::winOrg, p); }
bool GetWindowExtEx(HDC hdc, SIZE* s) { return GetField(hdc, &DcState::winExt, s); }
bool GetViewportOrgEx(HDC hdc, POINT* p) { return GetField(hdc, &DcState::vpOrg, p); }
bool GetViewportExtEx(HDC hdc, SIZE* s) { return GetField(hdc, &DcState::vpExt, s); }
bool LPtoDP(HDC hdc, POINT* points, int32_t count)
{
    Dc* dc = FindDc(hdc);
    if (!dc || (!points && count > 0))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        const QPoint q = ToDevice(*dc, points[i].x, points[i].y);
        points[i] = {q.x(), q.y()};
    }
    return true;
}
bool DPtoLP(HDC hdc, POINT* points, int32_t count)
{
    Dc* dc = FindDc(hdc);
    if (!dc || (!points && count > 0))
        return false;
    const Mapping m = MappingOf(dc->st);
    for (int32_t i = 0; i < count; ++i)
        points[i] = {RoundHalfEven((points[i].x - m.ox) / m.sx),
                     RoundHalfEven((points[i].y - m.oy) / m.sy)};
    return true;
}

// ==== Saved states ====

int32_t SaveDC(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->st);
    return static_cast<int32_t>(dc->saved.size());
}

bool RestoreDC(HDC hdc, int32_t level)
{
    Dc* dc = FindDc(hdc);
    if (!dc || level == 0)
        return false;
    const int32_t n = static_cast<int32_t>(dc->saved.size());
    const int32_t target = level > 0 ? level : n + level + 1;
    if (target < 1 || target > n)
        return false;
    DcState st = dc->saved[static_cast<size_t>(target - 1)];
    dc->saved.resize(static_cast<size_t>(target - 1));
    // Objects deleted meanwhile fall back to the stock ones.
    auto keep = [](HGDIOBJ h, HGDIOBJ stock) { return FindObj(h) ? h : stock; };
    st.pen = keep(st.pen, kStockBase + BLACK_PEN);
    st.brush = keep(st.brush, kStockBase + WHITE_BRUSH);
    st.font = keep(st.font, StockFont(SYSTEM_FONT));
    if (dc->kind == DcKind::Memory && st.bitmap != dc->st.bitmap) {
        Obj* bm = FindObj(st.bitmap);
        if (bm && bm->kind == Kind::Bitmap)
            SelectBitmap(hdc, *dc, st.bitmap, *bm);
        st.bitmap = dc->st.bitmap;
    }
    dc->st = st;
    return true;
}

// ==== Shapes ====

bool MoveToEx(HDC hdc, int32_t x, int32_t y, POINT* old)
{
    return SetPointField(hdc, {x, y}, &DcState::cur, old);
}

bool GetCurrentPositionEx(HDC hdc, POINT* p) { return GetField(hdc, &DcState::cur, p); }

bool LineTo(HDC hdc, int32_t x, int32_t y)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return false;
    const POINT from = dc->st.cur;
    dc->st.cur = {x, y};
    QPainter* p = Painter(*dc);
    if (!p)
        return false;
    StrokeDevice(*dc, p, {ToDevice(*dc, from.x, from.y), ToDevice(*dc, x, y)}, false);
    return true;
}

bool Polyline(HDC hdc, const POINT* points, int32_t count)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !points || count < 2)
        return false;
    QPainter* p = Painter(*dc);
    if (!p)
        return false;
    std::vector<QPoint> pts;
    for (int32_t i = 0; i < count; ++i)
        pts.push_back(ToDevice(*dc, points[i].x, points[i].y));
    StrokeDevice(*dc, p, pts, false);
    return true;
}

bool Rectangle(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const auto [dc, p] = Target(hdc);
    if (!p)
        return false;
    QRect r = DeviceRect(*dc, left, top, right, bottom);
    if (r.isEmpty())
        return true;
    const DevicePen pen = PenOf(*dc);
    if (!pen.none && pen.style == PS_INSIDEFRAME && pen.width > 1)
        r.adjust(pen.width / 2, pen.width / 2, -((pen.width - 1) / 2), -((pen.width - 1) / 2));
    QPainterPath fill;
    fill.addRect(QRectF(r.left(), r.top(), r.width(), r.height()));
    FillDevice(*dc, p, fill);
    if (!pen.none && pen.width > 1 && pen.style != PS_INSIDEFRAME) {
        p->setPen(QPen(pen.color, pen.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p->drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1));
        p->setPen(Qt::NoPen);
        return true;
    }
    if (!pen.none && pen.style == PS_INSIDEFRAME && pen.width > 1) {
        p->setPen(QPen(pen.color, pen.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p->drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1));
        p->setPen(Qt::NoPen);
        return true;
    }
    StrokeDevice(*dc, p,
                 {r.topLeft(), QPoint(r.right(), r.top()), r.bottomRight(),
                  QPoint(r.left(), r.bottom())},
                 true);
    return true;
}

bool RoundRect(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
               int32_t height)
{
    const auto [dc, p] = Target(hdc);
    if (!p)
        return false;
    const QRect r = DeviceRect(*dc, left, top, right, bottom);
    const Mapping m = MappingOf(dc->st);
    const double rx = std::abs(width * m.sx) / 2, ry = std::abs(height * m.sy) / 2;
    QPainterPath path;
    path.addRoundedRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1), rx, ry);
    FillDevice(*dc, p, path);
    const DevicePen pen = PenOf(*dc);
    if (!pen.none) {
        QPen qp(pen.color, pen.width);
        if (pen.width == 1)
            qp.setCosmetic(true);
        p->setPen(qp);
        p->drawPath(path);
        p->setPen(Qt::NoPen);
    }
    return true;
}

// The pixels of a raster ellipse band, row by row, as rectangles: the pixels
// whose centres lie within or on the ellipse of half-axes (ha + grow,
// hb + grow) about the centre of the box r, and not within or on the one of
// half-axes (ha - shrink, hb - shrink) (shrink < 0: no hole); ha, hb are
// half the distances between the centres of r's edge pixels. A pen of width
// w centred on the outline so covers w pixels across it. Decided by the
// distance from the centre alone, the band is symmetric about both axes.
QPainterPath EllipseBand(const QRect& r, double grow, double shrink, const QRect& bounds)
{
    // Doubled coordinates about the centre: pixel x is at 2x - (l + r).
    const int64_t sumX = int64_t{r.left()} + r.right(), sumY = int64_t{r.top()} + r.bottom();
    const double ha = (r.right() - r.left()) / 2.0, hb = (r.bottom() - r.top()) / 2.0;
    constexpr double kEps = 1e-9;
    // The largest doubled offset of the parity of sumX within limit.
    auto within = [sumX](double limit) {
        int64_t m = static_cast<int64_t>(std::floor(limit));
        if ((m - sumX) % 2 != 0)
            --m;
        return m;
    };
    // Half the width, doubled, of the ellipse (a, b) at the doubled row
    // offset y2; negative outside it.
    auto halfWidth2 = [](double a, double b, double y2) {
        if (a < 0 || b < 0)
            return -1.0;
        const double t = b > 0 ? y2 / (2 * b) : (y2 == 0 ? 0.0 : 2.0);
        return t * t <= 1 + 1e-12 ? 2 * a * std::sqrt(std::max(0.0, 1 - t * t)) : -1.0;
    };
    QPainterPath band;
    const double oa = ha + grow, ob = hb + grow;
    const int top = std::max<int64_t>(bounds.top(), static_cast<int64_t>(std::floor((sumY - 2 * ob) / 2.0)));
    const int bottom = std::min<int64_t>(bounds.bottom(), static_cast<int64_t>(std::ceil((sumY + 2 * ob) / 2.0)));
    for (int y = top; y <= bottom; ++y) {
        const double y2 = 2.0 * y - static_cast<double>(sumY);
        const double outer = halfWidth2(oa, ob, y2);
        if (outer < 0)
            continue;
        const int64_t m = within(outer + kEps);
        if (m < 0)
            continue;
        int64_t hole = -1;  // the largest doubled offset within the hole
        if (shrink >= 0) {
            const double inner = halfWidth2(ha - shrink, hb - shrink, y2);
            if (inner >= 0)
                hole = within(inner + kEps);
        }
        auto span = [&](int64_t from2, int64_t to2) {  // doubled offsets, from2 <= to2
            const int64_t x0 = std::max<int64_t>(bounds.left(), (sumX + from2) / 2);
            const int64_t x1 = std::min<int64_t>(bounds.right(), (sumX + to2) / 2);
            if (x0 <= x1)
                band.addRect(QRectF(static_cast<double>(x0), y, static_cast<double>(x1 - x0 + 1), 1));
        };
        if (hole < 0 || hole >= m) {
            if (hole < 0)
                span(-m, m);
            continue;
        }
        span(-m, -hole - 2);
        span(hole + 2, m);
    }
    return band;
}

bool Ellipse(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const auto [dc, p] = Target(hdc);
    if (!p)
        return false;
    const QRect r = DeviceRect(*dc, left, top, right, bottom);
    if (r.isEmpty())
        return true;
    if (IsRaster(*dc)) {
        // On pixels the fill and a thick pen's ring are decided pixel by
        // pixel, so that the ellipse comes out symmetric.
        const QRect bounds = DeviceBounds(*dc);
        FillDevice(*dc, p, EllipseBand(r, 0, -1, bounds));
        const DevicePen pen = PenOf(*dc);
        if (!pen.none && pen.width > 1) {
            p->setBrush(pen.color);
            p->drawPath(EllipseBand(r, pen.width / 2.0, pen.width / 2.0, bounds));
            p->setBrush(Qt::NoBrush);
            return true;
        }
        if (!pen.none) {
            QPen qp(pen.color, 1);
            qp.setCosmetic(true);
            p->setPen(qp);
            p->drawEllipse(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1));
            p->setPen(Qt::NoPen);
        }
        return true;
    }
    // The outline runs through the centres of the box's edge pixels; a thick
    // pen is centred on it.
    const QRectF path(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1);
    QPainterPath fill;
    fill.addEllipse(path);
    FillDevice(*dc, p, fill);
    const DevicePen pen = PenOf(*dc);
    if (!pen.none) {
        QPen qp(pen.color, pen.width);
        if (pen.width == 1)
            qp.setCosmetic(true);
        p->setPen(qp);
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(path);
        p->setPen(Qt::NoPen);
    }
    return true;
}

bool Arc(HDC hdc, int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys, int32_t xe, int32_t ye)
{
    return DrawArcShape(hdc, l, t, r, b, xs, ys, xe, ye, 0);
}
bool Pie(HDC hdc, int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys, int32_t xe, int32_t ye)
{
    return DrawArcShape(hdc, l, t, r, b, xs, ys, xe, ye, 1);
}
bool Chord(HDC hdc, int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys, int32_t xe, int32_t ye)
{
    return DrawArcShape(hdc, l, t, r, b, xs, ys, xe, ye, 2);
}

bool PolyPolygon(HDC hdc, const POINT* points, const int32_t* counts, int32_t polygons)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !points || !counts || polygons < 1)
        return false;
    QPainter* p = Painter(*dc);
    if (!p)
        return false;
    QPainterPath fill;
    fill.setFillRule(dc->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    std::vector<std::vector<QPoint>> outlines;
    const POINT* at = points;
    for (int32_t k = 0; k < polygons; ++k) {
        if (counts[k] < 2)
            return false;
        std::vector<QPoint> pts;
        QPolygonF poly;
        for (int32_t i = 0; i < counts[k]; ++i) {
            pts.push_back(ToDevice(*dc, at[i].x, at[i].y));
            poly << QPointF(pts.back());
        }
        at += counts[k];
        fill.addPolygon(poly);
        fill.closeSubpath();
        outlines.push_back(std::move(pts));
    }
    FillDevice(*dc, p, fill);
    for (const auto& pts : outlines)
        StrokeDevice(*dc, p, pts, true);
    return true;
}

bool Polygon(HDC hdc, const POINT* points, int32_t count)
{
    return PolyPolygon(hdc, points, &count, 1);
}

bool FillRect(HDC hdc, const RECT& rect, HBRUSH brush)
{
    const auto [dc, p] = Target(hdc);
    if (!p)
        return false;
    const QRect r = DeviceRect(*dc, rect.left, rect.top, rect.right, rect.bottom);
    if (r.isEmpty())
        return true;
    if (!SetBrush(*dc, p, brush))
        return true;
    p->drawRect(QRectF(r.left(), r.top(), r.width(), r.height()));
    p->setBrush(Qt::NoBrush);
    return true;
}

int32_t SetPixel(HDC hdc, int32_t x, int32_t y, int32_t color)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    QPainter* p = Painter(*dc);
    if (!p)
        return CLR_INVALID;
    const QPoint d = ToDevice(*dc, x, y);
    p->fillRect(QRect(d, QSize(1, 1)), ToQColor(color));
    return color & 0xFFFFFF;
}

namespace {

// The colour at device point d of img (inside it), as GetPixel answers it.
int32_t ColourAt(const QImage& img, QPoint d, bool mono)
{
    const QRgb rgb = img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32
                         ? reinterpret_cast<const QRgb*>(img.constScanLine(d.y()))[d.x()]
                         : img.pixel(d);
    return FromQRgb(mono ? ToMono(rgb) : rgb);
}

} // namespace

int32_t GetPixel(HDC hdc, int32_t x, int32_t y)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return CLR_INVALID;
    bool mono = false;
    const QImage* img = RasterOf(*dc, &mono);
    if (!img)
        return CLR_INVALID;
    const QPoint d = ToDevice(*dc, x, y);
    if (!img->rect().contains(d))
        return CLR_INVALID;
    return ColourAt(*img, d, mono);
}

void GetPixelRun(HDC hdc, int32_t x, int32_t y, int32_t count, int32_t* colours)
{
    Dc* dc = FindDc(hdc);
    bool mono = false;
    const QImage* img = dc ? RasterOf(*dc, &mono) : nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const QPoint d = img ? ToDevice(*dc, x + i, y) : QPoint();
        colours[i] = img && img->rect().contains(d) ? ColourAt(*img, d, mono) : CLR_INVALID;
    }
}

int32_t IntersectClipRect(HDC hdc, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return ERROR_REGION;
    QRect r = DeviceRect(*dc, left, top, right, bottom);
    if (dc->st.clip)
        r = r.intersected(*dc->st.clip);
    dc->st.clip = r.isEmpty() ? QRect() : r;
    return r.isEmpty() ? NULLREGION : SIMPLEREGION;
}

// ==== Text ====

bool TextOut(HDC hdc, int32_t x, int32_t y, const QString& text)
{
    return DrawText(hdc, x, y, 0, nullptr, text, nullptr);
}

bool ExtTextOut(HDC hdc, int32_t x, int32_t y, uint32_t options, const RECT* rect,
                const QString& text, const int32_t* dx)
{
    return DrawText(hdc, x, y, options, rect, text, dx);
}

bool GetTextExtentPoint32(HDC hdc, const QString& text, SIZE* size)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !size)
        return false;
    const FontObj& f = FontOf(*dc);
    size->cx = RoundHalfEven(TextAdvance(f, text));
    size->cy = f.tm.tmHeight;
    return true;
}

bool GetTextInkExtent(HDC hdc, const QString& text, RECT* ink)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !ink)
        return false;
    *ink = RECT{};
    if (text.isEmpty())
        return true;
    const FontObj& f = FontOf(*dc);
    const HFONT font = dc->st.font;
    // The ink is what TextOut colours: the line is drawn so, black on white,
    // on a scratch picture with room on every side, and its black pixels are
    // found. Drawn a whole number of pixels away, a line colours the same
    // pixels moved by as much. Ink that reaches the scratch's border may
    // reach further: the line is drawn again with twice the room.
    const int32_t width = std::max(0, RoundHalfEven(TextAdvance(f, text)));
    int32_t room = std::max(8, f.tm.tmHeight / 2);
    for (int tries = 0;; ++tries) {
        QImage scratch(width + 2 * room, f.tm.tmHeight + 2 * room, QImage::Format_RGB32);
        if (scratch.isNull())
            return false;
        scratch.fill(Qt::white);
        const HDC s = CreateImageDC(&scratch);
        SelectObject(s, font);
        SetBkMode(s, TRANSPARENT);
        SetTextColor(s, 0);
        SetTextAlign(s, TA_TOP | TA_LEFT | TA_NOUPDATECP);
        TextOut(s, room, room, text);
        DeleteDC(s);
        int left = scratch.width(), top = scratch.height(), right = -1, bottom = -1;
        for (int y = 0; y < scratch.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            int first = -1, last = -1;
            for (int x = 0; x < scratch.width(); ++x)
                if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
            if (first < 0)
                continue;
            left = std::min(left, first);
            right = std::max(right, last);
            top = std::min(top, y);
            bottom = y;
        }
        if (right < 0)
            return true;
        const bool atBorder =
            left == 0 || top == 0 || right == scratch.width() - 1 || bottom == scratch.height() - 1;
        if (atBorder && tries < 4) {
            room *= 2;
            continue;
        }
        *ink = RECT{left - room, top - room, right + 1 - room, bottom + 1 - room};
        return true;
    }
}

bool GetTextMetrics(HDC hdc, TEXTMETRIC* tm)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !tm)
        return false;
    *tm = FontOf(*dc).tm;
    return true;
}

QString GetTextFace(HDC hdc)
{
    Dc* dc = FindDc(hdc);
    return dc ? FontOf(*dc).faceName : QString();
}

// ==== Block transfers ====

bool BitBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t xSrc,
            int32_t ySrc, uint32_t rop)
{
    return StretchBlt(dst, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

bool StretchBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src,
                int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc, uint32_t rop)
{
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY)
        return PatBlt(dst, x, y, width, height, rop);
    Dc* s = FindDc(src);
    if (!s)
        return false;
    bool mono = false;
    const QImage* img = RasterOf(*s, &mono);
    if (!img)
        return false;
    // Source rectangle in the source's device pixels.
    const QPoint a = ToDevice(*s, xSrc, ySrc);
    const QPoint b = ToDevice(*s, xSrc + widthSrc, ySrc + heightSrc);
    const QImage copy = img->copy();  // the source may be the destination
    return StretchCore(dst, x, y, width, height, copy, a.x(), a.y(), b.x() - a.x(), b.y() - a.y(),
                       rop, mono, s->st.bkColor);
}

bool StretchImage(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, const QImage& src,
                  int32_t xSrc, int32_t ySrc, int32_t widthSrc, int32_t heightSrc, uint32_t rop)
{
    if (src.isNull())
        return false;
    return StretchCore(dst, x, y, width, height, src, xSrc, ySrc, widthSrc, heightSrc, rop, false, 0);
}

bool PatBlt(HDC hdc, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t rop)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return false;
    const QRect r = DeviceRect(*dc, x, y, x + width, y + height);
    if (r.isEmpty())
        return true;
    if (IsRaster(*dc)) {
        int32_t pat = 0;
        QImage tile;
        if (Obj* o = FindObj(dc->st.brush); o && o->kind == Kind::Brush && o->brush.style != BS_NULL) {
            pat = o->brush.color;
            if (o->brush.style == BS_PATTERN)
                tile = PatternTile(*dc, o->brush);
        } else if (rop == PATCOPY) {
            return true;
        }
        bool mono = false;
        QImage* img = RasterOf(*dc, &mono);
        if (!img || img->isNull())
            return false;
        EndPainter(*dc);
        QRect area = r.intersected(img->rect());
        if (dc->st.clip)
            area = area.intersected(*dc->st.clip);
        for (int yy = area.top(); yy <= area.bottom(); ++yy) {
            QRgb* row = reinterpret_cast<QRgb*>(img->scanLine(yy));
            for (int xx = area.left(); xx <= area.right(); ++xx) {
                const uint32_t d = static_cast<uint32_t>(FromQRgb(row[xx]));
                if (!tile.isNull())  // tiled from the device origin
                    pat = FromQRgb(tile.pixel(xx % tile.width(), yy % tile.height()));
                const QRgb out = ToQRgb(static_cast<int32_t>(Combine(rop, 0, d, static_cast<uint32_t>(pat))));
                row[xx] = mono ? ToMono(out) : out;
            }
        }
        return true;
    }
    QPainter* p = Painter(*dc);
    if (!p)
        return false;
    if (rop == BLACKNESS)
        p->fillRect(r, Qt::black);
    else if (rop == WHITENESS)
        p->fillRect(r, Qt::white);
    else if (rop == PATCOPY && SetBrush(*dc, p, dc->st.brush))
        p->drawRect(QRectF(r.left(), r.top(), r.width(), r.height()));
    return true;
}

// ==== Device caps ====

int32_t GetDeviceCaps(HDC hdc, int32_t index)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return 0;
    const double dpi = DpiOf(*dc);
    int32_t w = 0, h = 0;
    QRect paper;
    if (dc->kind == DcKind::Printer && !dc->printer) {
        w = dc->vectorImage->width();
        h = dc->vectorImage->height();
        paper = QRect(0, 0, w, h);
    } else if (dc->kind == DcKind::Printer) {
        const QRect page = dc->printer->pageLayout().paintRectPixels(dc->printer->resolution());
        w = page.width();
        h = page.height();
        paper = dc->printer->pageLayout().fullRectPixels(dc->printer->resolution());
        paper.moveTopLeft(QPoint(-page.left(), -page.top()));
    } else if (const QImage* img = RasterOf(*dc)) {
        w = img->width();
        h = img->height();
    }
    switch (index) {
    case BITSPIXEL:
        if (dc->kind == DcKind::Printer)
            return 24;
        if (dc->kind == DcKind::Memory) {
            bool mono = false;
            RasterOf(*dc, &mono);
            if (mono)
                return 1;
        }
        return platform::Screen().bitsPerPixel;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return RoundHalfEven(dpi);
    case HORZRES: return w;
    case VERTRES: return h;
    case HORZSIZE: return RoundHalfEven(w * 25.4 / dpi);
    case VERTSIZE: return RoundHalfEven(h * 25.4 / dpi);
    case PHYSICALWIDTH: return dc->kind == DcKind::Printer ? paper.width() : 0;
    case PHYSICALHEIGHT: return dc->kind == DcKind::Printer ? paper.height() : 0;
    case PHYSICALOFFSETX: return dc->kind == DcKind::Printer ? -paper.left() : 0;
    case PHYSICALOFFSETY: return dc->kind == DcKind::Printer ? -paper.top() : 0;
    default: return 0;
    }
}

} // namespace platform::gdi
