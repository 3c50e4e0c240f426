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

#include <QFile>
#include <QFileInfo>
#include <algorithm>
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
int32_t Width(platform::Surface& d, const QString& s) { return vb::CLng(d.TextWidth(s)); }

// The length of the longest start of sText no wider than lW (the widths of
// starts grow with their length), never ending between the two halves of a
// character outside the basic plane. sText itself is wider than lW.
qsizetype LongestFittingStart(platform::Surface& d, const QString& sText, int32_t lW)
{
    qsizetype fits = 0, wider = sText.size();
    while (wider - fits > 1) {
        const qsizetype mid = fits + (wider - fits) / 2;
        if (Width(d, sText.left(mid)) <= lW)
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
    QString text;
    const bool read = Trap(kObject, QStringLiteral("InstructionSheet"), QString(), [&] {
        const QString sPath = GamePlay::GamePlayFilePath();
        const QString found = basCommon::MatchExistingPath(sPath);
        QFile file(found);
        if (found.isEmpty() || !QFileInfo(found).isFile() || !file.open(QIODevice::ReadOnly)) {
            ReportUnusableFile(QStringLiteral("open"), sPath,
                               found.isEmpty() ? vb::ErrFileNotFound : vb::ErrPathFileAccess);
            return false;
        }
        // The whole file is read before any line is printed: a read error
        // stops the sheet with its message, before it has begun.
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            ReportUnusableFile(QStringLiteral("read"), sPath, vb::ErrDeviceIO);
            return false;
        }
        text = platform::DecodeText(bytes);
        return true;
    });
    if (read)
        PrintGamePlayText(text, progress);
    return read;
}

void clsRenderDestination::PrintGamePlayText(const QString& sText, PrintProgress* progress)
{
    using DrawingExits::PassOver;
    const QStringList lines = GamePlay::SplitGamePlayLines(sText);
    std::vector<std::pair<QString, QString>> tags;
    PassOver([&] { tags = GamePlay::GameTags(); });

    // The reading state kept from line to line.
    int32_t lX = 0, lY = 0, lW = 0, lSize = 0;
    QString sFont, sJ;
    bool bBold = false, bItalic = false;

    int32_t reported = -1000;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int32_t perMille = static_cast<int32_t>(i * 1000 / lines.size());
        if (progress && perMille / 100 != reported / 100) {
            progress->LetProgress(perMille);
            reported = perMille;
        }
        QString line = lines[i];
        PassOver([&] { line = GamePlay::SubstituteTags(line, tags); });

        GamePlay::Region region;
        if (GamePlay::RegionCommand(line, region)) {
            lX = vb::CLng(region.fLeft * m_dblDPI);
            lY = vb::CLng(region.fTop * m_dblDPI);
            lW = vb::CLng(region.fWidth * m_dblDPI);
            continue;
        }
        if (GamePlay::IsBlankLine(line))
            continue;

        bool bad = false;
        PassOver([&] { bad = GamePlay::ParseGamePlayLine(line, sFont, lSize, sJ, bBold, bItalic); });
        if (bad) {
            platform::MsgBox(QStringLiteral("An error occurred processing one of the lines in the GamePlay.dat file."));
            return;
        }
        PassOver([&] {
            const int32_t h = vb::CLng(lSize * m_dblDPI / 72);
            TextBlock(line, lX, lY, lW, sFont, h, bBold, bItalic, sJ);
        });
    }
}

void clsRenderDestination::TextBlock(QString& sText, int32_t lX, int32_t& lY, int32_t lW, const QString& sFont,
                                     int32_t lSize, bool bBold, bool bItalic, const QString& sJ)
{
    Trap(kObject, QStringLiteral("TextBlock"), ErrArgs(sText, lX, lY, lW, sFont, lSize, bBold, bItalic, sJ), [&] {
        platform::Surface& d = Dest();
        // One text line is printed as lines of its own only: a line break
        // that came with a tag's text is a blank.
        QString text = sText;
        sText.clear();
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        text = GamePlay::TrimBlanks(text);

        const int64_t pageBottom = static_cast<int64_t>(d.ScaleHeight());
        const auto nextLine = [&] {
            lY = static_cast<int32_t>(std::min<int64_t>(int64_t{lY} + lSize, std::numeric_limits<int32_t>::max()));
        };
        // Nothing has a place in a region without width (text before the
        // first region command).
        if (text.isEmpty() || lW <= 0) {
            nextLine();
            return;
        }
        SetFittedFont(sFont, bBold, bItalic, lSize * 0.625);
        while (!text.isEmpty()) {
            // Text below the page is lost; the rest of it is not measured.
            if (int64_t{lY} + lSize > pageBottom) {
                nextLine();
                return;
            }
            QString line = text, rest;
            if (Width(d, text) > lW) {
                const qsizetype k = LongestFittingStart(d, text, lW);
                // The last blank within the start that fits, or the one
                // right after it, ends the line; without one the word is
                // cut; a word of which not one character fits is left out.
                const qsizetype q = text.lastIndexOf(QLatin1Char(' '), k);
                if (q > 0) {
                    line = text.left(q);
                    rest = text.mid(q + 1);
                } else if (k > 0) {
                    line = text.left(k);
                    rest = text.mid(k);
                } else {
                    const qsizetype b = text.indexOf(QLatin1Char(' '));
                    line.clear();
                    rest = b < 0 ? QString() : text.mid(b + 1);
                }
                line = GamePlay::TrimBlanks(line);
                rest = GamePlay::TrimBlanks(rest);
            }
            if (!line.isEmpty()) {
                const int32_t w = Width(d, line);
                int32_t x = lX;
                if (sJ == QLatin1String("C"))
                    x = vb::CLng((lW - w) / 2.0 + lX);
                else if (sJ == QLatin1String("R"))
                    x = lX + lW - w;
                d.LetCurrentX(static_cast<float>(x));
                d.LetCurrentY(static_cast<float>(lY));
                d.Print(line);
            }
            nextLine();
            text = rest;
        }
    });
}
