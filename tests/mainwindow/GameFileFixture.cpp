/*
 * Sets up and helps the game-file tests, which run with no window. SetUp installs every data file
 * into the program folder, prepares the error log, the ini path and a fresh board model, and hands
 * GameFile hooks that only count caption updates and redraws. The helpers read and write game
 * files as CRLF-separated lines. ModelState lists the model in a fixed order that tests index
 * into: 28 spaces, 4 corners, 24 news cards, 4 notes, 6 tokens, then the special texts and side
 * bands. ArmAutoSave runs the start-up choice of game and then zeroes everything the tests count.
 */
#include "GameFileFixture.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFile>

namespace testsupport {

// The order of the steps follows start-up: files, folders, log and ini come first, and only then
// is the board model built.
void GameFileTest::SetUp()
{
    MainWindowTest::SetUp();
    InstallAllProgramFiles();
    GamesFolder();
    basErrLog::ErrInit(0, 60000);
    basCommon::InitIniPath(0);
    basPosit::PosInit();
    // The caption and redraw hooks only count their calls, and the third hook is left empty.
    GameFile::SetWindow({[this] { ++captions; }, [this] { ++redraws; }, {}});
}

void GameFileTest::InstallAllProgramFiles() const
{
    InstallProgramFiles(QDir(QStringLiteral(VELMORA_DATA_DIR)).entryList(QDir::Files));
}

// One trailing CRLF is removed first so the split gives no empty last line; "a\r\nb\r\n" gives
// ["a", "b"].
QStringList GameFileTest::FileLines(const QString& path)
{
    QString text = QString::fromUtf8(FileBytes(path));
    if (text.endsWith(vb::vbCrLf))
        text.chop(2);
    return text.split(vb::vbCrLf);
}

// The source is read in full before the target is written, so source and target may be the same
// file.
QString GameFileTest::WriteVariant(const QString& source, const QString& target, int n, const char* replacement) const
{
    QStringList lines = FileLines(source);
    // For example, n = 2 replaces lines[1], the title line, while cutting with n = 1 keeps only
    // the header.
    if (replacement)
        lines[n - 1] = QString::fromUtf8(replacement);
    else
        lines = lines.mid(0, n);
    // The written file always ends with CRLF, whether or not the source did.
    return WriteFile(target, (lines.join(vb::vbCrLf) + vb::vbCrLf).toUtf8());
}

// The rows come in a fixed order, and tests rely on it to pick out slices such as the six token
// rows.
QStringList GameFileTest::ModelState()
{
    using namespace basPosit;
    QStringList s;
    auto num = [](float v) { return vb::NumberText(v); };
    for (int i = 0; i < 28; ++i)
        s << Spaces(i).GetQuotedString() + " size " + num(Spaces(i).m_fTextSize);
    for (int i = 0; i < 4; ++i)
        s << Corners(i).GetQuotedString() + " sizes " + num(Corners(i).m_fTextSize0) + " "
                 + num(Corners(i).m_fTextSize1);
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < 12; ++i)
            s << NewsCards(d, i).GetQuotedString();
    // The note frame's path and the colour are included because a load sets them, even though
    // GetQuotedString does not cover them.
    for (int i = 0; i < 4; ++i)
        s << MoneyNotes(i).GetQuotedString() + " frame " + MoneyNotes(i).BackImage().FullPath() + " colour "
                 + QString::number(MoneyNotes(i).BackColor);
    for (int i = 0; i < 6; ++i)
        s << Tokens(i).GetQuotedString() + " size " + num(Tokens(i).m_fTextSize) + " colour "
                 + QString::number(Tokens(i).BackColor);
    for (const SpecialTextSlot& slot : SpecialTexts)
        s << slot.Text + " | " + QString::number(slot.NLines) + " " + num(slot.CharWidth);
    for (const SideBand& band : SideBands)
        s << band.Text + " | " + num(band.TextHeight) + " " + num(band.CharWidth);
    return s;
}

// Whatever ChooseGameAtStart showed or redrew is cleared, so each test counts only what it does
// itself.
void GameFileTest::ArmAutoSave()
{
    GameFile::ChooseGameAtStart();
    boxes.shown.clear();
    captions = redraws = 0;
}

} // namespace testsupport
