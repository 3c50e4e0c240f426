// The render destination's instruction sheet: the game-play file read and
// printed line by line, and the word-wrapped text block of one text line.

#include "printing/clsRenderDestination.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "model/DrawingExits.h"
#include "platform/MsgBox.h"
#include "platform/ProfileFile.h"
#include "platform/vbrt.h"
#include "printing/GamePlay.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using vb::vbCrLf;

namespace {

const QString kObject = QStringLiteral("clsRenderDestination!");

// "Unable to open ..." or "Unable to read ..." with the error's text.
void ReportUnusableFile(const QString& sVerb, const QString& sPath, int32_t lError)
{
    platform::MsgBox(QStringLiteral("Unable to ") + sVerb + QStringLiteral(" the file named '") + sPath
                         + QStringLiteral("'.") + vbCrLf + vbCrLf + QStringLiteral("The following error was reported: ")
                         + vbCrLf + vbCrLf + vb::DefaultDescription(lError) + vbCrLf + vbCrLf
                         + QStringLiteral("The instruction sheet cannot be printed without this file."),
                     platform::vbInformation);
}

// The width of a text in the destination's font, in whole pixels.
int32_t Width(platform::Surface& d, QStringView s) { return vb::CLng(d.TextWidth(s.toString())); }

// The length of the longest start of sText no wider than lW (the widths of
// starts grow with their length), never ending between the two halves of a
// character outside the basic plane. sText itself is wider than lW.
qsizetype LongestFittingStart(platform::Surface& d, QStringView sText, int32_t lW)
{
    qsizetype fits = 0, wider = sText.size();
    while (wider - fits > 1) {
        const qsizetype mid = fits + (wider - fits) / 2;
        if (Width(d, sText.first(mid)) <= lW)
            fits = mid;
        else
            wider = mid;
    }
    if (fits > 0 && sText[fits - 1].isHighSurrogate())
        --fits;
    return fits;
}

} // namespace

bool clsRenderDestination::InstructionSheet(PrintProgress* progress)
{
    return Trap(kObject, QStringLiteral("InstructionSheet"), QString(), [&] {
        const QString sPath = GamePlay::GamePlayFilePath();
        const QString found = basCommon::MatchExistingPath(sPath);
        QFile file(found);
        if (found.isEmpty() || !QFileInfo(found).isFile() || !file.open(QIODevice::ReadOnly)) {
            ReportUnusableFile(QStringLiteral("open"), sPath,
                               found.isEmpty() ? vb::ErrFileNotFound : vb::ErrPathFileAccess);
            return false;
        }
        // The file is read through once before any line is printed: a read
        // error stops the sheet with its message, before it has begun.
        GamePlay::LineReader lines(file);
        if (!lines.Start()) {
            ReportUnusableFile(QStringLiteral("read"), sPath, vb::ErrDeviceIO);
            return false;
        }
        const bool printed = PrintGamePlayLines(lines, progress);
        if (lines.Failed()) {
            ReportUnusableFile(QStringLiteral("read"), sPath, vb::ErrDeviceIO);
            return false;
        }
        if (!printed) {
            platform::MsgBox(QStringLiteral("Nothing was printed from the file named '") + sPath + QStringLiteral("'.")
                                 + vbCrLf + vbCrLf
                                 + QStringLiteral("It holds no text line that prints on the instruction sheet."),
                             platform::vbInformation);
            return false;
        }
        return true;
    });
}

bool clsRenderDestination::PrintGamePlayText(const QByteArray& bytes, PrintProgress* progress)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    GamePlay::LineReader lines(buffer);
    return lines.Start() && PrintGamePlayLines(lines, progress);
}

