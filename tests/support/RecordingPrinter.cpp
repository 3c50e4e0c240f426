/*
 * Records every drawing call on the printer as a PrintedItem, with positions converted from scale
 * units to inches, and then passes the call on to the base printer surface so the PDF is still
 * drawn. A job opens lazily: the first drawing call or page break after a start, end or kill
 * appends a PrintedJob, and EndDoc or KillDoc closes it. A function-local unique_ptr owns the
 * installed printer. InstallRecordingPrinter and ResetPrintingState detach it from the platform's
 * printer slot before replacing or destroying it.
 */
#include "RecordingPrinter.h"

#include "model/frmBMP.h"
#include "platform/App.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <memory>

namespace testsupport {

using Kind = PrintedItem::Kind;

// m_qprinter already exists when the base receives it, because OwnedQPrinter is listed as a base
// before PrinterSurface.
RecordingPrinter::RecordingPrinter(int dpi) : platform::PrinterSurface(m_qprinter)
{
    m_qprinter.setOutputFormat(QPrinter::PdfFormat);
    m_qprinter.setResolution(dpi);
    m_qprinter.setPageSize(QPageSize(QPageSize::Letter));
    // Full page with zero margins puts the drawing origin at the paper's corner, so recorded
    // inches are measured from the page's corner.
    m_qprinter.setFullPage(true);
    m_qprinter.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    m_qprinter.setOutputFileName(m_dir.filePath(QStringLiteral("recorded.pdf")));
    // The font is made again at the resolution just set.
    LetFontSize(FontSize());
}

RecordingPrinter::~RecordingPrinter()
{
    // This calls the base KillDoc rather than the override, so destruction leaves jobs untouched,
    // and only a started job is killed.
    if (platform::gdi::PrinterJobStarted(hDC()))
        platform::PrinterSurface::KillDoc();
}

// Pixels divided by dots per inch: at 600 dpi, 1200 pixels becomes 2.0 inches.
double RecordingPrinter::Inches(double v) const { return ToPixelsX(v) / DotsPerInch(); }
double RecordingPrinter::InchesY(double v) const { return ToPixelsY(v) / DotsPerInch(); }

PrintedJob& RecordingPrinter::CurrentJob()
{
    // A new job starts with one page, not ended and not killed, and takes the document name and
    // orientation current at that moment.
    if (!m_jobOpen) {
        jobs.push_back({m_docName, Orientation(), false, false, 1});
        m_jobOpen = true;
    }
    return jobs.back();
}

PrintedItem RecordingPrinter::Item(Kind kind) const
{
    PrintedItem it;
    it.kind = kind;
    // Every caller runs CurrentJob first, so jobs is never empty here. The job and page indices
    // are zero-based, so the first page is page 0.
    it.job = static_cast<int>(jobs.size()) - 1;
    it.page = jobs.back().pages - 1;
    it.orientation = Orientation();
    it.fontName = FontName();
    it.fontSize = FontSize();
    it.bold = FontBold();
    it.italic = FontItalic();
    it.color = ForeColor();
    it.drawWidth = DrawWidth();
    return it;
}

void RecordingPrinter::Record(const PrintedItem& it)
{
    items.push_back(it);
    // The hook runs before the base draws, so a throw from it leaves the item recorded but never
    // drawn.
    if (onItem)
        onItem(it);
}

void RecordingPrinter::Print(const QString& text, bool newLine)
{
    CurrentJob();
    PrintedItem it = Item(Kind::Text);
    it.x = Inches(CurrentX());
    it.y = InchesY(CurrentY());
    it.w = Inches(TextWidth(text));
    it.h = InchesY(TextHeight(text));
    it.text = text;
    Record(it);
    platform::PrinterSurface::Print(text, newLine);
}

void RecordingPrinter::Line(float x1, float y1, float x2, float y2, int32_t color, LineShape shape)
{
    CurrentJob();
    PrintedItem it = Item(shape == LineShape::Line ? Kind::Line
                          : shape == LineShape::Box ? Kind::Box
                                                    : Kind::FilledBox);
    it.x = Inches(x1);
    it.y = InchesY(y1);
    // w and h are signed: a line from (2, 3) to (1, 3) inches records w = -1.
    it.w = Inches(x2) - it.x;
    it.h = InchesY(y2) - it.y;
    // The argument goes through ResolvedColor first, so the item holds that result rather than a
    // raw value such as the default -1.
    it.color = ResolvedColor(color);
    Record(it);
    platform::PrinterSurface::Line(x1, y1, x2, y2, color, shape);
}

void RecordingPrinter::Circle(float x, float y, float radius, int32_t color)
{
    CurrentJob();
    PrintedItem it = Item(Kind::Circle);
    it.x = Inches(x);
    it.y = InchesY(y);
    // Only the radius is stored, in w, converted along x; h stays 0.
    it.w = Inches(radius);
    it.color = ResolvedColor(color);
    Record(it);
    platform::PrinterSurface::Circle(x, y, radius, color);
}

void RecordingPrinter::PaintPicture(const platform::Picture& picture, float x, float y, float width,
                                    float height, std::optional<SourceRect> source, int32_t rop)
{
    CurrentJob();
    PrintedItem it = Item(Kind::Picture);
    it.x = Inches(x);
    it.y = InchesY(y);
    it.w = Inches(width);
    it.h = InchesY(height);
    it.picture = picture.Image();
    it.rop = rop;
    Record(it);
    platform::PrinterSurface::PaintPicture(picture, x, y, width, height, source, rop);
}

// The folder argument is ignored. The name applies to the next job CurrentJob opens, and a job
// already open keeps its own name.
void RecordingPrinter::PrepareJob(const QString& sDocName, const QString&)
{
    // The job stays in the printer's own file.
    m_docName = sDocName;
    m_qprinter.setDocName(sDocName);
}

void RecordingPrinter::NewPage()
{
    // A page break also opens a job, so a NewPage before any drawing records a job of two pages.
    ++CurrentJob().pages;
    platform::PrinterSurface::NewPage();
}

bool RecordingPrinter::EndDoc()
{
    // The base EndDoc always runs, and a scripted answer replaces its result once, then is
    // cleared.
    bool ok = platform::PrinterSurface::EndDoc();
    if (endDocAnswer) {
        ok = *endDocAnswer;
        endDocAnswer.reset();
    }
    // An EndDoc with no open job records nothing.
    if (m_jobOpen)
        jobs.back().ended = ok;
    m_jobOpen = false;
    return ok;
}

void RecordingPrinter::KillDoc()
{
    // Only an open job is marked killed, but the base KillDoc is always called.
    if (m_jobOpen)
        jobs.back().killed = true;
    m_jobOpen = false;
    platform::PrinterSurface::KillDoc();
}

std::vector<PrintedItem> RecordingPrinter::Items(Kind kind) const
{
    std::vector<PrintedItem> out;
    for (const PrintedItem& it : items)
        if (it.kind == kind)
            out.push_back(it);
    return out;
}

QStringList RecordingPrinter::Texts() const
{
    QStringList out;
    for (const PrintedItem& it : items)
        if (it.kind == Kind::Text)
            out << it.text;
    return out;
}

namespace {
std::unique_ptr<RecordingPrinter>& Installed()
{
    static std::unique_ptr<RecordingPrinter> p;
    return p;
}
} // namespace

RecordingPrinter& InstallRecordingPrinter(int dpi)
{
    // Detaching first means the platform never holds a pointer to the printer destroyed by the
    // next line.
    platform::SetPrinterForTest(nullptr);
    Installed() = std::make_unique<RecordingPrinter>(dpi);
    platform::SetPrinterForTest(Installed().get());
    return *Installed();
}

void FixFreeBytes(double bytes)
{
    // Every path gets the same answer.
    platform::SetFreeBytesHook([bytes](const QString&) { return bytes; });
}

void ResetPrintingState()
{
    platform::SetPrinterForTest(nullptr);
    Installed().reset();
    platform::SetFreeBytesHook(nullptr);
    // The system printer: no job open, portrait.
    platform::PrinterSurface& printer = platform::Printer();
    // A job the system printer left open is killed before the orientation is set back to portrait.
    if (platform::gdi::PrinterJobStarted(printer.hDC()))
        printer.KillDoc();
    printer.LetOrientation(1);
    // The canvas: the drawing state it has when first made.
    frmBMP& canvas = frmBMP::Default();
    // The window state is restored before the drawing state is reset and the canvas cleared.
    canvas.LetWindowState(frmBMP::vbNormal);
    canvas.ResetDrawingState();
    canvas.Cls();
}

} // namespace testsupport
