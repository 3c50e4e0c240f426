// Kills the program at random moments while it prints sheets as it does with
// no printer installed (each sheet a PDF file in the games folder, whatever
// printers the machine has), and counts what a kill left broken. Not part of
// the test run.
//
//   kill_during_print [runs] [program folder]
//
// Each run starts a worker (this program with --worker) that starts as the
// program does (stale temporary files removed, the game chosen at start)
// and then prints one kind of sheet again and again through the print
// dialog's print button, answering the paper prompt with "Print". The kinds
// take turns from run to run: every sheet of the edition the program's name
// gives. The worker is killed (SIGKILL) after a random time, from the moment
// it clicks to a little after the sheet would be done (the last print time
// seen for the kind, else a guess that grows while no print of the kind is
// seen to complete). Then the games folder
// is checked as the next start finds it:
//   - each PDF under a sheet's name: empty, or unreadable (pdfinfo when it
//     is installed, else the PDF's own structure: its mark, the end-of-file
//     mark and a cross-reference table where the trailer says);
//   - each print completed before the kill: a PDF under its sheet's name;
//   - the game and its autosave copies: changed by printing;
//   - stray files: the program's temporary files left once start-up's
//     clean-up has run.
// Every count must be 0, and some PDF must have been checked: runs that
// checked none fail. Runs default to 270; the program folder to the
// build's (../program beside this executable's folder).

#include "KillRuns.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "mainwindow/GameFile.h"
#include "platform/App.h"
#include "platform/CommonDialog.h"
#include "platform/MsgBox.h"
#include "platform/SafeFile.h"
#include "printing/frmPrntPrep.h"
#include "printing/frmQrimPrint.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using killruns::SilentBoxes;

// The print buttons of the sheets of edition "8", and what they print.
struct Kind {
    int16_t index;
    const char* name;
};
constexpr Kind kKinds[] = {
    {0, "box top and token stickers"}, {1, "west and south stickers"}, {3, "east and north stickers"},
    {5, "good news cards"},           {6, "bad news cards"},          {7, "$ 100 notes"},
    {11, "instruction sheet"},         {12, "deed sheet 1"},           {13, "deed sheet 2"},
};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

// Starts as the program does, in docs' games folder, then prints the sheet
// of button index until it is killed. Each click and each completed print
// is noted in the journal with one write.
int Worker(const QString& docs, const QString& program, const QString& journal, int16_t index)
{
    try {
        const int fd = killruns::StartAsTheProgram(docs, program, journal);
        // Every job is written as a PDF file in the games folder, as with no
        // printer installed, whatever printers the machine has: a job sent to
        // a print queue would leave nothing here to check.
        platform::SystemPrinter().setOutputFormat(QPrinter::PdfFormat);
        auto note = [fd](const QByteArray& line) { return ::write(fd, line.constData(), line.size()); };
        // The paper prompt is answered "Print"; any other dialog is closed.
        platform::SetModalRunner([](QDialog& d) {
            if (auto* prompt = dynamic_cast<frmPrntPrep*>(&d))
                prompt->cmd_Click(2);
        });
        frmQrimPrint& dialog = frmQrimPrint::Instance();
        note("start\n");
        QElapsedTimer clock;
        for (;;) {
            clock.start();
            note("p\n");
            dialog.cmdPrint_Click(index);
            note("P " + QByteArray::number(clock.elapsed()) + "\n");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "worker: %s\n", e.what());
    }
    return 1;
}

// The PDF's own structure: its mark, an end-of-file mark at its end and a
// cross-reference table at the offset its trailer gives.
bool PdfStructureWhole(const QByteArray& bytes)
{
    if (!bytes.startsWith("%PDF-") || !bytes.right(32).contains("%%EOF"))
        return false;
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool ok = false;
    const qint64 xref = bytes.mid(at + 9, 24).trimmed().split('\n').front().trimmed().toLongLong(&ok);
    return ok && xref > 0 && xref < bytes.size() && bytes.mid(xref, 4) == "xref";
}

bool PdfReadable(const QString& path, const QString& pdfinfo)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (!PdfStructureWhole(bytes))
        return false;
    if (pdfinfo.isEmpty())
        return true;
    QProcess p;
    p.start(pdfinfo, {path});
    if (!p.waitForFinished(30000))
        return false;
    return p.exitCode() == 0 && p.readAllStandardOutput().contains("Pages:");
}

QByteArray Digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "(absent)";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

struct PerKind {
    int runs = 0, killedBeforeClick = 0, printsCompleted = 0, pdfsChecked = 0, empty = 0, unreadable = 0;
    int printsWithoutPdf = 0;   // completed, yet no PDF under the sheet's name
};

