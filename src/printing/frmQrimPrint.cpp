/*
 * Builds and runs the print dialog: a main-menu group box whose buttons switch among five pages of
 * sheet buttons, plus Change Printer, Done and a progress bar. Each sheet button carries an index
 * from 0 to 14. cmdPrint_Click uses that index to pick the paper prompt, the page orientation, the
 * free-space checks, the job name and the sheet layout, which PrintSheet or the money sheet code
 * draws on the run's printer. While a sheet prints, m_bBusy and EnableButtons lock the dialog, and
 * CleanUp undoes both on every exit path. Form_Load sets the version-dependent captions,
 * visibility and paper prompts; ShowForm records whether printing has started and reports it back.
 */
#include "printing/frmQrimPrint.h"

#include "board/basPosit.h"
#include "foundation/basAPI.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "platform/App.h"
#include "platform/CommonDialog.h"
#include "platform/MsgBox.h"
#include "printing/PrintControls.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"
#include "printing/NewsMoneySheets.h"
#include "printing/SheetLayouts.h"
#include "printing/frmPrntPrep.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

using basErrLog::ErrArgs;
using basErrLog::TrapReport;
using FormHelpers::PlaceControl;
using vb::vbCrLf;

namespace {

using PrintControls::Button;
using PrintControls::Label;

// The error-log object name, shared with the sheet layouts so their reports carry the same form
// name.
const QString& kForm = SheetLayouts::kPrintObject;
// Suffix added to a sheet button's caption after a completed final print; cmdPrint_Click checks
// for it so that it is added only once, and strips it from the job name.
const QString kDone = QStringLiteral(" (DONE)");



// A plain filled rectangle in the given colour, placed in twips; the progress bar's back and fore
// are made from it.
QFrame* Shape(QWidget* parent, int32_t color, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, FormHelpers::DeviceColor(color));
    f->setPalette(pal);
    PlaceControl(*f, left, top, width, height);
    return f;
}

// Packs red into the low byte, green into the next and blue into the third, e.g. Rgb(128, 128,
// 255) = 0x80 | 0x8000 | 0xFF0000 = 0xFF8080.
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

} // namespace

frmQrimPrint& frmQrimPrint::Instance()
{
    // Form_Load is passed to Get as the setup step, so the captions, visibility and paper prompts
    // it sets are in place when ShowForm runs.
    return FormHelpers::RunInstance<frmQrimPrint>::Get([](frmQrimPrint& f) { f.Form_Load(); });
}

void frmQrimPrint::ResetForTest() { FormHelpers::RunInstance<frmQrimPrint>::Reset(); }

