#pragma once
// The common dialogs (open file, save file, font, printer) as one object per
// window with the properties the callers set before showing a dialog and read
// afterwards. A cancelled dialog raises error 32755 when CancelError is set,
// else returns with the properties unchanged. The dialogs themselves come
// from a service that tests replace with a scripted one.
//
// A file name chosen without an extension gets DefaultExt (when set): always
// in a Save dialog, in an Open dialog when no file of the name as chosen
// exists. With cdlOFNOverwritePrompt a Save dialog asks before a file of the
// name it gives back, extension included, is replaced; No shows the dialog
// again.

#include <QString>
#include <cstdint>
#include <optional>

class QPrinter;

namespace platform {

// Flags the callers use.
enum CommonDialogFlags : int32_t {
    cdlOFNReadOnly = 0x1,
    cdlOFNOverwritePrompt = 0x2,
    cdlOFNHideReadOnly = 0x4,
    cdlOFNNoChangeDir = 0x8,
    cdlOFNPathMustExist = 0x800,
    cdlOFNFileMustExist = 0x1000,
    cdlCFScreenFonts = 0x1,
    cdlCFPrinterFonts = 0x2,
    cdlCFBoth = 0x3,
    cdlCFEffects = 0x100,
    cdlCFForceFontExist = 0x10000,
    cdlCFLimitSize = 0x2000,
};

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString initDir;
    QString fileName;
    QString filter;      // "Game Files|*.gam|All Files|*.*"
    int32_t filterIndex = 1;
    int32_t flags = 0;
};

struct FontChoice {
    QString name;
    float size = 12.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    int32_t color = 0;
    int32_t flags = 0;
    int32_t min = 0;
    int32_t max = 0;
    QString title = QString();   // the dialog's caption; empty for the toolkit's own
};

class CommonDialogService {
public:
    virtual ~CommonDialogService() = default;
    // The chosen file's full path, or nothing when cancelled.
    virtual std::optional<QString> FileDialog(const FileDialogRequest& request) = 0;
    // Updates choice and answers true, or answers false when cancelled.
    virtual bool FontDialog(FontChoice& choice) = 0;
    // Lets the user set up the printer; false when cancelled.
    virtual bool PrinterDialog(QPrinter& printer) = 0;
};

void SetCommonDialogService(CommonDialogService* service); // nullptr: Qt's dialogs
CommonDialogService& CurrentCommonDialogService();

class CommonDialog {
public:
    QString DialogTitle;
    QString InitDir;
    QString FileName;
    QString FileTitle;   // the chosen file's name without its folder
    QString Filter;
    QString DefaultExt;   // without the dot, as "gam"
    int32_t FilterIndex = 1;
    int32_t Flags = 0;
    bool CancelError = false;
    QString FontName;
    float FontSize = 8.0f;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    int32_t Color = 0;
    int32_t Min = 0;
    int32_t Max = 0;

    void ShowOpen();
    void ShowSave();
    void ShowFont();
    void ShowPrinter();

private:
    void ShowFile(bool save);
    QString WithDefaultExt(const QString& sChosen, bool save) const;
    void Cancelled();
};

// The system printer, the same object for the whole run.
QPrinter& SystemPrinter();

} // namespace platform
