#include "printing/GamePlay.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/vbrt.h"

#include <cmath>

namespace GamePlay {

QString GamePlayFilePath()
{
    const QString folder = platform::ProgramFolder();
    const QString sPath = folder + QStringLiteral("/GamePlay.dat");
    if (basCommon::DoesFileExist(sPath))
        return sPath;
    return folder + QStringLiteral("/GamePlay_US.dat");
}

QStringList SplitGamePlayLines(const QString& sText)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < sText.size(); ++i) {
        const QChar c = sText[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << sText.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < sText.size() && sText[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < sText.size())
        lines << sText.mid(start);
    return lines;
}

QString MakeSubstitutions(const QString& sLine, const QString& sTag, const QString& sValue)
{
    if (sTag.isEmpty())
        return sLine;
    QString out = sLine;
    // Replacing goes on after the inserted value, never inside it.
    return out.replace(sTag, sValue, Qt::CaseSensitive);
}

std::vector<std::pair<QString, QString>> GameTags()
{
    using basPosit::CRLF2Space;
    // The board shows the game name and the title word apart; the title
    // keeps them apart with one blank.
    const QString name = TrimBlanks(CRLF2Space(basPosit::SpecialTexts[1].Text));
    const QString word = TrimBlanks(CRLF2Space(basPosit::SpecialTexts[0].Text));
    const QString title = name.isEmpty() || word.isEmpty() ? name + word : name + QLatin1Char(' ') + word;
    return {
        {QStringLiteral("<VELMORA>"), title},
        {QStringLiteral("<GOOD NEWS>"), CRLF2Space(basPosit::Spaces(3).TextAll())},
        {QStringLiteral("<BAD NEWS>"), CRLF2Space(basPosit::Spaces(17).TextAll())},
        {QStringLiteral("<START>"), CRLF2Space(basPosit::Corners(0).TextAll(0))},
        {QStringLiteral("<DETENTION>"), CRLF2Space(basPosit::Corners(1).TextAll(0))},
        {QStringLiteral("<REST STOP>"), CRLF2Space(basPosit::Corners(2).TextAll(0))},
        {QStringLiteral("<FATE>"), CRLF2Space(basPosit::Corners(3).TextAll(0))},
    };
}

QString SubstituteTags(const QString& sLine, const std::vector<std::pair<QString, QString>>& tags)
{
    QString out = sLine;
    for (const auto& [tag, value] : tags)
        out = MakeSubstitutions(out, tag, value);
    return out;
}

bool RegionCommand(const QString& sLine, Region& region)
{
    if (sLine == QLatin1String("<Head>"))
        region = {1.0, 0.75, 6.0};
    else if (sLine == QLatin1String("<Col1>"))
        region = {1.0, 1.375, 2.75};
    else if (sLine == QLatin1String("<Col2>"))
        region = {4.25, 1.375, 2.75};
    else
        return false;
    return true;
}

bool IsBlankLine(const QString& sLine)
{
    for (const QChar c : sLine)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

QString TrimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

namespace {

// Takes the field before the first sep of sLine, trimmed, and leaves the
// trimmed rest in sLine; false (sLine unchanged) when there is no sep.
bool TakeField(QString& sLine, QChar sep, QString& sField)
{
    const qsizetype at = sLine.indexOf(sep);
    if (at < 0)
        return false;
    sField = TrimBlanks(sLine.left(at));
    sLine = TrimBlanks(sLine.mid(at + 1));
    return true;
}

} // namespace

bool ParseGamePlayLine(QString& sLine, QString& sFont, int32_t& lSize, QString& sJ, bool& bBold, bool& bItalic)
{
    bool bad = false;
    QString field;

    // Font; the two short names cross over, as the file format has them.
    if (TakeField(sLine, QLatin1Char(','), field)) {
        if (field.compare(QLatin1String("times"), Qt::CaseInsensitive) == 0)
            sFont = QStringLiteral("Arial");
        else if (field.compare(QLatin1String("arial"), Qt::CaseInsensitive) == 0)
            sFont = QStringLiteral("Times New Roman");
        else
            sFont = field;
    } else {
        bad = true;
    }

    // Size in whole points. A negative size would move the text upward over
    // what was printed before, so it is a bad field like one that is no
    // number.
    if (TakeField(sLine, QLatin1Char(','), field)) {
        double value = 0;
        if (vb::IsNumeric(field, &value) && std::floor(value) >= 0 && std::floor(value) <= 32767)
            lSize = static_cast<int32_t>(std::floor(value));
        else
            bad = true;
    } else {
        bad = true;
    }

    // Alignment, capital letters only.
    if (TakeField(sLine, QLatin1Char(','), field)) {
        if (field == QLatin1String("L") || field == QLatin1String("C") || field == QLatin1String("R"))
            sJ = field;
        else
            bad = true;
    } else {
        bad = true;
    }

    // Style, only when the line holds a colon; else the style stays.
    if (sLine.contains(QLatin1Char(':'))) {
        TakeField(sLine, QLatin1Char(':'), field);
        if (field == QLatin1String("R") || field == QLatin1String("B") || field == QLatin1String("I")
            || field == QLatin1String("BI")) {
            bBold = field.contains(QLatin1Char('B'));
            bItalic = field.contains(QLatin1Char('I'));
        } else {
            bad = true;
        }
    }
    return bad;
}

} // namespace GamePlay
