/*
 * Builds the main window and runs the program's start-up and shut-down. The constructor creates
 * the controls and a small image-backed device context, then gives GameFile three callbacks:
 * retitle the window, redraw the board, and return that context. The destructor withdraws them.
 * Form_Load runs StartUp, which records each step in m_iStartUpStep before running it. When a step
 * throws, Form_Load still sizes and shows the window and calls Init, according to how far start-up
 * got. StartUpEdition sets the edition's colours and layout from the executable's name and the
 * settings. Closing goes through Form_QueryUnload, which asks OkToEndProgram, then Form_Unload.
 */
#include "mainwindow/frmQRIM.h"

#include "board/basPosit.h"
#include "foundation/basAPI.h"
#include "foundation/basBMP.h"
#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "forms/FormHelpers.h"
#include "mainwindow/GameFile.h"
#include "mainwindow/basQRIM.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmPrintManual.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"

#include <QCloseEvent>
#include <QIcon>
#include <QWidget>
#include <cmath>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;

namespace {
// The form name every error trap here reports under.
const QString kForm = QStringLiteral("frmQRIM!");

int32_t ColorText(QString sColor) { return basCommon::GetColorFromString(sColor); }

// A start-up colour from the settings. A key holding no valid colour text
// does not stop start-up: the default is used and the problem is logged (the
// key is left for the user to mend).
int32_t StartUpColor(const QString& sKey, const QString& sDefault)
{
    try {
        return basCommon::GetIniColor(sKey, sDefault);
    } catch (const vb::Error& e) {
        basErrLog::ErrLogToFile(QStringLiteral("The settings key ") + sKey + QStringLiteral(" holds no valid color; ")
                                    + QStringLiteral("the default ") + sDefault + QStringLiteral(" is used"),
                                true, 0);
        basErrLog::ErrSettled();
        // The default is converted outside the try block, so a default that is itself not colour
        // text throws to the caller.
        return ColorText(sDefault);
    }
}

// Red is the low byte, then green, then blue. For example, Rgb(10, 10, 10) = 10 + 2560 + 655360 =
// 657930. Components above 255 would carry into the next byte.
int32_t Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }
} // namespace

frmQRIM::frmQRIM() : m_imgOwnDC(8, 8, QImage::Format_RGB32)
{
    setCentralWidget(new QWidget(this));
    setWindowIcon(QIcon(FormHelpers::ProgramIcon(64)));
    CreateControls();
    m_hDC = platform::gdi::CreateImageDC(&m_imgOwnDC);
    // GameFile keeps these three callbacks for the window's lifetime. The destructor clears them
    // first, so GameFile cannot reach a destroyed window.
    GameFile::SetWindow({[this] { SetCaption(); }, [this] { Redraw(); }, [this] { return m_hDC; }});
    SetCaption();
}

frmQRIM::~frmQRIM()
{
    GameFile::SetWindow({});
    // The board model drops its pointer to the board picture, which m_picBoard owns and which is
    // destroyed with the window.
    basPosit::PosSetBoardPicture(nullptr, {});
    // If the drawing module is still bound to this window's context or to the board picture's, it
    // is unbound before the context is deleted. Later drawing then never targets a deleted
    // context.
    const int32_t hBound = basDraw::DrawingState().m_hDC;
    if (hBound == m_hDC || hBound == BoardPicture().hDC())
        basDraw::Draw_SetHdc(0);
    platform::gdi::DeleteDC(m_hDC);
}

int32_t frmQRIM::hWnd() const { return static_cast<int32_t>(effectiveWinId()); }

void frmQRIM::SetCaption()
{
    const QString& sGame = GameFile::m_sGameName;
    // With no game loaded the plain application title is shown; otherwise it is a fixed prefix
    // followed by the game's path.
    setWindowTitle(sGame.isEmpty() ? platform::AppTitle() : QStringLiteral("Velmora: ") + sGame);
}

void frmQRIM::Form_Load()
{
    m_iStartUpStep = 0;
    m_bSplashShown = false;
    // A window loaded before it is shown is drawn once, when it is shown at
    // its final size: the game chosen at start does not draw it before.
    m_bLoadingHidden = !isVisible();
    // The guard clears m_bLoadingHidden however Form_Load ends, including through a trapped error,
    // so later redraws are not blocked.
    const auto loaded = qScopeGuard([this] { m_bLoadingHidden = false; });
    const bool finished = TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] {
        StartUp();
        return true;
    });
    // A failed step before the window was sized and placed still lets it
    // open at its normal size and place, which need nothing of the folders.
    if (!finished && m_iStartUpStep < 13)
        TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] {
            FormHelpers::TwipsFrame frame = Frame();
            // SizeMainWindow runs at step 8, so it is repeated only for earlier failures. For
            // example, a throw at step 5 sizes and shows the window, while a throw at step 10 only
            // shows it. A throw at step 13 is the show itself, which is not retried.
            if (m_iStartUpStep < 8)
                basQRIM::SizeMainWindow(frame);
            basCommon::ShowEntireForm(frame);
        });
    // Once the games folder is known, a failed step before Init still lets
    // Init choose the game to show: an autosave copy of the previous run is
    // then restored rather than left behind to be overwritten by this run.
    if (!finished && m_iStartUpStep >= 3 && m_iStartUpStep < 14)
        TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] { Init(); });
    // The splash never outlives start-up, whatever step it ended at.
    m_bSuppressRedraw = true;
    // Any Redraw reached while the splash ends returns at once, because m_bSuppressRedraw is set
    // around EndSplash.
    if (m_bSplashShown)
        frmAbout::Instance().EndSplash();
    m_bSuppressRedraw = false;
}

