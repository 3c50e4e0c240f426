#pragma once
// The game-play file behind the instruction sheet: plain text lines, each a
// region command ("<Head>", "<Col1>", "<Col2>"), a blank line, or a text
// line "font, size, align, style: text" (the style and its colon may be left
// out). Tags such as "<VELMORA>" or "<START>" in a line are replaced by the
// game's own texts before the line is looked at.
//
// These are the rules of the file alone, without any drawing, so that they
// can be tested and fuzzed on their own; clsRenderDestination::
// InstructionSheet reads the file and prints it with them.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class QIODevice;

namespace GamePlay {

// The file in the program folder: "GamePlay.dat", else "GamePlay_US.dat".
QString GamePlayFilePath();

// The most of one line that is kept: bytes of a line read, characters of a
// line whose tags were replaced. The sheet is one page, and no page shows
// this much of one line at a legible size: the rest of a longer line is
// passed over, so that a file of any size is read in little memory.
constexpr qsizetype kMaxLineLength = 1 << 20;

// Reads the lines of a game-play file one at a time, holding no more than
// one line of it. The text is UTF-8 when the whole file is valid UTF-8 (a
// byte-order mark at its start left out), else Windows-1252, as every text
// file is read; a line ends at CR LF, LF or CR; of a line longer than
// kMaxLineLength bytes only its start is kept.
class LineReader {
public:
    explicit LineReader(QIODevice& device);
    // Reads the device once to choose the encoding, then returns to its
    // start. False when reading failed.
    bool Start();
    // The next line; false at the end of the file or when reading failed.
    bool Next(QString& sLine);
    // True when reading the device failed.
    bool Failed() const { return m_bFailed; }
    // The share of the file read so far, in per mille.
    int32_t PerMille() const;

private:
    bool Fill();

    QIODevice& m_device;
    QByteArray m_chunk;
    qsizetype m_next = 0;          // the first byte of m_chunk not yet taken
    bool m_bUtf8 = true;
    bool m_bFirst = true;          // no line has been read yet
    bool m_bAfterCR = false;       // the last line ended at a CR
    bool m_bFailed = false;
    int64_t m_read = 0;            // bytes read from the device
    int64_t m_size = 0;
};

// sLine with every occurrence of sTag (letter case included) replaced by
// sValue. Text that a replacement inserted is not searched again, so a value
// holding its own tag is inserted once. The result is cut after maxLength
// characters.
QString MakeSubstitutions(const QString& sLine, const QString& sTag, const QString& sValue,
                          qsizetype maxLength = kMaxLineLength);

// The tags in the order they are replaced, with the current game's texts:
// the game's title (game name and title word), the texts of the two News
// spaces and of the four corners, line breaks turned into blanks.
std::vector<std::pair<QString, QString>> GameTags();
// sLine with every tag of tags replaced, in their order, cut after
// kMaxLineLength characters.
QString SubstituteTags(const QString& sLine, const std::vector<std::pair<QString, QString>>& tags);

// A region of the page in inches: "<Head>" across the page below its top
// edge, "<Col1>" and "<Col2>" the two columns below the head. Nothing
// printed in a region reaches below its bottom: the head ends where the
// columns begin, a column (fBottom 0) at the page's bottom. The head is the
// sheet's heading: each of its text lines is printed on one line, in a
// smaller size when it is wider than the region (bOneLine).
struct Region {
    double fLeft = 0;
    double fTop = 0;
    double fWidth = 0;
    double fBottom = 0;
    bool bOneLine = false;
};
// The region a line commands (the whole line, letter case included), or
// false when it is no region command.
bool RegionCommand(const QString& sLine, Region& region);

// True for the empty line and a line of blanks only.
bool IsBlankLine(const QString& sLine);

// Reads the fields of a text line. On return sLine holds the text; sFont,
// lSize (points, whole, 0 to 32767), sJ ("L", "C" or "R") and the style
// flags receive the fields that were read and keep their values where a
// field is absent or bad. Every field is read even after a bad one. True
// when a field was bad.
bool ParseGamePlayLine(QString& sLine, QString& sFont, int32_t& lSize, QString& sJ, bool& bBold,
                       bool& bItalic);

// The text with the blanks at both of its ends removed (only blanks).
QString TrimBlanks(const QString& s);

// The text of a text line as it prints: its line breaks (a tag's text may
// bring them) blanks, and trimmed.
QString PrintableText(const QString& sText);

} // namespace GamePlay