frmQrimPrint::frmQrimPrint()
{
    // The design size; Form_Load sets the size the dialog shows at.
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Print Velmora"), 7080, 6795);
    // Closing the window goes through the Done button's handler, so the close is ignored while a
    // sheet prints.
    CloseRequested = [this] { cmdCancel_Click(); };

    const char* frames[] = {"What would you like to print?", "Which sheet would you like to print?",
                            "Which title sheet would you like to print?", "Which News Cards  would you like to print?",
                            "What currency amount would you like to print?", "Would you like to print the game rules?"};
    // Frame 0 is the main menu and frames 1 to 5 are the pages that cmdNav 1 to 5 open. At design
    // time the frames are staggered 240 twips apart; Form_Load stacks them all at 120.
    for (size_t i = 0; i < 6; ++i) {
        fraPrint[i] = new QGroupBox(QString::fromLatin1(frames[i]), this);
        fraPrint[i]->setFont(FormHelpers::MakeFont(QStringLiteral("Arial"), 9.75, true));
        PlaceControl(*fraPrint[i], 120 + 240 * static_cast<int>(i), 120, 5535, 3495);
        // The part and sheet prompts have up to three lines.
        lbl[i] = Label(fraPrint[i], 360, 480, 4935, i < 2 ? 480 : 720);
    }
    lbl[0]->setText(QStringLiteral("Please select the part of the game you would like to print:"));
    lbl[1]->setText(QStringLiteral(" Click below to print a label sheet:"));

    // A doubled ampersand shows as one literal "&" on a button instead of marking a shortcut key.
    const char* parts[] = {"Game Board, Box && Tokens", "Title Deed Cards", "Good News or Bad News Cards", "Money",
                           "Instruction Sheet"};
    for (int i = 1; i <= 5; ++i)
        cmdNav[static_cast<size_t>(i)] =
            Button(fraPrint[0], QString::fromLatin1(parts[i - 1]), 480, 960 + 480 * (i - 1), 4500, 360);
    // cmdNav[0] lives on the form, not in a frame, so it stays visible on every page and brings
    // back frame 0.
    cmdNav[0] = Button(this, QStringLiteral("Printer Main Menu"), 120, 4320, 2340, 480,
                       QStringLiteral("Go back to the first menu"));
    for (int i = 0; i <= 5; ++i)
        connect(cmdNav[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });

    // Creates cmdPrint[i] and wires it to cmdPrint_Click(i); this index is the sheet number that
    // m_PaperPrompt and PrintSheet use.
    auto print = [&](int i, QWidget* parent, const QString& caption, int left, int top, int width, int height,
                     const QString& tip = QString()) {
        cmdPrint[static_cast<size_t>(i)] = Button(parent, caption, left, top, width, height, tip);
        connect(cmdPrint[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { cmdPrint_Click(static_cast<int16_t>(i)); });
    };
    print(0, fraPrint[1], QStringLiteral("Green  Box && Board Labels #1"), 480, 960, 4500, 480);
    print(1, fraPrint[1], QStringLiteral("Green Game Board Labels #2"), 480, 1560, 4500, 480);
    print(2, fraPrint[1], QStringLiteral("Game Box Light Green Sheet"), 4320, 2040, 4500, 480);
    print(3, fraPrint[1], QStringLiteral("Game  Box Red Sheet"), 480, 2160, 4500, 480);
    // Sheet 2 is never offered: its paper prompt reads "Obsolete" and PrintSheet prints nothing
    // for it.
    cmdPrint[2]->hide();
    // Deed sheets 12 and 13 and the label sheet 4 share this page; Form_Load shows either the
    // first two or the last, depending on the game version.
    print(12, fraPrint[2], QStringLiteral("Property Deed Sheet #1"), 480, 1200, 4500, 480,
          QStringLiteral("Click to begin printing Deed Card Sheet #1"));
    print(13, fraPrint[2], QStringLiteral("Property Deed Sheet #2"), 480, 1920, 4500, 480,
          QStringLiteral("Click to begin printing Deed Card Sheet #2"));
    print(4, fraPrint[2], QStringLiteral("Deed Card Label Sheet"), 480, 1560, 4500, 480,
          QStringLiteral("Click to print Deel Card Lable Sheet"));
    print(5, fraPrint[3], QStringLiteral("Good News Cards"), 480, 1800, 4500, 480);
    print(6, fraPrint[3], QStringLiteral("Bad News Cards"), 480, 2520, 4500, 480);
    // Indexes 7 to 10 are the four currency amounts; cmdPrint_Click turns them into note numbers 0
    // to 3 by subtracting 7.
    print(7, fraPrint[4], QStringLiteral("$ 100"), 480, 1320, 2160, 480);
    print(8, fraPrint[4], QStringLiteral("$ 500"), 480, 1800, 2160, 480);
    print(9, fraPrint[4], QStringLiteral("$ 1,000"), 2760, 1320, 2160, 480);
    print(10, fraPrint[4], QStringLiteral("$ 5,000"), 2760, 1800, 2160, 480);
    print(11, fraPrint[5], QStringLiteral("Game Play Instruction Sheet"), 480, 2040, 4500, 480,
          QStringLiteral("Once you have created your game, this gives you the rules for playing it."));

    // Filled with 1 to 5 by Form_Load and kept hidden together with its label.
    cboNumberOfSheets = new QComboBox(fraPrint[4]);
    PlaceControl(*cboNumberOfSheets, 3600, 2520, 735, 315);
    lblNumberOfSheets = Label(fraPrint[4], 480, 2520, 3015, 315);
    lblNumberOfSheets->setText(QStringLiteral("Number of Sheets (1 - 5) to Print:"));

    cmdChangePrinter = Button(this, QStringLiteral("Change Printer"), 2640, 4320, 1695, 495,
                              QStringLiteral("Change the destination printer"));
    connect(cmdChangePrinter, &QPushButton::clicked, this, [this] { cmdChangePrinter_Click(); });
    cmdCancel = Button(this, QStringLiteral("Done"), 4560, 4320, 1095, 480, QStringLiteral("Go back to the main form"));
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    fraProgress = new QFrame(this);
    PlaceControl(*fraProgress, 0, 3660, 5775, 615);
    shpProgressBack = Shape(fraProgress, 0xFFFFFF, 120, 120, 5535, 375);
    // The fore bar starts 15 twips wide over the back bar; LetProgress widens it as a fraction of
    // the back's width.
    shpProgressFore = Shape(fraProgress, Rgb(128, 128, 255), 120, 120, 15, 375);
    fraProgress->hide();
}

void frmQrimPrint::Form_Load()
{
    TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] {
        FormHelpers::ShowEntireForm(*this);
        for (QGroupBox* f : fraPrint)
            PlaceControl(*f, 120, 120, 5535, 3495);
        fraProgress->setAutoFillBackground(true);
        QPalette pal = fraProgress->palette();
        pal.setColor(QPalette::Window, FormHelpers::DeviceColor(Rgb(192, 192, 192)));
        fraProgress->setPalette(pal);

        const QString& v = basQRIM::GameVersion;
        // Versions 2 and 2A share the label-sheet layout, prompts and button set; every other
        // version takes the other branch below.
        const bool twoOrTwoA = v == QLatin1String("2") || v == QLatin1String("2A");
        // Version 8 prints sticker sheets, so the three visible board and box buttons (0, 1 and 3)
        // get sticker captions.
        if (v == QLatin1String("8")) {
            cmdPrint[0]->setText(QStringLiteral("Box Top && Token Stickers"));
            cmdPrint[1]->setText(QStringLiteral("West, South && Corner Board Stickers"));
            cmdPrint[3]->setText(QStringLiteral("East, North && Title Board Stickers"));
        }
        lbl[2]->setText(twoOrTwoA ? QStringLiteral("Click to Print Deed Card Label Sheet.")
                                  : QStringLiteral("Select the sheet of cards you would like to print:"));
        // For versions 2 and 2A only the deed label sheet (4) is offered; other versions offer the
        // two deed card sheets (12 and 13).
        cmdPrint[12]->setVisible(!twoOrTwoA);
        cmdPrint[13]->setVisible(!twoOrTwoA);
        cmdPrint[4]->setVisible(twoOrTwoA);

        for (int i = 1; i <= 5; ++i)
            cboNumberOfSheets->addItem(QString::number(i));
        cboNumberOfSheets->setCurrentIndex(0);
        cboNumberOfSheets->hide();
        lblNumberOfSheets->hide();

        lbl[3]->setText(QStringLiteral("Select the sheet of cards") + vbCrLf + QStringLiteral("you would like to print."));
        lbl[4]->setText(QStringLiteral("Please select the currency") + vbCrLf + QStringLiteral("you would like to print.")
                        + vbCrLf + QStringLiteral("Click again for additional sheets."));
        lbl[5]->setText(QStringLiteral("Click the button below") + vbCrLf
                        + QStringLiteral("to print instructions for playing the game"));

        // The outer size of 5925 x 5325 twips, less the window's frame and caption.
        setFixedSize(FormHelpers::PixelsX(5925) - 8, FormHelpers::PixelsY(5325) - 8 - 24);

        // One prompt per sheet index, shown by frmPrntPrep before printing; the text names the
        // paper to load.
        const QString begin = QStringLiteral("and click 'Print' to begin printing.");
        auto& pp = m_PaperPrompt;
        // Versions 2 and 2A name a coloured stock for each sheet. Other versions ask for white
        // label paper, coloured card stock, white card stock or white paper.
        if (twoOrTwoA) {
            pp[0] = pp[1] = QStringLiteral("Please position a sheet of light green label stock in the printer ") + begin;
            pp[2] = QStringLiteral("Obsolete");
            pp[3] = QStringLiteral("Please position a sheet of red label stock in the printer ") + begin;
            pp[4] = QStringLiteral("Please position a sheet of white label stock in the printer ") + begin;
            pp[5] = QStringLiteral("Please position a sheet of pink card stock in the printer ") + begin;
            pp[6] = QStringLiteral("Please position a sheet of green  card stock in the printer ") + begin;
            pp[7] = QStringLiteral("Please load pink paper into the printer ") + begin;
            pp[8] = QStringLiteral("Please load light blue paper into the printer ") + begin;
            pp[9] = QStringLiteral("Please load light green paper into the printer ") + begin;
            pp[10] = QStringLiteral("Please load mustard paper into the printer ") + begin;
            pp[11] = QStringLiteral("Please load white paper into the printer ") + begin;
            pp[12] = pp[13] = pp[14] = QStringLiteral("Not used for this version.");
        } else {
            pp[0] = pp[1] = pp[3] = QStringLiteral("Position white peel && stick label paper in your printer.  Make "
                                                   "sure the printing side is faced properly ")
                                    + begin;
            pp[2] = QStringLiteral("Obsolete");
            pp[5] = pp[6] = QStringLiteral("Please position a sheet of colored card stock in the printer ") + begin;
            for (size_t i = 7; i <= 11; ++i)
                pp[i] = QStringLiteral("Please load white paper into the printer ") + begin;
            pp[12] = pp[13] = QStringLiteral("Please load white card stock into the printer ") + begin;
            pp[14] = QStringLiteral("Please load white paper into the printer ") + begin;
        }
    });
}

