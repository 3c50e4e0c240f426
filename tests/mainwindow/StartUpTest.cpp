// Start-up of the main window: its order, the edition code, the start-up
// values, the Welcome dialog or splash, and the failures start-up survives.

#include "FakeFrame.h"
#include "MainWindowFixture.h"

#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "mainwindow/basQRIM.h"
#include "forms/FormHelpers.h"
#include "forms/MainWindowControls.h"
#include "mainwindow/frmAbout.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/SafeFile.h"

#include <QApplication>
#include <QDir>
#include <QExposeEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <functional>
#include <unistd.h>

using namespace testsupport;

namespace {

using StartUpTest = MainWindowTest;

// Each case gives an executable name and the values start-up must derive from it. Traced:
// "Bordane2a" and its upper-case form give "2A", while names with no code, such as "velmora" or
// "Bord", fall back to "8".
TEST_F(StartUpTest, EditionCodeAndStartUpValuesFollowTheExecutablesName)
{
    struct Case {
        const char* exe;
        const char* version;
        double stickerW, stickerH;
        int32_t money0, token0, red, black, green, yellow;
    };
    // Edition 2 prints most colours as white, with black at 0x0A0A0A.
    const int32_t white = 0xFFFFFF;
    const Case cases[] = {
        {"Bordane2", "2", 1.65, 1.83, white, 0, white, 0x0A0A0A, white, white},
        {"Bordane2a", "2A", 1.65, 1.83, white, 0, white, 0x0A0A0A, white, white},
        {"BORDANE2A", "2A", 1.65, 1.83, white, 0, white, 0x0A0A0A, white, white},
        {"Bordane5", "5", 1.65, 1.83, 0xE8C7C7, 0x1D25DA, 0x0000FF, 0, 0xC7DDB6, 0x00FFFF},
        {"Bordane8", "8", 1.36, 2.125, 0xE8C7C7, 0x1D25DA, 0x0000FF, 0, 0xC7DDB6, 0x00FFFF},
        {"velmora", "8", 1.36, 2.125, 0xE8C7C7, 0x1D25DA, 0x0000FF, 0, 0xC7DDB6, 0x00FFFF},
        {"Bord", "8", 1.36, 2.125, 0xE8C7C7, 0x1D25DA, 0x0000FF, 0, 0xC7DDB6, 0x00FFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe);
        // The name is set before each StartProgram, and each StartProgram stands for a new run.
        platform::SetExeName(c.exe);
        QueueWelcomeNotNow();
        StartProgram();
        using namespace basQRIM;
        EXPECT_EQ(GameVersion, c.version);
        EXPECT_EQ(LayoutDimensions.SpaceStickerWidth, c.stickerW);
        EXPECT_EQ(LayoutDimensions.SpaceStickerHeight, c.stickerH);
        EXPECT_EQ(LayoutDimensions.FullSpaceWidth, 1.65);
        EXPECT_EQ(LayoutDimensions.CornerStickerSize, 2.125);
        EXPECT_EQ(basPosit::MoneyNotes(0).BackColor, c.money0);
        EXPECT_EQ(basPosit::Tokens(0).BackColor, c.token0);
        EXPECT_EQ(PrintRedColor, c.red);
        EXPECT_EQ(PrintBlackColor, c.black);
        EXPECT_EQ(GreenSheetColor, c.green);
        EXPECT_EQ(PrintYellowColor, c.yellow);
        EXPECT_EQ(NewsColors[0], white);
        EXPECT_EQ(NewsColors[1], white);
        EXPECT_EQ(CurrencySign, "$");
        EXPECT_EQ(BoardBackColor, 0xE0FFE0);
        // The log names the executable by its first eight letters in upper case: "Bordane2a" is
        // logged as "BORDANE2".
        EXPECT_TRUE(ReadLog().contains("**********\r\nStarting Bordane Version 6 running as "
                                       + QString(c.exe).left(8).toUpper() + "\r\n"));
        // A zoom of 1.0 shows Init ran; these tests use m_fZoom the same way throughout.
        EXPECT_EQ(window->m_fZoom, 1.0f);  // Init ran
    }
}

TEST_F(StartUpTest, EveryNoteAndTokenGetsItsColor)
{
    QueueWelcomeNotNow();
    StartProgram();
    // The four note colours and six token colours of the default edition.
    const int32_t money[4] = {0xE8C7C7, 0xD8D3FA, 0xC8E4C7, 0x85D0FA};
    const int32_t tokens[6] = {0x1D25DA, 0xDD9300, 0x3F9200, 0x00F5FF, 0x1778E7, 0xFFFFFF};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(basPosit::MoneyNotes(i).BackColor, money[i]) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(basPosit::Tokens(i).BackColor, tokens[i]) << i;
}

TEST_F(StartUpTest, GameVersionKeyReplacesOnlyTheCode)
{
    platform::SetExeName("Bordane8");
    // GameVersion=5 in the settings changes only the code: the sticker sizes stay edition 8's 1.36
    // by 2.125, not edition 5's 1.65 by 1.83.
    WriteIni("GameVersion=5\r\n", "Bordane8");
    rentKitOverride = "Bordane5";   // the rent table follows the code
    QueueWelcomeNotNow();
    StartProgram();
    EXPECT_EQ(basQRIM::GameVersion, "5");
    EXPECT_EQ(basQRIM::LayoutDimensions.SpaceStickerWidth, 1.36);
    EXPECT_EQ(basQRIM::LayoutDimensions.SpaceStickerHeight, 2.125);
    EXPECT_EQ(basPosit::Tokens(0).BackColor, 0x1D25DA);  // the colours of the name's edition
}

TEST_F(StartUpTest, GameVersionKeyThatIsNoEditionCodeIsIgnoredAndLogged)
{
    // Rejected values: "9" is no edition, "2B" no known letter, "five" no number, and "5 " has a
    // trailing space, kept by the quotes. Each keeps "8", is logged, and is left in the settings
    // as written.
    const char* values[] = {"9", "2B", "five", "5 "};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        platform::SetExeName("Bordane8");
        WriteIni(QString("GameVersion=\"%1\"\r\n").arg(value).toUtf8(), "Bordane8");
        QueueWelcomeNotNow();
        StartProgram();
        EXPECT_EQ(basQRIM::GameVersion, "8");
        EXPECT_TRUE(ReadLog().contains(QString("GameVersion=%1 is not an edition code").arg(value)));
        EXPECT_EQ(window->m_fZoom, 1.0f);  // start-up went on to the game
        EXPECT_TRUE(IniText("Bordane8").contains(QString("GameVersion=\"%1\"").arg(value)));  // the user's value stays
    }
}