int Checker(int runs, const QString& program)
{
    QTemporaryDir work;   // the worker's documents folder
    const QString games = killruns::GamesFolderWithTown(work.path(), program);
    if (games.isEmpty())
        return 2;
    const QString game = games + QStringLiteral("/Town.gam");
    const QString dat = games + QStringLiteral("/~AutoSave.dat");
    const QString bak = games + QStringLiteral("/~AutoSave.bak");
    const QByteArray gameBefore = Digest(game), datBefore = Digest(dat), bakBefore = Digest(bak);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString journal = work.path() + QStringLiteral("/journal.txt");
    const QString self = QCoreApplication::applicationFilePath();
    static const QRegularExpression temporary(QStringLiteral("\\.~velmora-\\d+-[0-9a-z]{6}\\.tmp$"));

    std::map<int, PerKind> kinds;
    std::map<int, qint64> printMs;   // how long a print of a kind takes: the last seen, else a guess
    int gamesChanged = 0, strayFiles = 0, scratchLeft = 0;
    qint64 startUpMs = 1000;
    QElapsedTimer clock;
    clock.start();
    for (int run = 1; run <= runs; ++run) {
        const int k = (run - 1) % kKindCount;
        const Kind& kind = kKinds[k];
        PerKind& counts = kinds[k];
        ++counts.runs;
        QFile::remove(journal);
        // Killed at a random moment from the first click to a little after
        // the sheet would be done (one run in ten during start-up).
        auto clicked = [&] {
            QFile j(journal);
            return j.open(QIODevice::ReadOnly) && j.readAll().contains("p\n");
        };
        qint64& printTime = printMs.try_emplace(k, 1500).first->second;
        const qint64 waited = killruns::RunAndKill(
            self, {QStringLiteral("kill_during_print"), QStringLiteral("--worker"), work.path(), program, journal,
                   QString::number(kind.index)},
            run % 10 == 0, startUpMs, std::max<qint64>(250, printTime * 5 / 4), clicked);

        QFile j(journal);
        const QByteArray noted = j.open(QIODevice::ReadOnly) ? j.readAll() : QByteArray();
        if (!noted.contains("p\n"))
            ++counts.killedBeforeClick;
        int completed = 0;
        for (const QByteArray& line : noted.split('\n'))
            if (line.startsWith("P ")) {
                ++completed;
                printTime = line.mid(2).toLongLong();
            }
        counts.printsCompleted += completed;
        // A sheet that took longer than thought: the next kills of its kind
        // reach further, so that they also fall on its end.
        if (completed == 0 && waited >= printTime * 4 / 5)
            printTime = std::min<qint64>(printTime * 3 / 2, 120000);

        // The next start: its clean-up, then what is left.
        platform::RemoveStaleWriteFiles(games);
        int pdfs = 0;
        for (const QString& name : QDir(games).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            const QString path = games + QLatin1Char('/') + name;
            if (temporary.match(name).hasMatch()) {
                ++strayFiles;
                std::fprintf(stderr, "stray file: %s\n", qPrintable(name));
            } else if (name.endsWith(QLatin1String(".pdf"))) {
                ++counts.pdfsChecked;
                ++pdfs;
                if (QFileInfo(path).size() == 0) {
                    ++counts.empty;
                    std::fprintf(stderr, "empty: %s\n", qPrintable(name));
                } else if (!PdfReadable(path, pdfinfo)) {
                    ++counts.unreadable;
                    std::fprintf(stderr, "unreadable: %s (%lld bytes)\n", qPrintable(name),
                                 static_cast<long long>(QFileInfo(path).size()));
                }
            } else if (name.endsWith(QLatin1String(".temp")) || name.contains(QLatin1String("Image"))
                       || name.startsWith(QLatin1String("Bmp")) || name.startsWith(QLatin1String("Red"))) {
                ++scratchLeft;   // a sheet's own picture: written anew by the next print
            } else {
                continue;
            }
            QFile::remove(path);
        }
        if (pdfs < completed) {
            counts.printsWithoutPdf += completed - pdfs;
            std::fprintf(stderr, "run %d: %d prints completed, %d PDFs\n", run, completed, pdfs);
        }
        if (Digest(game) != gameBefore || Digest(dat) != datBefore || Digest(bak) != bakBefore) {
            ++gamesChanged;
            std::fprintf(stderr, "the game or an autosave copy changed in run %d\n", run);
        }
        if (run % 27 == 0)
            std::fprintf(stderr, "%d runs, %.0f s\n", run, clock.elapsed() / 1000.0);
    }

    std::printf("runs (kills) %d, %.0f s, PDFs checked with %s\n", runs, clock.elapsed() / 1000.0,
                pdfinfo.isEmpty() ? "the PDF structure check" : "pdfinfo and the PDF structure check");
    int broken = 0, withoutPdf = 0, checked = 0;
    for (const auto& [k, c] : kinds) {
        std::printf("%-28s kills %3d (before the click %2d), prints completed %3d, PDFs %3d, empty %d, "
                    "unreadable %d, prints without a PDF %d\n",
                    kKinds[k].name, c.runs, c.killedBeforeClick, c.printsCompleted, c.pdfsChecked, c.empty,
                    c.unreadable, c.printsWithoutPdf);
        broken += c.empty + c.unreadable;
        withoutPdf += c.printsWithoutPdf;
        checked += c.pdfsChecked;
    }
    std::printf("PDFs checked %d\n", checked);
    std::printf("broken PDFs under a sheet's name %d\n", broken);
    std::printf("completed prints that left no PDF %d\n", withoutPdf);
    std::printf("games or autosave copies changed %d\n", gamesChanged);
    std::printf("stray temporary files after start-up's clean-up %d\n", strayFiles);
    std::printf("sheet pictures left by kills (written anew by the next print) %d\n", scratchLeft);
    return killruns::Verdict(broken + withoutPdf + gamesChanged + strayFiles, checked, "PDF");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QStringLiteral("--worker"))
        return Worker(args[2], args[3], args[4], static_cast<int16_t>(args[5].toInt()));
    const int runs = args.size() > 1 ? args[1].toInt() : 270;
    return Checker(runs, killruns::ProgramFolderArgument(args));
}