bool clsRenderDestination::PrintGamePlayLines(GamePlay::LineReader& lines, PrintProgress* progress)
{
    using DrawingExits::PassOver;
    std::vector<std::pair<QString, QString>> tags;
    PassOver([&] { tags = GamePlay::GameTags(); });

    // The reading state kept from line to line.
    int32_t lX = 0, lY = 0, lW = 0, lSize = 0;
    int32_t lBottom = std::numeric_limits<int32_t>::max();
    bool bOneLine = false;
    QString sFont, sJ;
    bool bBold = false, bItalic = false;

    // The text lines laid out so far, by what they print and where, with
    // the line position after them. A page never shows more different text
    // lines than this: past it the file is read no further, so that the
    // time and memory of a sheet do not grow with its file.
    constexpr qsizetype kMostLaidOut = 4096;
    QHash<size_t, int32_t> done;

    const int32_t before = m_lLinesPrinted;
    int32_t reported = -1000;
    QString line;
    while (lines.Next(line)) {
        const int32_t perMille = lines.PerMille();
        if (progress && perMille / 100 != reported / 100) {
            progress->LetProgress(perMille);
            reported = perMille;
        }
        PassOver([&] { line = GamePlay::SubstituteTags(line, tags); });

        GamePlay::Region region;
        if (GamePlay::RegionCommand(line, region)) {
            lX = vb::CLng(region.fLeft * m_dblDPI);
            lY = vb::CLng(region.fTop * m_dblDPI);
            lW = vb::CLng(region.fWidth * m_dblDPI);
            lBottom = region.fBottom > 0 ? vb::CLng(region.fBottom * m_dblDPI) : std::numeric_limits<int32_t>::max();
            bOneLine = region.bOneLine;
            continue;
        }
        if (GamePlay::IsBlankLine(line))
            continue;

        bool bad = false;
        PassOver([&] { bad = GamePlay::ParseGamePlayLine(line, sFont, lSize, sJ, bBold, bItalic); });
        if (bad) {
            platform::MsgBox(QStringLiteral("An error occurred processing one of the lines in the GamePlay.dat file."));
            break;
        }
        PassOver([&] {
            // A text line that was printed before in the same place and the
            // same font prints nothing new: it is not laid out again, only
            // moves down as it did then.
            const size_t key = qHashMulti(0, line, lX, lY, lW, lBottom, bOneLine, sFont, lSize, bBold, bItalic, sJ);
            if (const auto seen = done.find(key); seen != done.end()) {
                lY = *seen;
                return;
            }
            int32_t h = vb::CLng(lSize * m_dblDPI / 72);
            if (bOneLine)
                h = OneLineHeight(line, lW, sFont, h, bBold, bItalic);
            TextBlock(line, lX, lY, lW, sFont, h, bBold, bItalic, sJ, lBottom);
            done.insert(key, lY);
        });
        if (done.size() >= kMostLaidOut) {
            platform::MsgBox(QStringLiteral("The file named '") + GamePlay::GamePlayFilePath()
                                 + QStringLiteral("' holds more text than one instruction sheet can show.") + vbCrLf
                                 + vbCrLf + QStringLiteral("Only its first ") + QString::number(kMostLaidOut)
                                 + QStringLiteral(" different text lines were printed."),
                             platform::vbInformation);
            break;
        }
    }
    return m_lLinesPrinted > before;
}

int32_t clsRenderDestination::OneLineHeight(const QString& sText, int32_t lW, const QString& sFont, int32_t lSize,
                                            bool bBold, bool bItalic)
{
    const QString text = GamePlay::PrintableText(sText).left(MostCharactersOnALine(lW));
    if (text.isEmpty() || lW <= 0 || lSize <= 0)
        return lSize;
    platform::Surface& d = Dest();
    SetFittedFont(sFont, bBold, bItalic, lSize * 0.625);
    const int32_t w = Width(d, text);
    if (w <= lW)
        return lSize;
    // Widths grow about in proportion to the size; a size that is still a
    // little too wide is made smaller until it fits.
    int32_t h = static_cast<int32_t>(std::floor(static_cast<double>(lSize) * lW / w));
    while (h > 1) {
        SetFittedFont(sFont, bBold, bItalic, h * 0.625);
        if (Width(d, text) <= lW)
            break;
        --h;
    }
    return std::max(h, 1);
}