TEST_F(StartUpTest, TemporaryFilesOfKilledRunsAreRemovedAndNoOtherFile)
{
    // GameName points outside the games folder, so temporary files beside the last game are looked
    // for too.
    const QString elsewhere = DocumentsFolder() + "/Elsewhere";
    QDir().mkpath(elsewhere);
    WriteIni(("GameName=" + elsewhere + "/Town.gam\r\n").toUtf8());
    // The parent's process id stands for a run still going, so its file must stay; the files with
    // the large ids are expected to be removed. Only names of the form path.~prefix-pid-six.tmp
    // are the program's; the other two stay.
    const QString running = QString::number(::getppid());
    struct Case { QString path; bool removed; };
    const Case cases[] = {
        {GamesFolder() + "/Town.gam.~velmora-99999999-k3j9x0.tmp", true},
        {GamesFolder() + "/velmora.ini.~velmora-99999998-a0a0a0.tmp", true},
        {elsewhere + "/Town.gam.~velmora-99999997-zz00zz.tmp", true},       // beside the last game
        {GamesFolder() + "/Town.gam.~velmora-" + running + "-k3j9x0.tmp", false},  // another run's
        {GamesFolder() + "/Town.gam.Ab3kQz", false},                          // not of the program's naming
        {GamesFolder() + "/Notes.tmp", false},
    };
    for (const Case& c : cases)
        WriteFile(c.path, "x");
    QueueWelcomeNotNow();
    StartProgram();
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(c.path), !c.removed) << c.path.toStdString();
}