// cmdPrint_Click sets m_bPrintedSomething on any sheet click, even one that is later cancelled, so
// the result is true once a print button is pressed or if it was already true on entry. Each
// showing opens on the main menu.
bool frmQrimPrint::ShowForm(bool bPrintedSomething)
{
    m_bPrintedSomething = bPrintedSomething;
    cmdNav_Click(0);
    platform::ShowModal(*this);
    return m_bPrintedSomething;
}

// lValue is in thousandths of the bar's width, e.g. 500 with a back width of 370 pixels gives 185.
// Zero shows a 15-twip sliver, any negative value hides the bar, and an unchanged value returns
// early without pumping events.
void frmQrimPrint::LetProgress(int32_t lValue)
{
    if (lValue == m_lProgress)
        return;
    m_lProgress = lValue;
    if (lValue >= 0) {
        const int back = shpProgressBack->width();
        const int fill = lValue > 0 ? static_cast<int>(back * static_cast<double>(lValue) / 1000)
                                    : FormHelpers::PixelsX(15);
        shpProgressFore->resize(std::max(1, fill), shpProgressFore->height());
        fraProgress->show();
        fraProgress->raise();
    } else {
        fraProgress->hide();
    }
    // Lets the bar repaint while the drawing loop holds the thread.
    platform::DoEvents();
}

