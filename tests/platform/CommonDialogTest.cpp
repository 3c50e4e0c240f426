// The program's own printer-selection dialog: it chooses the printer that
// later jobs go to, and neither prints nor asks for an output file.

#include "platform/CommonDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Seen {
    QString title;
    QStringList buttons;
    int textBoxes = -1;
};

// Shows the printer dialog of the program's own dialog service, notes what
// it shows and leaves it with the button captioned leave.
bool ShowPrinterDialog(QPrinter& printer, const QString& leave, Seen& seen)
{
    platform::SetCommonDialogService(nullptr);
    bool done = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dlg || done)
            return;
        done = true;
        seen.title = dlg->windowTitle();
        seen.textBoxes = static_cast<int>(dlg->findChildren<QLineEdit*>().size());
        QAbstractButton* chosen = nullptr;
        for (QDialogButtonBox* box : dlg->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons()) {
                const QString caption = b->text().remove(QLatin1Char('&'));
                seen.buttons << caption;
                if (caption == leave)
                    chosen = b;
            }
        if (chosen)
            chosen->click();
        else
            dlg->reject();
    });
    timer.start();
    const bool answer = platform::CurrentCommonDialogService().PrinterDialog(printer);
    EXPECT_TRUE(done);
    return answer;
}

TEST(PrinterSetupDialog, ChoosesAPrinterAndOffersNoOutputFile)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);   // as with no printer installed
    Seen seen;
    EXPECT_TRUE(ShowPrinterDialog(printer, QStringLiteral("OK"), seen));
    EXPECT_EQ(seen.title, QStringLiteral("Printer Setup"));
    EXPECT_TRUE(seen.buttons.contains(QStringLiteral("OK"))) << seen.buttons.join(", ").toStdString();
    EXPECT_FALSE(seen.buttons.contains(QStringLiteral("Print"))) << seen.buttons.join(", ").toStdString();
    EXPECT_EQ(seen.textBoxes, 0);
    // Later jobs still name their own files.
    EXPECT_TRUE(printer.outputFileName().isEmpty()) << printer.outputFileName().toStdString();

    Seen cancelled;
    EXPECT_FALSE(ShowPrinterDialog(printer, QStringLiteral("Cancel"), cancelled));
    EXPECT_EQ(cancelled.title, QStringLiteral("Printer Setup"));
}

} // namespace
