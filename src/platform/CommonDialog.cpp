/*
 * Runs the open, save, font and printer dialogs for CommonDialog: each Show method copies the
 * object's properties into a request, passes it to the current CommonDialogService (the Qt one
 * unless SetCommonDialogService installs another) and copies the answer back. A cancelled dialog
 * leaves the properties as they were and raises ErrDialogCancel only when CancelError is set.
 * Saving adds DefaultExt and asks before replacing an existing file, reopening the dialog on a
 * refusal. SystemPrinter is the one printer object that the printer dialog edits.
 */
#include "platform/CommonDialog.h"

#include "platform/MsgBox.h"
#include "platform/vbrt.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <algorithm>

namespace platform {
namespace {

// "Game Files|*.gam|All Files|*.*" → "Game Files (*.gam);;All Files (*.*)"
QStringList QtFilters(const QString& filter)
{
    // Parts are taken in pairs, so an odd last part is dropped; semicolons become spaces because
    // Qt separates patterns with spaces, e.g. "Pictures|*.bmp;*.jpg" gives "Pictures (*.bmp
    // *.jpg)".
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return out;
}

class QtCommonDialogService final : public CommonDialogService {
public:
    std::optional<QString> FileDialog(const FileDialogRequest& r) override
    {
        QFileDialog dlg(nullptr, r.title, r.initDir);
        const QStringList filters = QtFilters(r.filter);
        dlg.setNameFilters(filters);
        // FilterIndex counts from 1; outside 1 to the number of filters, Qt's first filter stays
        // selected.
        if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
            dlg.selectNameFilter(filters[r.filterIndex - 1]);
        dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Only opening with cdlOFNFileMustExist restricts the choice to existing files.
        dlg.setFileMode(r.save || !(r.flags & cdlOFNFileMustExist) ? QFileDialog::AnyFile
                                                                    : QFileDialog::ExistingFile);
        // The question before a file is replaced is asked by CommonDialog,
        // about the name with its default extension.
        if (r.save)
            dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (!r.fileName.isEmpty())
            dlg.selectFile(r.fileName);
        // Cancel, or acceptance with nothing selected, both count as cancelled.
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().front();
    }

    bool FontDialog(FontChoice& c) override
    {
        // A size of 0 or less keeps the family's default size.
        QFont initial(c.name);
        if (c.size > 0)
            initial.setPointSizeF(c.size);
        initial.setBold(c.bold);
        initial.setItalic(c.italic);
        initial.setUnderline(c.underline);
        initial.setStrikeOut(c.strikethru);
        bool ok = false;
        // An empty title leaves Qt's own title.
        const QFont f = c.title.isEmpty() ? QFontDialog::getFont(&ok, initial)
                                          : QFontDialog::getFont(&ok, initial, nullptr, c.title);
        if (!ok)
            return false;
        c.name = f.family();
        // Colour, flags, Min and Max are not touched, so ShowFont writes Color back unchanged.
        c.size = static_cast<float>(f.pointSizeF());
        c.bold = f.bold();
        c.italic = f.italic();
        c.underline = f.underline();
        c.strikethru = f.strikeOut();
        return true;
    }

    // The printer-selection dialog: which printer later jobs go to. It
    // prints nothing and offers no output file: with no printer installed
    // the program names each sheet's PDF file itself.
    bool PrinterDialog(QPrinter& printer) override
    {
        QDialog dlg;
        dlg.setWindowTitle(QStringLiteral("Printer Setup"));
        auto* layout = new QVBoxLayout(&dlg);
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("&Printer:"), &dlg);
        auto* printers = new QComboBox(&dlg);
        label->setBuddy(printers);
        row->addWidget(label);
        row->addWidget(printers, 1);
        layout->addLayout(row);
        const QStringList names = QPrinterInfo::availablePrinterNames();
        if (names.isEmpty()) {
            printers->addItem(QStringLiteral("(no printer installed)"));
            printers->setEnabled(false);
            auto* note = new QLabel(QStringLiteral("Without a printer, each sheet is written as a PDF file "
                                                   "in the games folder."),
                                    &dlg);
            note->setWordWrap(true);
            layout->addWidget(note);
        } else {
            printers->addItems(names);
            // Preselects the printer already chosen for native output, else the system default; if
            // that name is not in the list, indexOf gives -1 and max picks the first entry.
            const QString current = printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty()
                                        ? printer.printerName()
                                        : QPrinterInfo::defaultPrinterName();
            printers->setCurrentIndex(std::max<qsizetype>(0, names.indexOf(current)));
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        layout->addWidget(buttons);
        dlg.setMinimumWidth(360);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        // With no printer installed, OK still returns true but leaves the printer as it was.
        if (!names.isEmpty()) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(printers->currentText());
        }
        return true;
    }
};

QtCommonDialogService* QtService()
{
    // Built on first use and kept until the program ends, so the returned pointer stays valid.
    static QtCommonDialogService s;
    return &s;
}
CommonDialogService* g_service = nullptr;

} // namespace