void frmQRIM::StartUp()
{
    using namespace basQRIM;
    // Each step number is stored before its step runs. A throw therefore leaves the number of the
    // failing step for Form_Load to act on.
    m_iStartUpStep = 1;
    // Before the log is trimmed or any other file touched: a second copy on
    // the same games folder ends here.
    LockGamesFolder();
    basErrLog::ErrInit(hWnd(), 60000);
    m_iStartUpStep = 2;
    basCommon::InitIniPath(hWnd());
    GameFile::RemoveStaleWriteFiles();
    m_iStartUpStep = 3;
    CopySampleGames(hWnd());

    m_iStartUpStep = 4;
    const int32_t bits = basAPI::ScreenBitsPerPixel(hWnd());
    // The message counts 2^bits colours; for example, 8 bits gives "256 colors" and 4 bits gives
    // "16 colors".
    if (bits <= 8) {
        platform::MsgBox(QStringLiteral("Your system is currently set to display only ")
                         + QString::number(static_cast<qint64>(std::pow(2.0, bits))) + QStringLiteral(" colors. ")
                         + QStringLiteral("Please use a display properties setting that shows more than 256 colors. ")
                         + QStringLiteral("If this is not possible, please select only monochrome images for your game. ")
                         + QStringLiteral("Even then, your printed output might be unsatisfactory."));
    }

    m_iStartUpStep = 5;
    // The first eight characters of the executable's name, upper-cased, are what StartUpEdition
    // matches the edition on.
    const QString name8 = platform::ExeName().left(8).toUpper();
    basErrLog::ErrLogToFile(QStringLiteral("Starting Bordane Version 6 running as ") + name8, true, 0);
    m_iStartUpStep = 6;
    StartUpEdition(name8);
    m_iStartUpStep = 7;
    CurrencySign = QStringLiteral("$");
    m_iStartUpStep = 8;
    FormHelpers::TwipsFrame frame = Frame();
    SizeMainWindow(frame);
    m_iStartUpStep = 9;
    BoardBackColor = basDraw::Draw_ReverseColor(0xE0FFE0);
    m_iStartUpStep = 10;
    {
        // Only a paper kit's code may replace the one the name gave; any
        // other value would leave the program without a rent table.
        const QString sVersion = basCommon::GetIniStringWithDefault(QStringLiteral("GameVersion"), GameVersion);
        // The setting's default is the code the name gave, so a missing key changes nothing. For
        // example, a name giving "8" with GameVersion=5 becomes "5", while GameVersion=7 is logged
        // and "8" stays.
        static const QStringList kCodes = {QStringLiteral("2"), QStringLiteral("2A"), QStringLiteral("5"),
                                           QStringLiteral("8")};
        if (kCodes.contains(sVersion))
            GameVersion = sVersion;
        else
            basErrLog::ErrLogToFile(QStringLiteral("The setting GameVersion=") + sVersion
                                        + QStringLiteral(" is not an edition code and is ignored; the edition is ")
                                        + GameVersion,
                                    true, 0);
    }
    m_iStartUpStep = 11;
    // Only the text "false", in any letter case, turns the Welcome dialog off. Any other value,
    // such as "no" or "0", keeps it on.
    const bool welcome =
        basCommon::GetIniStringWithDefault(QStringLiteral("ShowSplash"), QStringLiteral("True")).toLower()
        != QStringLiteral("false");
    m_iStartUpStep = 12;
    if (welcome) {
        frmPrintManual::Instance().ShowForm(true);
    } else {
        frmAbout& about = frmAbout::Instance();
        about.StartSplash();
        // The flag is set before waiting, so Form_Load still ends the splash if the wait or the
        // sleep throws.
        m_bSplashShown = true;
        about.WaitUntilSplashDrawn(1000);
        platform::Sleep(3000);
    }
    m_iStartUpStep = 13;
    basCommon::ShowEntireForm(frame);
    m_iStartUpStep = 14;
    Init();
}

FormHelpers::TwipsFrame frmQRIM::Frame()
{
    return FormHelpers::TwipsFrame(*this, FormHelpers::SizableFrameToCome());
}

