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

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace GamePlay {

// The file in the program folder: "GamePlay.dat", else "GamePlay_US.dat".
QString GamePlayFilePath();

// The lines of the file's text; a line ends at CR LF, LF or CR.
QStringList SplitGamePlayLines(const QString& sText);

// sLine with every occurrence of sTag (letter case included) replaced by
// sValue. Text that a replacement inserted is not searched again, so a value
// holding its own tag is inserted once.
QString MakeSubstitutions(const QString& sLine, const QString& sTag, const QString& sValue);

// The tags in the order they are replaced, with the current game's texts:
// the game's title (game name and title word), the texts of the two News
// spaces and of the four corners, line breaks turned into blanks.
std::vector<std::pair<QString, QString>> GameTags();
// sLine with every tag of tags replaced, in their order.
QString SubstituteTags(const QString& sLine, const std::vector<std::pair<QString, QString>>& tags);

// A region of the page in inches: "<Head>" across the page below its top
// edge, "<Col1>" and "<Col2>" the two columns below the head.
struct Region {
    double fLeft = 0;
    double fTop = 0;
    double fWidth = 0;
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

} // namespace GamePlay