// Exactly one frame is visible afterwards: the one with this index.
void frmQrimPrint::cmdNav_Click(int Index)
{
    for (QGroupBox* f : fraPrint)
        f->hide();
    fraPrint[static_cast<size_t>(Index)]->show();
}

void frmQrimPrint::cmdCancel_Click()
{
    // While a sheet prints the dialog stays: its job is under way.
    if (m_bBusy)
        return;
    hide();
}

void frmQrimPrint::cmdChangePrinter_Click()
{
    // Refused once printing has started in this run. Otherwise the printer dialog opens, with any
    // error it raises caught and marked settled so that nothing is reported.
    TrapReport(kForm, QStringLiteral("cmdChangePrinter_Click"), ErrArgs(), [&] {
        if (m_bPrintedSomething) {
            platform::MsgBox(
                QStringLiteral("Sorry, but you can't change printers once you have started the printing process.")
                    + vbCrLf + QStringLiteral("Please stop and restart the program before changing printers."),
                platform::vbInformation | platform::vbOKOnly);
            return;
        }
        platform::CommonDialog dlg;
        dlg.CancelError = false;
        try {
            dlg.ShowPrinter();
        } catch (const vb::Error&) {
            basErrLog::ErrSettled();
        }
    });
}

// Returns true when the user cancels the colour-quality reminder. Once OK is chosen, the reminder
// is not shown again in the run and the answer is false.
bool frmQrimPrint::CheckForNagMessage()
{
    if (basQRIM::PrinterReminderShown)
        return false;
    const int32_t answer = platform::MsgBox(
        QStringLiteral("If you print on a color printer, please make sure that it is set to its best "
                       "photographic quality before you print."),
        platform::vbOKCancel | platform::vbInformation);
    if (answer != platform::vbOK)
        return true;
    basQRIM::PrinterReminderShown = true;
    return false;
}

// Done is disabled too, but closing the window still reaches cmdCancel_Click, where m_bBusy keeps
// the dialog open.
void frmQrimPrint::EnableButtons(bool bEnabled)
{
    for (QPushButton* b : cmdPrint)
        b->setEnabled(bEnabled);
    for (QPushButton* b : cmdNav)
        b->setEnabled(bEnabled);
    cmdChangePrinter->setEnabled(bEnabled);
    cmdCancel->setEnabled(bEnabled);
}

