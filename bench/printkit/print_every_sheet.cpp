// Prints every sheet of one paper kit for one game into PDF files, as a user
// does it with no printer installed, so that printed output can be compared
// page by page before and after a change. Not a benchmark; not part of the
// test run.
//
//   print_every_sheet --kit K --game FILE --out DIR [--twice] [--after N]
//                     [--program DIR] [--list]
//
//   --kit K        the paper kit: 8 (velmora), 2, 2A or 5 (Bordane2, Bordane2A,
//                  Bordane5). The kit is chosen as the program chooses it: by
//                  the executable's name, with the kit's own program folder
//                  (<program>/Bordane2 and so on).
//   --game FILE    the game file printed: a path, or the name of a file of the
//                  program folder ("Town.gam"). It is copied into a fresh games
//                  folder and named in the settings as the last game, so that
//                  the start-up opens it.
//   --out DIR      where the PDFs go (made when missing), one a sheet, named
//                  "NN <sheet>.pdf": NN is the sheet's print button (00 to 13)
//                  and <sheet> its caption. messages.txt beside them holds every
//                  message box shown (the games folder written "<games>").
//   --twice        prints every sheet, then every sheet again, in one run; the
//                  copies are "NN <sheet> (1).pdf" and "NN <sheet> (2).pdf".
//   --after N      first prints sheet N and throws its PDF away, then every
//                  sheet (N included).
//   --program DIR  the program folder of kit 8 (default: ../program beside
//                  this executable's folder, the build's program folder).
//   --list         lists the kit's sheets (NN and caption) and prints nothing.
//
// What runs is the program's own start-up (the main window's load) and File,
// Print: the print dialog's part buttons (cmdNav_Click) and print buttons
// (cmdPrint_Click), the paper prompt answered "Print", every message box
// answered with its first button (OK). The printer is the program's printer
// surface with no printer installed: each sheet becomes a US Letter PDF in the
// games folder, which is then moved to the output folder. The screen is fixed
// at 1024 x 768, 32 bits, 96 dpi and the splash's pause is skipped.
//
// Exit status: 0 when every sheet made exactly one PDF; 1 when a sheet made
// none (or more than one); 2 for bad arguments; 3 when the program ended.

#include "foundation/basQRIM.h"
#include "mainwindow/GameFile.h"
#include "mainwindow/frmPrintManual.h"
#include "mainwindow/frmQRIM.h"
#include "platform/App.h"
#include "platform/CommonDialog.h"
#include "platform/MsgBox.h"
#include "printing/frmPrntPrep.h"
#include "printing/frmQrimPrint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Kit {
    const char* code;
    const char* exeName;
    const char* folder;   // below the program folder of kit 8; "" itself
};
constexpr Kit kKits[] = {
    {"8", "velmora", ""}, {"2", "Bordane2", "Bordane2"}, {"2A", "Bordane2A", "Bordane2A"}, {"5", "Bordane5", "Bordane5"}};

// The print buttons in the order of the dialog's parts, with their part.
struct Button {
    int16_t index;
    int part;
};
constexpr Button kButtons[] = {{0, 1},  {1, 1},  {3, 1},  {4, 2},  {12, 2}, {13, 2}, {5, 3},
                               {6, 3},  {7, 4},  {8, 4},  {9, 4},  {10, 4}, {11, 5}};

// Every box is written down and answered with its first button.
class AnsweringBoxes final : public platform::MessageBoxService {
public:
    int32_t Show(const QString& prompt, int32_t style, const QString& title) override
    {
        QString text = prompt;
        if (!games.isEmpty())
            text.replace(games, QStringLiteral("<games>"));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        log += QStringLiteral("[") + title + QStringLiteral("] ") + text + QStringLiteral("\n");
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        // The first button of each button set (OK, OK Cancel, Abort Retry
        // Ignore, Yes No Cancel, Yes No, Retry Cancel).
        static constexpr int32_t kFirst[] = {platform::vbOK,  platform::vbOK,  platform::vbAbort,
                                             platform::vbYes, platform::vbYes, platform::vbRetry};
        const int32_t set = style & 0x0F;
        return set < 6 ? kFirst[set] : platform::vbOK;
    }
    QString games;
    QString log;
};