TEST_F(StartUpTest, FirstRunWritesTheDefaultsBack)
{
    QueueWelcomeNotNow();
    StartProgram();
    // A first run writes its defaults back. The section name follows the executable, and edition
    // 2's file holds only GoodNewsColor, GameVersion and ShowSplash.
    EXPECT_EQ(IniText(), "[velmora]\r\nGoodNewsColor=00FFFFFF\r\nPrintYellowColor=00FFFF00\r\n"
                         "PrintRedColor=00FF0000\r\nPrintBlackColor=00000000\r\nGameVersion=8\r\nShowSplash=True\r\n");
    platform::SetExeName("Bordane2");
    QueueWelcomeNotNow();
    StartProgram();
    EXPECT_EQ(IniText("Bordane2"), "[Bordane2]\r\nGoodNewsColor=00FFFFFF\r\nGameVersion=2\r\nShowSplash=True\r\n");
}

TEST_F(StartUpTest, ShowSplashChoosesTheWelcomeDialogOrTheSplash)
{
    // "false" in any letter case gives the splash; anything else, "no" included, gives Welcome.
    // Only an empty value is rewritten, to True.
    struct Case { const char* value; bool splash; const char* after; };
    const Case cases[] = {
        {"false", true, "false"}, {"FALSE", true, "FALSE"}, {"fAlSe", true, "fAlSe"},
        {"True", false, "True"},  {"no", false, "no"},      {"", false, "True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        WriteIni(QByteArray("ShowSplash=") + c.value + "\r\n");
        sleeps.clear();
        modals.shown.clear();
        if (!c.splash)
            modals.Queue([](QDialog& d) {
                auto& welcome = static_cast<frmPrintManual&>(d);
                EXPECT_EQ(welcome.Label1->text(), "Welcome to Velmora");
                EXPECT_FALSE(welcome.cmdOK->isVisibleTo(&welcome));
                welcome.cmdDoNotPrint_Click();
            });
        StartProgram();
        EXPECT_EQ(modals.shown.size(), c.splash ? 0u : 1u);
        // The splash is one pause of 3000 ms; the Welcome path has no pause.
        EXPECT_EQ(sleeps, c.splash ? std::vector<int32_t>{3000} : std::vector<int32_t>{});
        if (c.splash) {
            // The splash is hidden again after Init, with OK back in place.
            frmAbout& about = frmAbout::Instance();
            EXPECT_FALSE(about.isVisible());
            EXPECT_TRUE(about.cmdOK->isVisibleTo(&about));
            EXPECT_FALSE(about.lblLoading->isVisibleTo(&about));
        }
        EXPECT_TRUE(IniText().contains(QString("ShowSplash=") + c.after + "\r\n"));
    }
}

// Stands in for a window manager that puts the About box on the screen some
// time after it is shown: the box's expose events are held back until then,
// and its paint events are counted.
class LateWindowManager final : public QObject {
public:
    // Takes the delay in milliseconds before the About box counts as on the screen.
    explicit LateWindowManager(int mapAfterMs) : m_mapAfterMs(mapAfterMs) {}
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Paints are counted on the About widget, not on its window.
        if (event->type() == QEvent::Paint && qobject_cast<frmAbout*>(watched))
            ++paints;
        auto* window = qobject_cast<QWindow*>(watched);
        // Only expose events of the window titled as the About box are held, and only until it is
        // mapped; with a delay of 0 nothing is held.
        if (event->type() != QEvent::Expose || !window || window->title() != QStringLiteral("About 'Velmora'")
            || m_mapped || m_mapAfterMs == 0)
            return false;
        // The first held expose starts the one timer; later ones are swallowed too. A negative
        // delay starts no timer, so every expose is swallowed.
        if (m_mapAfterMs > 0 && !m_timed) {
            m_timed = true;
            // The QPointer covers a window gone before the timer fires. m_mapped is set first, so
            // the expose sent here passes the filter.
            QTimer::singleShot(m_mapAfterMs, this, [this, w = QPointer<QWindow>(window)] {
                m_mapped = true;
                if (!w)
                    return;
                QExposeEvent expose(QRegion(QRect(QPoint(), w->size())));
                QCoreApplication::sendEvent(w, &expose);
            });
        }
        // Returning true swallows the expose, so the box is not painted yet.
        return true;
    }

private:
    int m_mapAfterMs;   // 0: at once; negative: never
    bool m_timed = false;
    bool m_mapped = false;
};

