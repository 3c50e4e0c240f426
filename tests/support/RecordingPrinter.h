#pragma once
// Test support for printing: a printer that records every item drawn on it
// (position and size in inches from the page's corner, text, font, colour,
// picture, page and orientation) and still draws it into a PDF file of its
// own, the reset of the run's printer and canvas between tests, and a fixed
// free-space answer.

#include "platform/Surface.h"

#include <QImage>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

struct PrintedItem {
    enum class Kind { Text, Line, Box, FilledBox, Circle, Picture };
    Kind kind = Kind::Text;
    int job = 0;               // 0 for the first job of the printer
    int page = 0;              // within the job
    int16_t orientation = 1;   // 1 portrait, 2 landscape
    // Inches from the page's top-left corner. Text: the cell of the text;
    // Line: from (x, y) to (x + w, y + h); Circle: the centre and the
    // radius in w; Picture: the rectangle it is stretched into.
    double x = 0, y = 0, w = 0, h = 0;
    QString text;
    QString fontName;
    float fontSize = 0;        // points
    bool bold = false;
    bool italic = false;
    int32_t color = 0;         // device colour (text: the fore colour)
    int16_t drawWidth = 1;     // pixels
    QImage picture;            // the picture's pixels
    int32_t rop = 0;
};

struct PrintedJob {
    QString docName;
    int16_t orientation = 1;
    bool ended = false;        // EndDoc called (and answered true)
    bool killed = false;       // KillDoc called
    int pages = 1;
};

// The QPrinter a recording printer draws into, made before the surface.
struct OwnedQPrinter {
    QPrinter m_qprinter{QPrinter::HighResolution};
};

class RecordingPrinter final : private OwnedQPrinter, public platform::PrinterSurface {
public:
    // A printer of dpi dots per inch, writing its jobs into a temporary
    // folder (Letter, no margins).
    explicit RecordingPrinter(int dpi = 600);
    ~RecordingPrinter() override;

    void Print(const QString& text, bool newLine = true) override;
    void Line(float x1, float y1, float x2, float y2, int32_t color = -1,
              LineShape shape = LineShape::Line) override;
    void Circle(float x, float y, float radius, int32_t color = -1) override;
    void PaintPicture(const platform::Picture& picture, float x, float y, float width, float height,
                      std::optional<SourceRect> source = std::nullopt,
                      int32_t rop = platform::vbSrcCopy) override;
    void PrepareJob(const QString& sDocName, const QString& sFileFolder) override;
    void NewPage() override;
    bool EndDoc() override;
    void KillDoc() override;

    // The items of one kind, and the texts printed, in order.
    std::vector<PrintedItem> Items(PrintedItem::Kind kind) const;
    QStringList Texts() const;

    std::vector<PrintedItem> items;
    std::vector<PrintedJob> jobs;   // every job that drew something or was ended
    // The answer of the next EndDoc when set (false: the spooler refuses).
    std::optional<bool> endDocAnswer;
    // Called with each item as it is recorded, before it is drawn (a test
    // acts in the middle of a sheet, or throws to fail it there).
    std::function<void(const PrintedItem&)> onItem;

private:
    PrintedJob& CurrentJob();
    PrintedItem Item(PrintedItem::Kind kind) const;
    void Record(const PrintedItem& it);
    double Inches(double scaleUnitsX) const;
    double InchesY(double scaleUnitsY) const;

    QTemporaryDir m_dir;
    bool m_jobOpen = false;
    QString m_docName;
};

// Makes a recording printer the run's printer for the rest of the test
// (the reset puts the system printer back).
RecordingPrinter& InstallRecordingPrinter(int dpi = 600);

// The free space every later query answers, until the reset.
void FixFreeBytes(double bytes);

// Puts the run's printer, the canvas's drawing state and the free-space
// query back to their start (called by ResetModuleState).
void ResetPrintingState();

} // namespace testsupport