QString SheetName(const frmQrimPrint& dialog, int16_t index)
{
    QString name = dialog.cmdPrint[static_cast<size_t>(index)]->text();
    const QString done = QStringLiteral(" (DONE)");
    if (name.endsWith(done))
        name.chop(done.size());
    name.replace(QStringLiteral("&&"), QStringLiteral("&"));
    name = name.simplified();
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            c = QLatin1Char('_');
    return name;
}

QStringList Pdfs(const QString& folder) { return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

int Usage()
{
    std::fprintf(stderr, "usage: print_every_sheet --kit 8|2|2A|5 --game FILE --out DIR [--twice] [--after N] "
                         "[--program DIR] [--list]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString kitCode, gameArg, outDir;
    QString program = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../program"));
    bool twice = false, list = false;
    int after = -1;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool more = i + 1 < args.size();
        if (a == QLatin1String("--kit") && more)
            kitCode = args[++i].toUpper();
        else if (a == QLatin1String("--game") && more)
            gameArg = args[++i];
        else if (a == QLatin1String("--out") && more)
            outDir = args[++i];
        else if (a == QLatin1String("--program") && more)
            program = args[++i];
        else if (a == QLatin1String("--after") && more)
            after = args[++i].toInt();
        else if (a == QLatin1String("--twice"))
            twice = true;
        else if (a == QLatin1String("--list"))
            list = true;
        else
            return Usage();
    }
    const Kit* kit = nullptr;
    for (const Kit& k : kKits)
        if (kitCode == QLatin1String(k.code))
            kit = &k;
    if (!kit || (!list && (gameArg.isEmpty() || outDir.isEmpty())))
        return Usage();
    const QString kitFolder = *kit->folder ? program + QLatin1Char('/') + QLatin1String(kit->folder) : program;
    if (!QFileInfo(kitFolder).isDir()) {
        std::fprintf(stderr, "no program folder %s\n", qPrintable(kitFolder));
        return 2;
    }
    QString gameSource = gameArg;
    if (!QFileInfo::exists(gameSource))
        gameSource = kitFolder + QLatin1Char('/') + gameArg;
    if (!list && !QFileInfo::exists(gameSource)) {
        std::fprintf(stderr, "no game %s\n", qPrintable(gameArg));
        return 2;
    }

    // A fresh documents folder: its games folder holds the game, named in the
    // settings as the last game, with the Welcome dialog turned off.
    QTemporaryDir docs;
    const QString games = docs.path() + QStringLiteral("/My Games");
    QDir().mkpath(games);
    const QString exe = QLatin1String(kit->exeName);
    if (!list) {
        const QString game = games + QLatin1Char('/') + QFileInfo(gameSource).fileName();
        if (!QFile::copy(gameSource, game)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(gameSource));
            return 2;
        }
        QFile ini(games + QLatin1Char('/') + exe + QStringLiteral(".ini"));
        if (!ini.open(QIODevice::WriteOnly)
            || ini.write("[" + exe.toUtf8() + "]\r\nGameName=" + game.toUtf8() + "\r\nShowSplash=False\r\n") < 0)
            return 2;
        ini.close();
        if (!QDir().mkpath(outDir)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(outDir));
            return 2;
        }
    }

    AnsweringBoxes boxes;
    boxes.games = games;
    platform::SetEndThrows(true);
    platform::SetExeName(exe);
    platform::SetProgramFolder(kitFolder);
    platform::SetDocumentsFolder(docs.path());
    platform::SetScreen(platform::ScreenInfo{});
    platform::SetMessageBoxService(&boxes);
    platform::SetSleepHook([](int32_t) {});
    // No printer installed: every job becomes a PDF file in the games folder.
    platform::SystemPrinter().setOutputFormat(QPrinter::PdfFormat);

    // The order of the prints: (button, copy number, kept).
    struct Print {
        Button button;
        int copy;
        bool kept;
    };
    int failures = 0;
    std::vector<Print> prints;
    std::vector<Button> sheets;
    std::vector<QString> names(14);
    auto run = [&](frmQrimPrint& dialog) {
        for (const Button& b : kButtons)
            if (dialog.cmdPrint[static_cast<size_t>(b.index)]->isVisibleTo(dialog.fraPrint[static_cast<size_t>(b.part)])) {
                sheets.push_back(b);
                names[static_cast<size_t>(b.index)] = SheetName(dialog, b.index);
            }
        if (list) {
            for (const Button& b : sheets)
                std::printf("%02d %s\n", b.index, qPrintable(names[static_cast<size_t>(b.index)]));
            dialog.cmdCancel_Click();
            return;
        }
        if (after >= 0) {
            bool found = false;
            for (const Button& b : sheets)
                if (b.index == after) {
                    prints.push_back({b, 0, false});
                    found = true;
                }
            if (!found) {
                std::fprintf(stderr, "kit %s has no sheet %d\n", kit->code, after);
                ++failures;
            }
        }
        for (int copy = 1; copy <= (twice ? 2 : 1); ++copy)
            for (const Button& b : sheets)
                prints.push_back({b, twice ? copy : 0, true});
        for (const Print& p : prints) {
            const QString name = QStringLiteral("%1 %2").arg(p.button.index, 2, 10, QLatin1Char('0'))
                                     .arg(names[static_cast<size_t>(p.button.index)]);
            const QStringList before = Pdfs(games);
            dialog.cmdNav_Click(0);
            dialog.cmdNav_Click(p.button.part);
            dialog.cmdPrint_Click(p.button.index);
            QStringList made = Pdfs(games);
            for (const QString& f : before)
                made.removeAll(f);
            if (made.size() != 1) {
                std::fprintf(stderr, "%s: %lld PDF files made\n", qPrintable(name), static_cast<long long>(made.size()));
                ++failures;
                for (const QString& f : made)
                    QFile::remove(games + QLatin1Char('/') + f);
                continue;
            }
            const QString from = games + QLatin1Char('/') + made.front();
            if (!p.kept) {
                QFile::remove(from);
                std::fprintf(stderr, "printed %s first (not kept)\n", qPrintable(name));
                continue;
            }
            const QString to = outDir + QLatin1Char('/') + name
                               + (p.copy ? QStringLiteral(" (%1)").arg(p.copy) : QString()) + QStringLiteral(".pdf");
            QFile::remove(to);
            if (!QFile::rename(from, to) && !(QFile::copy(from, to) && QFile::remove(from))) {
                std::fprintf(stderr, "cannot move %s to %s\n", qPrintable(from), qPrintable(to));
                ++failures;
                continue;
            }
            std::fprintf(stderr, "printed %s\n", qPrintable(QFileInfo(to).fileName()));
        }
        dialog.cmdCancel_Click();
    };

    bool dialogShown = false;
    platform::SetModalRunner([&](QDialog& d) {
        if (auto* prompt = dynamic_cast<frmPrntPrep*>(&d)) {
            prompt->cmd_Click(2);   // "Print"
        } else if (auto* welcome = dynamic_cast<frmPrintManual*>(&d)) {
            welcome->cmdDoNotPrint_Click();
        } else if (auto* dialog = dynamic_cast<frmQrimPrint*>(&d)) {
            dialogShown = true;
            run(*dialog);
        } else {
            std::fprintf(stderr, "unexpected dialog closed: %s\n", qPrintable(d.windowTitle()));
            d.hide();
        }
    });

    try {
        auto window = std::make_unique<frmQRIM>();
        window->Form_Load();
        if (!list && basQRIM::GameVersion != QLatin1String(kit->code)) {
            std::fprintf(stderr, "the program started as kit %s, not %s\n", qPrintable(basQRIM::GameVersion), kit->code);
            return 2;
        }
        window->mnuFile_Click(7);   // File, Print
        window.reset();
    } catch (const platform::ProgramEnded&) {
        std::fprintf(stderr, "the program ended\n");
        return 3;
    }
    if (!dialogShown) {
        std::fprintf(stderr, "the print dialog was not shown\n");
        return 1;
    }
    if (!list) {
        QFile log(outDir + QStringLiteral("/messages.txt"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
            log.write(boxes.log.toUtf8());
    }
    return failures == 0 ? 0 : 1;
}