TEST_F(StartUpTest, TheSplashIsOnTheScreenBeforeThePauseBegins)
{
    WriteIni("ShowSplash=False\r\n");
    struct Case { const char* what; int mapAfterMs; bool drawn; };
    const Case cases[] = {
        {"put on the screen at once", 0, true},
        {"put on the screen 300 ms later", 300, true},
        {"never put on the screen: the pause still follows", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LateWindowManager manager(c.mapAfterMs);
        // The filter is installed on the application so that it sees the events of every object.
        qApp->installEventFilter(&manager);
        int paintsAtPause = -1;
        sleeps.clear();
        // The hook records the pause and how many paints had happened when it began; drawn means
        // at least one paint came before the pause.
        platform::SetSleepHook([&](int32_t ms) {
            sleeps.push_back(ms);
            paintsAtPause = manager.paints;
        });
        StartProgram();
        qApp->removeEventFilter(&manager);
        EXPECT_EQ(sleeps, std::vector<int32_t>{3000});
        // Even a box never put on the screen must not stop the pause or leave the splash visible.
        EXPECT_EQ(paintsAtPause > 0, c.drawn) << paintsAtPause;
        EXPECT_FALSE(frmAbout::Instance().isVisible());
    }
}

TEST_F(StartUpTest, TheBoardIsDrawnOnceWhenTheLoadedWindowShows)
{
    QueueWelcomeNotNow();
    frmQRIM& w = StartProgram();
    // Loading the window draws nothing; showing it draws the board exactly once, at the board's
    // own size.
    EXPECT_EQ(w.BoardDraws(), 0);   // the game chosen at start drew nothing yet
    w.show();
    EXPECT_EQ(w.BoardDraws(), 1);
    EXPECT_EQ(w.picBoard->Image().size(), w.picBoard->size());
    // The board is drawn: its middle differs from its white outside corner.
    const QImage board = w.picBoard->Image();
    // A drawn board has a centre that differs from its white outer corner.
    EXPECT_NE(board.pixel(board.width() / 2, board.height() / 2), board.pixel(0, 0));
    w.hide();
}

TEST_F(StartUpTest, FewColorsOnTheScreenAreWarnedAbout)
{
    struct Case { int32_t bits; const char* colors; };
    // 4 bits per pixel are warned as 16 colours and 8 as 256; 16 and 32 bits get no box.
    const Case cases[] = {{4, "16"}, {8, "256"}, {16, nullptr}, {32, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        platform::ScreenInfo s;
        s.bitsPerPixel = c.bits;
        platform::SetScreen(s);
        boxes.shown.clear();
        if (c.colors)
            boxes.Queue(platform::vbOK);
        QueueWelcomeNotNow();
        StartProgram();
        ASSERT_EQ(boxes.shown.size(), c.colors ? 1u : 0u);
        if (c.colors) {
            EXPECT_EQ(boxes.shown[0].prompt,
                      QString("Your system is currently set to display only ") + c.colors
                          + " colors. Please use a display properties setting that shows more than 256 colors. "
                            "If this is not possible, please select only monochrome images for your game. "
                            "Even then, your printed output might be unsatisfactory.");
            EXPECT_EQ(boxes.shown[0].style, platform::vbOKOnly);
            EXPECT_EQ(boxes.shown[0].title, platform::AppTitle());
        }
    }
}

TEST_F(StartUpTest, MainWindowSizeFollowsTheScreen)
{
    // Sizes in pixels; the window's side is its outer size, frame included.
    struct Case { int screenW, screenH, workH; bool minimized; int side; const char* what; };
    // Traced: 1024 pixels high gives 960 and 1023 gives 800. A screen 768 high gives 768, since
    // 800 does not fit. A work height, when not 0, limits the side: 728 gives 728, while 984 still
    // holds 960.
    const Case cases[] = {
        {1280, 1024, 0, false, 960, "960 pixels from 1024 pixels high"},
        {1600, 1200, 0, false, 960, "and above"},
        {1280, 1023, 0, false, 800, "800 pixels below 1024"},
        {1280, 800, 0, false, 800, "800 pixels fill a screen of 800"},
        {1024, 768, 0, false, 768, "a screen of 768 holds no window of 800"},
        {1366, 768, 0, false, 768, "nor a wide one"},
        {1366, 768, 728, false, 728, "a panel takes its share"},
        {1280, 1024, 984, false, 960, "a panel that leaves room for 960"},
        {800, 600, 0, false, 600, "a screen of 600"},
        {1280, 599, 0, false, 200, "under 600 pixels high: kept as designed"},
        {1280, 768, 0, true, 200, "minimised: left alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScreenInfo s;
        s.widthPx = c.screenW;
        s.heightPx = c.screenH;
        s.workHeightPx = c.workH;
        platform::SetScreen(s);
        FakeFrame f;
        // 3000 twips is 200 pixels at 15 twips a pixel, the side expected wherever sizing is
        // skipped.
        f.width = f.height = 3000;
        f.minimized = c.minimized;
        basQRIM::SizeMainWindow(f);
        // Sizes are in twips: 960 pixels is 14400, and 1280 wide centres it at (1280 - 960) * 15 /
        // 2 = 2400.
        EXPECT_EQ(f.width, c.side * 15.0f);
        EXPECT_EQ(f.height, c.side * 15.0f);
        if (c.minimized) {
            // A minimised window is not placed: left stays at -1 instead of a centred value.
            EXPECT_EQ(f.left, -1);
        } else {
            EXPECT_EQ(f.left, (c.screenW - c.side) * 15.0f / 2);
            EXPECT_EQ(f.top, (c.screenH - c.side) * 15.0f / 2);
        }
    }
}

// Where a control lies on the screen, given where the window's inside lies.
QRect OnScreen(const QWidget& control, const QWidget& window, const QPoint& inside)
{
    // Adds the control's offset inside the window to the point where the window's inside lies on
    // the screen.
    return QRect(inside + control.mapTo(&window, QPoint(0, 0)), control.size());
}

TEST_F(StartUpTest, TheWholeCommandRowIsInsideTheWindowAndOnTheScreen)
{
    // With no window manager the window's inside is all there is; with one,
    // its frame comes round the inside, the title bar above.
    struct Case { int screenW, screenH; };
    const Case cases[] = {{1280, 1024}, {1024, 768}, {1366, 768}, {1280, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenW << " x " << c.screenH);
        platform::ScreenInfo s;
        s.widthPx = c.screenW;
        s.heightPx = c.screenH;
        platform::SetScreen(s);
        QueueWelcomeNotNow();
        frmQRIM& w = StartProgram();
        w.show();
        const QRect screen(0, 0, c.screenW, c.screenH);
        // The margins a window manager's frame is expected to add round the window.
        const QMargins frame = FormHelpers::SizableFrameToCome();
        // A window manager puts the frame where the window was placed.
        const QPoint framed = w.frameGeometry().topLeft() + QPoint(frame.left(), frame.top());
        EXPECT_TRUE(screen.contains(w.frameGeometry()));
        // Grown by that frame from the same corner, the window must still fit on the screen.
        EXPECT_TRUE(screen.contains(QRect(w.frameGeometry().topLeft(), w.size().grownBy(frame))))
            << "the framed window is on the screen";
        for (QPushButton* button : w.cmd) {
            SCOPED_TRACE(button->text().toStdString());
            // Each button must lie inside the window, and on the screen both without a frame and
            // with one.
            EXPECT_TRUE(w.rect().contains(QRect(button->mapTo(&w, QPoint(0, 0)), button->size())));
            EXPECT_TRUE(screen.contains(OnScreen(*button, w, w.geometry().topLeft())));
            EXPECT_TRUE(screen.contains(OnScreen(*button, w, framed)));
        }
        w.hide();
    }
}

TEST_F(StartUpTest, TheCommandRowStaysInsideTheResizedWindow)
{
    QueueWelcomeNotNow();
    frmQRIM& w = StartProgram();
    w.show();
    // Window sizes in pixels, the menu bar included.
    const QSize sizes[] = {{960, 960}, {800, 800}, {700, 900}, {1200, 640}, {640, 480}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        w.resize(size);
        ASSERT_EQ(w.size(), size);
        const QRect board = w.picBoard->geometry();
        // The board stays square. Buttons start 8 pixels in, all have the first one's width, and
        // sit 8 pixels below the board's last row, which is bottom() + 1.
        EXPECT_EQ(board.width(), board.height());
        // Five equal buttons 8 pixels under the board, from 8 pixels in.
        EXPECT_EQ(w.cmd[0]->x(), 8);
        for (QPushButton* button : w.cmd) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_TRUE(w.rect().contains(QRect(button->mapTo(&w, QPoint(0, 0)), button->size())));
            EXPECT_EQ(button->width(), w.cmd[0]->width());
            EXPECT_EQ(button->y(), board.bottom() + 1 + 8);
        }
    }
    w.hide();
}

TEST_F(StartUpTest, SampleGamesAreCopiedButNeverOverwritten)
{
    const QString p = ProgramFolder();
    const QString g = GamesFolder();
    WriteFile(p + "/Blank.gam", "blank");
    WriteFile(p + "/Blank_US.gam", "blank us");
    WriteFile(p + "/Family_US.gam", "family us");
    WriteFile(p + "/Town.gam", "new town");
    WriteFile(g + "/town.gam", "my town");
    WriteFile(p + "/MoneyBg_US.bmp", "BM");
    // The error log is started first because the copy runs under it.
    basErrLog::ErrInit(0, 60000);
    basQRIM::CopySampleGames(0);
    auto text = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("(missing)");
    };
    EXPECT_EQ(text(g + "/Blank.gam"), "blank");
    EXPECT_EQ(text(g + "/Family.gam"), "family us");
    EXPECT_EQ(text(g + "/town.gam"), "my town");
    EXPECT_FALSE(QFileInfo::exists(g + "/Town.gam"));
    EXPECT_FALSE(QFileInfo::exists(g + "/Generic.gam"));
    EXPECT_EQ(text(g + "/MoneyBg.bmp"), "BM");
    // Copying again changes nothing.
    WriteFile(p + "/Blank.gam", "blank, second edition");
    basQRIM::CopySampleGames(0);
    EXPECT_EQ(text(g + "/Blank.gam"), "blank");
}

TEST_F(StartUpTest, ABadColorTextInTheSettingsDoesNotStopStartUp)
{
    // "red please" is no number and 123456789 is over 0xFFFFFF; each falls back to its default
    // with a log line and no box, and the text stays in the settings.
    WriteIni("PrintRedColor=red please\r\nGoodNewsColor=123456789\r\n");
    QueueWelcomeNotNow();
    StartProgram();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(basQRIM::PrintRedColor, 0x0000FF);
    EXPECT_EQ(basQRIM::NewsColors[0], 0xFFFFFF);
    EXPECT_EQ(basQRIM::GameVersion, "8");
    EXPECT_EQ(window->m_fZoom, 1.0f);
    const QString log = ReadLog();
    EXPECT_TRUE(log.contains("***Illegal value for Color***"));
    EXPECT_TRUE(log.contains("The settings key PrintRedColor holds no valid color; the default 00FF0000 is used"));
    EXPECT_TRUE(log.contains("The settings key GoodNewsColor holds no valid color; the default 00FFFFFF is used"));
    EXPECT_TRUE(IniText().contains("PrintRedColor=red please\r\n"));  // left for the user to mend
    // An empty call stack shows the bad value was dealt with without leaving a frame behind.
    EXPECT_TRUE(basErrLog::CallStack().isEmpty());
}

TEST_F(StartUpTest, AFailedStepIsReportedAndInitStillRuns)
{
    // A folder where a sample game would be copied to: the copy fails.
    WriteFile(ProgramFolder() + "/Blank.gam", "blank");
    // A folder under the sample's name makes the copy fail.
    QDir().mkpath(GamesFolder() + "/Blank.gam");
    boxes.Queue(platform::vbOK);
    StartProgram();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The box holds the error line and the file with its path; the log shows the chain from
    // Form_Load into CopySampleGames.
    EXPECT_TRUE(boxes.shown[0].prompt.contains("\r\n\r\nPath/File access error\r\nThe file '" + GamesFolder()
                                               + "/Blank.gam' could not be written: "))
        << boxes.shown[0].prompt.toStdString();
    EXPECT_TRUE(ReadLog().contains("--->basQRIM!CopySampleGames(0)\r\n--->frmQRIM!Form_Load\r\n"));
    EXPECT_EQ(window->m_fZoom, 1.0f);          // Init ran
    // Init ran, but the steps after the failure did not: no Welcome dialog and no GameVersion
    // written.
    EXPECT_TRUE(modals.shown.empty());         // the later steps did not
    EXPECT_FALSE(IniText().contains("GameVersion"));
}

// A games folder that cannot be written: the start-up box keeps its first
// line and names the file and the system's reason, since the log it points
// to lies in that folder and cannot be written either.
TEST_F(StartUpTest, AGamesFolderThatCannotBeWrittenIsReportedWithTheFileAndTheReason)
{
    WriteFile(ProgramFolder() + "/Blank.gam", "blank");
    const QString games = GamesFolder() + QLatin1Char('/');
    struct Folder {
        const char* what;
        int err;
        const char* reason;
    };
    const Folder folders[] = {{"read-only", EACCES, "Permission denied"},
                              {"on a read-only file system", EROFS, "Read-only file system"}};
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.what);
        boxes.shown.clear();
        boxes.Queue(platform::vbOK);
        // Every file step on a path in the games folder fails with the chosen errno, whose system
        // text must show in the box after the file's name.
        platform::SetFileFaultHook([&](platform::FileStep, const QString& path) {
            if (!path.startsWith(games))
                return false;
            errno = f.err;
            return true;
        });
        StartProgram();
        platform::SetFileFaultHook(nullptr);
        ASSERT_EQ(boxes.shown.size(), 1u);
        const QString named = "Path/File access error\r\nThe file '" + games + "Blank.gam' could not be written: "
                              + QLatin1String(f.reason) + "\r\n\r\n";
        EXPECT_TRUE(boxes.shown[0].prompt.contains("\r\n\r\n" + named)) << boxes.shown[0].prompt.toStdString();
        EXPECT_FALSE(QFileInfo::exists(games + "Blank.gam"));
        EXPECT_EQ(window->m_fZoom, 1.0f);   // Init ran
    }
}