void SetCommonDialogService(CommonDialogService* service) { g_service = service; }
// Setting a null service brings back the Qt dialogs.
CommonDialogService& CurrentCommonDialogService() { return g_service ? *g_service : *QtService(); }

void CommonDialog::Cancelled()
{
    // With CancelError false, a cancel simply returns and the caller must notice that FileName or
    // the font is unchanged.
    if (CancelError)
        vb::Raise(vb::ErrDialogCancel);
}

void CommonDialog::ShowFile(bool save)
{
    FileDialogRequest r;
    r.save = save;
    r.title = DialogTitle;
    r.initDir = InitDir;
    r.fileName = FileName;
    r.filter = Filter;
    r.filterIndex = FilterIndex;
    r.flags = Flags;
    // The loop repeats only when an overwrite is refused; every other path returns.
    for (;;) {
        const std::optional<QString> chosen = CurrentCommonDialogService().FileDialog(r);
        if (!chosen)
            return Cancelled();
        const QString sName = WithDefaultExt(*chosen, save);
        const QFileInfo info(sName);
        // The check uses the name after the default extension is added, which the dialog's own
        // confirmation could not see.
        if (save && (Flags & cdlOFNOverwritePrompt) && info.exists()
            && MsgBox(info.fileName() + QStringLiteral(" already exists.") + vb::vbCrLf
                          + QStringLiteral("Do you want to replace it?"),
                      vbExclamation | vbYesNo | vbDefaultButton2, DialogTitle)
                   != vbYes) {
            // Back to the dialog, on the name that was not to be replaced.
            r.initDir = info.absolutePath();
            r.fileName = info.fileName();
            continue;
        }
        FileName = sName;
        FileTitle = info.fileName();
        return;
    }
}

QString CommonDialog::WithDefaultExt(const QString& sChosen, bool save) const
{
    const QFileInfo info(sChosen);
    // No extension is added without a DefaultExt, for an empty name, for a name holding a dot
    // anywhere ("my.board"), for a folder, or when opening an existing file; with DefaultExt
    // "gam", saving "board" gives "board.gam".
    if (DefaultExt.isEmpty() || info.fileName().isEmpty() || info.fileName().contains(QLatin1Char('.'))
        || info.isDir() || (!save && info.exists()))
        return sChosen;
    return sChosen + QLatin1Char('.') + DefaultExt;
}

void CommonDialog::ShowOpen() { ShowFile(false); }
void CommonDialog::ShowSave() { ShowFile(true); }

void CommonDialog::ShowFont()
{
    FontChoice c;
    c.title = DialogTitle;
    c.name = FontName;
    c.size = FontSize;
    c.bold = FontBold;
    c.italic = FontItalic;
    c.underline = FontUnderline;
    c.strikethru = FontStrikethru;
    c.color = Color;
    c.flags = Flags;
    c.min = Min;
    c.max = Max;
    if (!CurrentCommonDialogService().FontDialog(c))
        return Cancelled();
    FontName = c.name;
    FontSize = c.size;
    FontBold = c.bold;
    FontItalic = c.italic;
    FontUnderline = c.underline;
    FontStrikethru = c.strikethru;
    Color = c.color;
}

void CommonDialog::ShowPrinter()
{
    // The dialog edits the shared printer in place; on cancel it is left unchanged.
    if (!CurrentCommonDialogService().PrinterDialog(SystemPrinter()))
        Cancelled();
}

QPrinter& SystemPrinter()
{
    // Allocated once and held for the whole run; nothing here deletes it.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

} // namespace platform