qsizetype clsRenderDestination::MostCharactersOnALine(int32_t lW)
{
    // No character of a font is narrower than half a device pixel, at any
    // size that can be read: no line holds more than two characters for
    // each pixel of its width.
    return std::max<qsizetype>(1, 2 * qsizetype{std::max(lW, 0)});
}

void clsRenderDestination::TextBlock(QString& sText, int32_t lX, int32_t& lY, int32_t lW, const QString& sFont,
                                     int32_t lSize, bool bBold, bool bItalic, const QString& sJ, int32_t lBottom)
{
    Trap(kObject, QStringLiteral("TextBlock"), ErrArgs(sText, lX, lY, lW, sFont, lSize, bBold, bItalic, sJ), [&] {
        platform::Surface& d = Dest();
        // One text line is printed as lines of its own only: a line break
        // that came with a tag's text is a blank.
        const QString text = GamePlay::PrintableText(sText);
        sText.clear();

        const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(d.ScaleHeight()), lBottom);
        const auto nextLine = [&] {
            lY = static_cast<int32_t>(std::min<int64_t>(int64_t{lY} + lSize, std::numeric_limits<int32_t>::max()));
        };
        // Nothing has a place in a region without width (text before the
        // first region command), nor on a line without height.
        if (text.isEmpty() || lW <= 0 || lSize <= 0) {
            nextLine();
            return;
        }
        const qsizetype most = MostCharactersOnALine(lW);
        // Only the start of the remaining text that can be on the line is
        // measured: a window of characters, doubled until it is wider than
        // the region, so that a line costs in proportion to its own length
        // and not to the text after it. The next line begins with the
        // window the last one needed.
        qsizetype window = 64;
        qsizetype at = 0;   // where the remaining text begins
        bool fontSet = false;
        while (at < text.size()) {
            // Text below the region is lost; the rest of it is not measured.
            if (int64_t{lY} + lSize > bottom) {
                nextLine();
                return;
            }
            if (!fontSet) {
                SetFittedFont(sFont, bBold, bItalic, lSize * 0.625);
                fontSet = true;
            }
            const QStringView rest = QStringView(text).sliced(at);
            qsizetype n = std::min({window, rest.size(), most});
            bool wider = Width(d, rest.first(n)) > lW;
            while (!wider && n < rest.size() && n < most) {
                n = std::min({2 * n, rest.size(), most});
                wider = Width(d, rest.first(n)) > lW;
            }
            window = n;

            QStringView line = rest;
            qsizetype next = rest.size();   // where the text after the line begins
            if (wider || n < rest.size()) {
                const qsizetype k = wider ? LongestFittingStart(d, rest.first(n), lW) : n;
                // The last blank within the start that fits, or the one
                // right after it, ends the line; without one the word is
                // cut; a word of which not one character fits is left out.
                const qsizetype q = rest.first(k + 1).lastIndexOf(QLatin1Char(' '));
                if (q > 0) {
                    line = rest.first(q);
                    next = q + 1;
                } else if (k > 0) {
                    line = rest.first(k);
                    next = k;
                } else {
                    const qsizetype b = rest.indexOf(QLatin1Char(' '));
                    line = {};
                    next = b < 0 ? rest.size() : b + 1;
                }
            }
            at += next;
            while (at < text.size() && text[at] == QLatin1Char(' '))
                ++at;

            const QString printed = GamePlay::TrimBlanks(line.toString());
            if (!printed.isEmpty()) {
                const int32_t w = Width(d, printed);
                int32_t x = lX;
                if (sJ == QLatin1String("C"))
                    x = vb::CLng((lW - w) / 2.0 + lX);
                else if (sJ == QLatin1String("R"))
                    x = lX + lW - w;
                d.LetCurrentX(static_cast<float>(x));
                d.LetCurrentY(static_cast<float>(lY));
                d.Print(printed);
                ++m_lLinesPrinted;
            }
            nextLine();
        }
    });
}
