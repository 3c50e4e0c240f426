#pragma once
// Large test pictures for the memory and speed measurements of big-picture
// games: uncompressed 24-bit BMP files written a row at a time (a 6000 x 6000
// picture is 108 MB on disk and 144 MB decoded), each with its own pixels,
// and game files made from a sample game with such pictures on its elements.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <cstdint>

namespace bigpictures {

// Writes a w x h 24-bit BMP whose pixels depend on seed (smooth gradients
// crossed by bands, different for every seed). False when it cannot be
// written.
inline bool WriteBmp(const QString& path, int32_t w, int32_t h, int seed)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const int64_t rowBytes = (int64_t{w} * 3 + 3) / 4 * 4;
    const int64_t imageBytes = rowBytes * h;
    QByteArray head(54, '\0');
    char* p = head.data();
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(54 + imageBytes), p + 2);
    qToLittleEndian<quint32>(54, p + 10);
    qToLittleEndian<quint32>(40, p + 14);
    qToLittleEndian<qint32>(w, p + 18);
    qToLittleEndian<qint32>(h, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(24, p + 28);
    qToLittleEndian<quint32>(static_cast<quint32>(imageBytes), p + 34);
    qToLittleEndian<qint32>(3780, p + 38);
    qToLittleEndian<qint32>(3780, p + 42);
    if (f.write(head) != head.size())
        return false;
    QByteArray row(static_cast<qsizetype>(rowBytes), '\0');
    for (int32_t y = 0; y < h; ++y) {
        auto* q = reinterpret_cast<uint8_t*>(row.data());
        for (int32_t x = 0; x < w; ++x, q += 3) {
            q[0] = static_cast<uint8_t>((int64_t{x} * 255) / w + seed * 29);
            q[1] = static_cast<uint8_t>((int64_t{y} * 255) / h + seed * 53);
            q[2] = static_cast<uint8_t>((((x + seed * 97) / 250 + y / 250) % 2) * 160 + seed * 7);
        }
        if (f.write(row) != row.size())
            return false;
    }
    return f.flush();
}

// The game text of a sample game with its first `count` picture references
// (in file order: the 28 spaces, the 4 corners, the 4 money notes, then the
// 6 tokens) pointing at pictures[0..count-1], each shown whole (zoom 0, no
// centre). Paths are written with the file's "\" separators.
inline QString WithPictures(const QString& gameText, const QStringList& pictures, int count)
{
    // A picture reference is a quoted path followed by its centre and zoom.
    static const QRegularExpression ref(QStringLiteral("\"[^\"\\r\\n]*\",\\s*-?[0-9.]+,\\s*-?[0-9.]+,\\s*-?[0-9.]+"));
    QString out;
    qsizetype from = 0;
    int n = 0;
    for (QRegularExpressionMatchIterator it = ref.globalMatch(gameText); it.hasNext() && n < count;) {
        const QRegularExpressionMatch m = it.next();
        out += gameText.mid(from, m.capturedStart() - from);
        QString stored = pictures.at(n++);
        stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
        out += QLatin1Char('"') + stored + QStringLiteral("\",0,0,0");
        from = m.capturedEnd();
    }
    return out + gameText.mid(from);
}

} // namespace bigpictures
