// The main window opens the real titles editor and card browser: a title or
// a card edited there reaches the game, which is then marked changed, and
// the board is drawn again with the new title; closing them without
// changes leaves the game as it was.

#include "MainWindowFixture.h"

#include "board/basPosit.h"
#include "editors/frmEditCenter.h"
#include "editors/frmEditNews.h"
#include "editors/frmShowNews.h"
#include "forms/FormHelpers.h"
#include "forms/MainWindowControls.h"
#include "mainwindow/GameFile.h"
#include "model/ModelTables.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string>

using namespace testsupport;

namespace {

const bool g_registered = [] {
    AddResetHook([] {
        frmEditCenter::ResetForTest();
        frmShowNews::ResetForTest();
        frmEditNews::ResetForTest();
    });
    return true;
}();

class TitlesNewsEntryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QueueWelcomeNotNow();
        StartProgram();
        SizeInside(6240, 7200);
        GameFile::SetSomethingChanged(false);
    }

    // A click on the middle of a centre area of the board.
    void ClickArea(int i)
    {
        const basPosit::BoardRect& r = basPosit::CentreRects[static_cast<size_t>(i)];
        const float x = (r.X1 + r.X2) / 2 * static_cast<float>(window->picBoard->width()) * TppX();
        const float y = (r.Y1 + r.Y2) / 2 * static_cast<float>(window->picBoard->height()) * TppY();
        window->picBoard_MouseDown(vbLeftButton, 0, x, y);
    }
    // The ink of the banner's middle on the board as shown.
    QImage BannerOnBoard() const
    {
        const basPosit::BoardRect& r = basPosit::CentreRects[1];
        const QImage& board = window->picBoard->Image();
        return board.copy(QRect(QPoint(int(r.X1 * board.width()), int(r.Y1 * board.height())),
                                QPoint(int(r.X2 * board.width()), int(r.Y2 * board.height()))));
    }
};

TEST_F(TitlesNewsEntryTest, TheGameNameTypedInTheTitlesEditorReachesTheGameAndTheBoard)
{
    const QImage before = BannerOnBoard();
    OnDialog<frmEditCenter>([](frmEditCenter& f) {
        const auto& a = f.m_aAreas[1];
        // The right end of the game name's box, where its last character ends.
        const QPoint end(qRound((a.Left + 0.5643 * a.Width) / 15.0), qRound((a.Top + 0.5 * a.Height) / 15.0));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(end), QPointF(f.mapToGlobal(end)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f, &press);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(f.windowHandle(), Qt::Key_Backspace);
        for (const char c : std::string("Harbour Town"))
            QTest::keyClick(f.windowHandle(), c);
        f.cmdOK->click();
    });
    ClickArea(1);
    EXPECT_EQ(basPosit::SpecialTexts[1].Text, QStringLiteral("Harbour Town"));
    EXPECT_TRUE(GameFile::SomethingChanged);
    EXPECT_NE(BannerOnBoard(), before);

    GameFile::SetSomethingChanged(false);
    OnDialog<frmEditCenter>([](frmEditCenter& f) { f.cmdCancel->click(); });
    ClickArea(2);
    EXPECT_FALSE(GameFile::SomethingChanged);
}

TEST_F(TitlesNewsEntryTest, ACardEditedFromTheGoodNewsButtonReachesTheGame)
{
    OnDialog<frmShowNews>([](frmShowNews& f) {
        QTest::mouseClick(&f, Qt::LeftButton, Qt::NoModifier, QPoint(260, 10));
        f.cmdDone->click();
    });
    OnDialog<frmEditNews>([](frmEditNews& f) {
        f.txtSpace->selectAll();
        QTest::keyClicks(f.txtSpace, "Found a coin");
        f.cmdOK->click();
    });
    window->cmd_Click(1);
    EXPECT_TRUE(GameFile::SomethingChanged);
    EXPECT_EQ(basPosit::NewsCards(0, 1).Text(), QStringLiteral("Found a coin"));

    GameFile::SetSomethingChanged(false);
    OnDialog<frmShowNews>([](frmShowNews& f) { f.cmdDone->click(); });
    ClickArea(4);
    EXPECT_FALSE(GameFile::SomethingChanged);
}

} // namespace