// Every exit from cmdPrint_Click after m_bBusy is set comes here, so the pointer, the buttons and
// the progress bar are always restored.
void frmQrimPrint::CleanUp()
{
    platform::LetScreenMousePointer(platform::vbDefault);
    m_bBusy = false;
    EnableButtons(true);
    LetProgress(-1);
}

// dblFree and dblNeeded are in bytes; sMegabytes is only shown. The free figure is floored to
// whole megabytes, e.g. 9,500,000 / 1,048,576 shows as 9.
bool frmQrimPrint::EnoughFreeSpace(double dblFree, double dblNeeded, const QString& sMegabytes)
{
    if (dblFree >= dblNeeded)
        return true;
    platform::MsgBox(QStringLiteral("You have only ")
                     + QString::number(static_cast<int64_t>(std::floor(dblFree / 1048576)))
                     + QStringLiteral(" megabytes of free disk space on the drive of '")
                     + basCommon::GetMyGamesDirectory() + QStringLiteral("'.") + vbCrLf
                     + QStringLiteral("You must have at least ") + sMegabytes
                     + QStringLiteral(" MB free disk space to print Velmora.") + vbCrLf
                     + QStringLiteral("Please free up some disk space and try again."));
    return false;
}

void frmQrimPrint::cmdPrint_Click(int16_t Index)
{
    // Set before the busy check, so even a click ignored during another print counts as having
    // started printing.
    m_bPrintedSomething = true;
    if (m_bBusy)
        return;
    basCommon::Assert(Index >= 0 && Index <= 14, QStringLiteral("Unexpected Index"),
                      QStringLiteral("frmQrimPrint!cmdPrint_Click"));
    m_bBusy = true;
    EnableButtons(false);
    platform::PrinterSurface& printer = platform::Printer();
    try {
        // Sheet 14 skips the prompt; its empty answer is neither Cancel nor Print, so it prints
        // with no DONE mark.
        const QString answer = Index == 14 ? QString() : frmPrntPrep::Instance().ShowForm(m_PaperPrompt[Index]);
        if (answer == QLatin1String("Cancel"))
            return CleanUp();
        // Only the final print earns the DONE mark; a test sheet on plain paper prints without it.
        const QString sDoneMark = answer == QLatin1String("Print") ? kDone : QString();

        // In version 8 sheets 0 to 3 are landscape; in the others only sheet 3 is. Orientation 2
        // is used for landscape and 1 otherwise.
        const bool landscape = basQRIM::GameVersion == QLatin1String("8") ? Index <= 3 : Index == 3;
        printer.LetOrientation(landscape ? 2 : 1);
        platform::LetScreenMousePointer(platform::vbHourglass);

        const QString folder = basCommon::GetMyGamesDirectory();
        // The free space is read once. Every sheet needs 10 MB; money sheets need 40 MB, checked
        // against the same reading only after the note image has been made.
        const double free = basAPI::FreeSpaceOnDisk(folder);
        if (!EnoughFreeSpace(free, 10000000.0, QStringLiteral("10")))
            return CleanUp();

        platform::Picture note;
        if (Index >= 7 && Index <= 10) {
            note = NewsMoneySheets::PrepareMoneyImage(static_cast<int16_t>(Index - 7));
            if (note.IsNull()) {
                platform::MsgBox(QStringLiteral("Unable to create Money Image. Money will not be printed."));
                return CleanUp();
            }
            if (!EnoughFreeSpace(free, 40000000.0, QStringLiteral("40")))
                return CleanUp();
        }

        // The job is named after the game and the sheet (a file of that name
        // when no printer is installed).
        QString sheet = Index < 14 ? cmdPrint[static_cast<size_t>(Index)]->text() : QString();
        if (sheet.endsWith(kDone))
            sheet.chop(kDone.size());
        sheet.replace(QStringLiteral("&&"), QStringLiteral("&"));
        // The game's name comes from special text 1 with its line breaks turned into spaces; a
        // blank name falls back to the application title.
        QString game = basPosit::CRLF2Space(basPosit::SpecialTexts[1].Text).trimmed();
        if (game.isEmpty())
            game = platform::AppTitle();
        printer.PrepareJob(sheet.isEmpty() ? game : game + QStringLiteral(" - ") + sheet.simplified(), folder);
        // The printer lives for the whole run, and the sheets leave their
        // last font, colour and line width on it: every sheet starts from
        // the printer as it was made, so that it prints the same page again
        // and after any other sheet.
        printer.ResetDrawingState();

        // Money sheets give no result, so they always count as completed.
        bool completed = true;
        if (Index >= 7 && Index <= 10)
            NewsMoneySheets::MoneySheet(printer, note, static_cast<int16_t>(Index - 7), *this);
        else
            completed = PrintSheet(Index);

        // When ending the document fails, the user is told and the button keeps its caption, even
        // for a final print.
        if (!printer.EndDoc()) {
            platform::MsgBox(QStringLiteral("Your printer has reported a problem. ")
                             + QStringLiteral("Please close this game and make sure that your computer has ")
                             + QStringLiteral("50 to 100 MB of free disk space to use as a print buffer. Then try "
                                              "printing again. ")
                             + (printer.LastError().isEmpty() ? QString() : vbCrLf + vbCrLf + printer.LastError()));
        } else {
            // The mark is added only for a completed final print and only if the caption does not
            // already end with it.
            if (completed && !sDoneMark.isEmpty() && Index < 14
                && !cmdPrint[static_cast<size_t>(Index)]->text().endsWith(kDone))
                cmdPrint[static_cast<size_t>(Index)]->setText(cmdPrint[static_cast<size_t>(Index)]->text()
                                                               + sDoneMark);
            // With no printer installed the job is written to a file, and its path is shown once
            // the file exists.
            if (completed && !printer.OutputFile().isEmpty() && QFileInfo::exists(printer.OutputFile()))
                platform::MsgBox(QStringLiteral("No printer is installed. The sheet was written to the file:")
                                     + vbCrLf + printer.OutputFile(),
                                 platform::vbInformation);
        }
        LetProgress(-1);
        CleanUp();
    } catch (const platform::ProgramEnded&) {
        throw;
    } catch (...) {
        // Nothing half-drawn prints later, and printing works again after
        // the error is shown.
        const vb::Error e = vb::CurrentAsError();
        printer.KillDoc();
        CleanUp();
        basErrLog::ErrReport(e.Number(),
                             basErrLog::ErrAddToStack(kForm, QStringLiteral("cmdPrint_Click"), ErrArgs(Index),
                                                      e.Description()),
                             48);
    }
}

