// The main window opens the real money editor and token browser: what is
// edited there reaches the game, which is then marked changed (and saved to
// the autosave copy); closing them without changes leaves the game as it was.

#include "MainWindowFixture.h"

#include "board/basPosit.h"
#include "editors/frmEditMoney.h"
#include "editors/frmEditToken.h"
#include "editors/frmShowTokens.h"
#include "forms/MainWindowControls.h"
#include "mainwindow/GameFile.h"
#include "model/ModelTables.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testsupport;

namespace {

// The three dialogs are one instance for the run: a test starts a new run.
const bool g_registered = [] {
    AddResetHook([] {
        frmShowTokens::ResetForTest();
        frmEditToken::ResetForTest();
        frmEditMoney::ResetForTest();
    });
    return true;
}();

class TokenMoneyEntryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QueueWelcomeNotNow();
        StartProgram();
        GameFile::SetSomethingChanged(false);
    }

    static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
};

TEST_F(TokenMoneyEntryTest, MoneyEditedFromTheMoneyButtonReachesTheGame)
{
    OnDialog<frmEditMoney>([](frmEditMoney& f) {
        EXPECT_TRUE(f.optMoney[0]->isChecked());
        Click(f.optMoney[3]);
        f.txtSpace->selectAll();
        QTest::keyClicks(f.txtSpace, "TOWN");
        Click(f.cmdOK);
    });
    window->cmd_Click(0);
    EXPECT_TRUE(GameFile::SomethingChanged);
    EXPECT_EQ(window->m_iMoneyNote, 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(basPosit::MoneyNotes(i).Text(1), QStringLiteral("TOWN"));
    EXPECT_TRUE(QFileInfo::exists(GamesFolder() + "/~AutoSave.dat"));

    // The next opening starts on note 5000; Cancel changes nothing.
    GameFile::SetSomethingChanged(false);
    OnDialog<frmEditMoney>([](frmEditMoney& f) {
        EXPECT_TRUE(f.optMoney[3]->isChecked());
        QTest::keyClicks(f.txtSpace, "X");
        Click(f.cmdCancel);
    });
    window->EditMoney();
    EXPECT_FALSE(GameFile::SomethingChanged);
    EXPECT_EQ(basPosit::MoneyNotes(0).Text(0), QStringLiteral("TOWN"));
}

TEST_F(TokenMoneyEntryTest, ATokenEditedFromTheBrowserReachesTheGame)
{
    OnDialog<frmShowTokens>([](frmShowTokens& f) {
        Click(f.picToken[1]);
        Click(f.cmdOK);
    });
    OnDialog<frmEditToken>([](frmEditToken& f) {
        f.txtToken->selectAll();
        QTest::keyClicks(f.txtToken, "Boot");
        Click(f.cmdOK);
    });
    window->EditToken();
    EXPECT_TRUE(GameFile::SomethingChanged);
    EXPECT_EQ(basPosit::Tokens(1).TextAll(), QStringLiteral("Boot"));

    GameFile::SetSomethingChanged(false);
    OnDialog<frmShowTokens>([](frmShowTokens& f) { Click(f.cmdOK); });
    window->EditToken();
    EXPECT_FALSE(GameFile::SomethingChanged);
}

} // namespace
