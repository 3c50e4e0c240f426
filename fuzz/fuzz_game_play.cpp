// Fuzz target of the game-play file reader: any bytes, read as the file is,
// printed as the instruction sheet on a Letter page at 96 dots per inch.
// Reading must end (a bad line ends it with one message), and every line
// printed must lie inside the regions (1 to 7 inches across), the head's
// above the columns (1.375 inches), wholly on the page and without a line
// break; never a crash.

#include "board/basPosit.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Surface.h"
#include "printing/clsRenderDestination.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QFontEngineMultiFontConfig::getMatchPatternForFallback\nleak:libfontconfig.so\n";
}

namespace {

int g_boxes = 0;

class CountedBoxes final : public platform::MessageBoxService {
public:
    int32_t Show(const QString&, int32_t, const QString&) override
    {
        ++g_boxes;
        return platform::vbOK;
    }
};

// A page that checks each line printed on it.
class CheckedPage final : public platform::Surface {
public:
    CheckedPage() : platform::Surface(816, 1056) { LetScaleMode(platform::vbPixels); }
    void Print(const QString& text, bool newLine = true) override
    {
        const float x = CurrentX(), y = CurrentY();
        const float w = TextWidth(text), h = TextHeight(text);
        // The line the font was made for: n pixels high at n x 0.625 points
        // (the font factor is 1 here).
        const float line = FontSize() / 0.625f;
        // Widths are whole pixels there, and a font's cell may be a little
        // taller than the line it was made for.
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || x < 96 || x + w > 672 + 1
            || y < 0 || y + 0.8f * h > 1056 || (y < 132 && y + line > 132 + 1)) {
            std::fprintf(stderr, "line out of place: x=%g y=%g w=%g h=%g [%s]\n", x, y, w, h, qPrintable(text));
            std::abort();
        }
        platform::Surface::Print(text, newLine);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    static QTemporaryDir docs;
    static QTemporaryDir program;
    static CountedBoxes boxes;
    platform::SetEndThrows(true);
    platform::SetDocumentsFolder(docs.path());
    platform::SetProgramFolder(program.path());
    platform::SetMessageBoxService(&boxes);
    basErrLog::ErrInit(0, 60000);
    // The game's texts the tags bring in, one of them holding its own tag.
    basPosit::SpecialTexts[0].Text = QStringLiteral("QUELT");
    basPosit::SpecialTexts[1].Text = QStringLiteral("Pine\r\nHollow");
    basPosit::Spaces(3).LetTextAll(QStringLiteral("NEWS!\r\nTake a\r\nCard"));
    basPosit::Spaces(17).LetTextAll(QStringLiteral("NEWS!"));
    basPosit::Corners(0).LetTextAll(0, QStringLiteral("GO\r\n<START>"));
    basPosit::Corners(1).LetTextAll(0, QStringLiteral("LOSE A\r\nTURN"));
    basPosit::Corners(2).LetTextAll(0, QStringLiteral("<Col2>"));
    basPosit::Corners(3).LetTextAll(0, QStringLiteral("FATE!"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CheckedPage page;
    clsRenderDestination dest;
    dest.Init(page, 1.0);
    g_boxes = 0;
    dest.PrintGamePlayText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (g_boxes > 1)
        std::abort();
    return 0;
}