bool frmQrimPrint::PrintSheet(int16_t Index)
{
    // Returns false when the sheet was not printed, such as the edition message for an unknown
    // version; where a layout returns nothing, true is returned.
    const QString& v = basQRIM::GameVersion;
    const bool eight = v == QLatin1String("8");
    const bool fiveOrTwo = v == QLatin1String("5") || v == QLatin1String("2");
    const bool twoA = v == QLatin1String("2A");
    auto editionMessage = [] {
        platform::MsgBox(QStringLiteral("This program only prints if the EXE name is set to 'Bordane2.exe' or "
                                        "'Bordane2a.exe' or 'Bordane4.exe'"));
        return false;
    };
    switch (Index) {
    case 0:
        if (eight)
            return SheetLayouts::StickerBoxAndTokenSheet(*this);
        else if (fiveOrTwo)
            return SheetLayouts::GreenSheet1(*this);
        else if (twoA)
            SheetLayouts::GreenSheet1a(*this);
        else
            return editionMessage();
        return true;
    case 1:
        if (eight)
            SheetLayouts::StickerSpaceSheet(*this, 0, true, false);
        else
            SheetLayouts::GreenSheet2(*this);
        return true;
    case 2:
    case 14:
        return true;
    case 3:
        if (eight)
            SheetLayouts::StickerSpaceSheet(*this, 1, false, true);
        else if (fiveOrTwo)
            return SheetLayouts::RedSheet(*this);
        else if (twoA)
            SheetLayouts::RedSheetA(*this);
        else
            return editionMessage();
        return true;
    case 4:
        SheetLayouts::DeedCardLabelSheet(*this);
        return true;
    case 5:
    case 6:
        // Index 5 gives news sheet 0 (Good News Cards) and index 6 gives sheet 1 (Bad News Cards).
        NewsMoneySheets::NewsSheet(platform::Printer(), static_cast<int16_t>(Index - 5), *this);
        return true;
    case 11:
        return SheetLayouts::InstructionSheet(*this);
    case 12:
    case 13:
        // Index 12 prints deed sheet 1 and index 13 prints deed sheet 2, matching the button
        // captions.
        SheetLayouts::PrintDeeds(*this, static_cast<int16_t>(Index - 11));
        return true;
    // Money indexes 7 to 10 are routed to MoneySheet by cmdPrint_Click and never reach this
    // switch.
    default:
        return true;
    }
}