void frmQRIM::StartUpEdition(const QString& name8)
{
    using namespace basQRIM;
    LayoutDimensions = LayoutDimensionsT{};
    const QString goodNews = QStringLiteral("GoodNewsColor");
    if (name8 == QStringLiteral("BORDANE2")) {
        // The edition code is taken from the executable's name starting at its eighth character
        // (the one that ended name8), upper-cased. This branch makes notes and print colours plain
        // and returns before tokens and sticker sizes are set.
        GameVersion = platform::ExeName().mid(7).toUpper();
        for (int i = 0; i < 4; ++i)
            basPosit::MoneyNotes(i).BackColor = 0xFFFFFF;
        NewsColors[0] = NewsColors[1] = StartUpColor(goodNews, QStringLiteral("00FFFFFF"));
        PrintYellowColor = PrintRedColor = GreenSheetColor = 0xFFFFFF;
        PrintBlackColor = Rgb(10, 10, 10);
        return;
    }
    // Any name other than these two gives edition "8", which alone changes the space-sticker
    // dimensions from the defaults set above.
    GameVersion = name8 == QStringLiteral("BORDANE5") ? QStringLiteral("5") : QStringLiteral("8");
    if (GameVersion == QStringLiteral("8")) {
        LayoutDimensions.SpaceStickerWidth = 1.36;
        LayoutDimensions.SpaceStickerHeight = 2.125;
    }
    const char* money[4] = {"00C7C7E8", "00FAD3D8", "00C7E4C8", "00FAD085"};
    for (int i = 0; i < 4; ++i)
        basPosit::MoneyNotes(i).BackColor = ColorText(QString::fromLatin1(money[i]));
    NewsColors[0] = NewsColors[1] = StartUpColor(goodNews, QStringLiteral("00FFFFFF"));
    const char* tokens[6] = {"00DA251D", "000093DD", "0000923F", "00FFF500", "00E77817", "00FFFFFF"};
    for (int i = 0; i < 6; ++i)
        basPosit::Tokens(i).BackColor = ColorText(QString::fromLatin1(tokens[i]));
    PrintYellowColor = StartUpColor(QStringLiteral("PrintYellowColor"), QStringLiteral("00FFFF00"));
    PrintRedColor = StartUpColor(QStringLiteral("PrintRedColor"), QStringLiteral("00FF0000"));
    PrintBlackColor = StartUpColor(QStringLiteral("PrintBlackColor"), QStringLiteral("00000000"));
    GreenSheetColor = ColorText(QStringLiteral("00B6DDC7"));
}

void frmQRIM::Init()
{
    Trap(kForm, QStringLiteral("Init"), ErrArgs(), [&] {
        m_fZoom = 1;
        InitColors();
        InitButtonPositions();
        basPosit::PosInit();
        basDraw::Draw_SetHdc(BoardPicture().hDC());
        basBMP::BMP_SetHDC(BoardPicture().hDC());
        basBMP::BMP_SetBackColor(basQRIM::BoardBackColor);
        basBMP::BMP_SetMagicColor(basQRIM::BoardBackColor);
        GameFile::ChooseGameAtStart();
    });
}

void frmQRIM::InitColors()
{
    m_lColorTable = {Rgb(0, 128, 0),   Rgb(255, 0, 128), Rgb(255, 128, 0), Rgb(0, 0, 255),
                     Rgb(255, 255, 0), Rgb(255, 0, 255), Rgb(128, 128, 255), Rgb(255, 0, 0)};
}

bool frmQRIM::OkToEndProgram()
{
    return Trap(kForm, QStringLiteral("OkToEndProgram"), ErrArgs(), [&] {
        if (!GameFile::SomethingChanged)
            return true;
        const int32_t answer = platform::MsgBox(QStringLiteral("Do you want to save the changes pending on the current game.?"),
                                                platform::vbYesNoCancel | platform::vbDefaultButton1,
                                                QStringLiteral("Save Changes"));
        // Yes returns whether the save succeeded, so a failed save keeps the program running.
        if (answer == platform::vbYes)
            return GameFile::GameSave(GameFile::m_sGameName);
        // Cancel, or any answer other than Yes or No, keeps the program open.
        if (answer != platform::vbNo)
            return false;
        // Dropping the changes also deletes the autosave copies, so the next start has none to
        // restore.
        GameFile::DeleteAutoSaveFiles();
        return true;
    });
}

void frmQRIM::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    // Every close reason asks the same question.
    const bool ok = TrapReport(kForm, QStringLiteral("Form_QueryUnload"), ErrArgs(Cancel, UnloadMode),
                               [&] { return OkToEndProgram(); });
    // -1 stops the close and 0 lets it go on.
    Cancel = ok ? 0 : -1;
}

void frmQRIM::Form_Unload(int16_t& Cancel)
{
    Q_UNUSED(Cancel);
    basErrLog::ErrLogToFile(QStringLiteral("Normal Termination"), true, 0);
    platform::EndProgram();
}

void frmQRIM::closeEvent(QCloseEvent* event)
{
    int16_t cancel = 0;
    // Any close of the window is passed as unload mode 0. A refusal ignores the event; otherwise
    // Form_Unload logs and ends the program after the event is accepted.
    Form_QueryUnload(cancel, 0);
    if (cancel != 0) {
        event->ignore();
        return;
    }
    event->accept();
    Form_Unload(cancel);
}
