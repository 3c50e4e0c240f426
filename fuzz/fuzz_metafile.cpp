// Fuzz target of the metafile player: any bytes as a metafile file (with or
// without the placeable header). A metafile is refused, or played into a
// small image; playing leaves the device context as it was found and every
// object the records made deleted; never a crash.

#include "platform/Gdi.h"
#include "platform/Metafile.h"

#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace gdi = platform::gdi;

// Undefined behaviour stops the run. The font fallback patterns that Qt's
// fontconfig font engine makes when text needs a character its font lacks
// are kept for the run: library caches, not leaks of the player.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QFontEngineMultiFontConfig::getMatchPatternForFallback\nleak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool placeable = platform::ReadPlaceableHeader(bytes);
    const auto mf = platform::Metafile::FromBits(placeable ? bytes.mid(platform::kPlaceableHeaderBytes) : bytes);
    if (!mf)
        return 0;

    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    const gdi::HDC hdc = gdi::CreateImageDC(&image);
    const int32_t objects = gdi::LiveObjectCount();
    const gdi::HGDIOBJ pen = gdi::GetCurrentObject(hdc, gdi::OBJ_PEN);
    const gdi::HGDIOBJ brush = gdi::GetCurrentObject(hdc, gdi::OBJ_BRUSH);
    const gdi::HGDIOBJ font = gdi::GetCurrentObject(hdc, gdi::OBJ_FONT);
    platform::PlayMetafileInRect(hdc, *mf, 4, 4, 40, 40);
    gdi::POINT org{-1, -1};
    gdi::GetViewportOrgEx(hdc, &org);
    if (gdi::LiveObjectCount() != objects || gdi::GetCurrentObject(hdc, gdi::OBJ_PEN) != pen
        || gdi::GetCurrentObject(hdc, gdi::OBJ_BRUSH) != brush || gdi::GetCurrentObject(hdc, gdi::OBJ_FONT) != font
        || gdi::GetMapMode(hdc) != gdi::MM_TEXT || org.x != 0 || org.y != 0)
        std::abort();
    gdi::DeleteDC(hdc);
    return 0;
}