TEST_F(StartUpTest, AFailedStepStillOpensTheWindowAtItsNormalSizeAndPlace)
{
    platform::ScreenInfo s;
    s.widthPx = 1280;
    s.heightPx = 1024;
    platform::SetScreen(s);
    QueueWelcomeNotNow();
    // A clean start on 1280 by 1024 sets the normal window, over 800 high, that each failed start
    // must match.
    const QRect normal = StartProgram().geometry();
    ASSERT_GT(normal.height(), 800);

    struct Case { const char* what; std::function<void()> breakIt; };
    const Case cases[] = {
        {"a sample game cannot be copied into the games folder",
         [this] {
             WriteFile(ProgramFolder() + "/Blank.gam", "blank");
             QDir().mkpath(GamesFolder() + "/Blank.gam");
         }},
        {"the games folder cannot be made",
         [this] {
             const QString docs = DocumentsFolder() + "/docs";
             WriteFile(docs, "a file in the way");
             platform::SetDocumentsFolder(docs);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases run in turn on the same fixture, so the first break is still in place while the
        // second runs; one box is still expected each time.
        c.breakIt();
        boxes.shown.clear();
        boxes.Queue(platform::vbOK);
        frmQRIM& w = StartProgram();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(w.geometry(), normal);
    }
}

TEST_F(StartUpTest, AFailedStepAnsweredWithCancelEndsTheProgram)
{
    WriteFile(ProgramFolder() + "/Blank.gam", "blank");
    QDir().mkpath(GamesFolder() + "/Blank.gam");
    // Cancel on the error box ends the program with ProgramEnded, and the log ends with the line
    // naming ErrReport.
    boxes.Queue(platform::vbCancel);
    EXPECT_THROW(StartProgram(), platform::ProgramEnded);
    EXPECT_TRUE(ReadLog().endsWith("Program Terminated by ErrReport\r\n"));
}

TEST_F(StartUpTest, AGamesFolderThatCannotBeMadeIsReportedOnce)
{
    const QString docs = DocumentsFolder() + "/docs";
    // A plain file in the documents folder's place stops the games folder from being made. Only
    // one box comes, the zoom stays 0.0, settings fall back to their defaults, and asking for the
    // games folder later throws vb::Error.
    WriteFile(docs, "a file in the way");
    platform::SetDocumentsFolder(docs);
    boxes.Queue(platform::vbOK);
    StartProgram();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].prompt.contains("Path/File access error"));
    EXPECT_EQ(window->m_fZoom, 0.0f);  // nothing to restore from a folder that is not there
    // Settings read their defaults; no assertion about InitIniPath.
    EXPECT_EQ(basCommon::GetIniStringWithDefault("ShowSplash", "True"), "True");
    // Anything that needs the folder later fails visibly.
    EXPECT_THROW(basCommon::GetMyGamesDirectory(), vb::Error);
}

} // namespace
