// Fuzz target of the element records of a game file: every line of the input
// is read by each element's record reader (space, corner, news card, money
// note, token, and the font and picture parts alone), then written back.
// A line may be refused with an error; it must never crash, end the program
// (no font size of a game file may fail the text-fitting check), or make a
// record that spans more than one line.

#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/C_Corner.h"
#include "model/C_FontInfo.h"
#include "model/C_Image.h"
#include "model/C_Money.h"
#include "model/C_News.h"
#include "model/C_Space.h"
#include "model/C_Token.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"
#include "platform/ProfileFile.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Message boxes answer at once with their first button.
class SilentBoxes final : public platform::MessageBoxService {
public:
    int32_t Show(const QString&, int32_t style, const QString&) override
    {
        return (style & 7) == platform::vbYesNo || (style & 7) == platform::vbYesNoCancel ? platform::vbYes
                                                                                        : platform::vbOK;
    }
};

void CheckOneLine(const QString& record)
{
    if (record.contains(QLatin1Char('\r')) || record.contains(QLatin1Char('\n')))
        std::abort();
}

// Reads line with the reader, writes the element back; an error raised by the
// reader (a refused or out-of-range field) is a normal outcome.
template <class Read, class Write> void Exercise(const QString& line, Read read, Write write)
{
    try {
        QString l = line;
        read(l);
        CheckOneLine(write());
    } catch (const vb::Error&) {
        basErrLog::ErrSettled();
    } catch (const platform::ProgramEnded&) {
        std::abort();
    }
}

} // namespace

// The system's font configuration keeps the patterns of the fonts looked up
// for the whole run (text fitting asks for any family a record names).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir docs;
    static QTemporaryDir program;
    static SilentBoxes boxes;
    static QImage image(64, 64, QImage::Format_RGB32);
    platform::SetEndThrows(true);
    platform::SetDocumentsFolder(docs.path());
    platform::SetProgramFolder(program.path());
    platform::SetMessageBoxService(&boxes);
    QDir().mkpath(docs.path() + QStringLiteral("/My Games"));
    basErrLog::ErrInit(0, 60000);
    basDraw::Draw_SetHdc(platform::gdi::CreateImageDC(&image));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        platform::DecodeText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        C_Space space;
        Exercise(line, [&](QString& l) { space.SetQuotedString(l); }, [&] { return space.GetQuotedString(); });
        C_Corner corner;
        Exercise(line, [&](QString& l) { corner.SetQuotedString(l); }, [&] { return corner.GetQuotedString(); });
        C_News card;
        Exercise(line, [&](QString& l) { card.SetQuotedString(l); }, [&] { return card.GetQuotedString(); });
        C_Money note;
        Exercise(line, [&](QString& l) { note.SetQuotedString(l); }, [&] { return note.GetQuotedString(); });
        C_Token token;
        Exercise(line, [&](QString& l) { token.SetQuotedString(l); }, [&] { return token.GetQuotedString(); });
        C_FontInfo font;
        Exercise(line, [&](QString& l) { font.SetQuotedString(l); }, [&] { return font.GetQuotedString(); });
        C_Image picture;
        Exercise(
            line, [&](QString& l) { picture.SetQuotedString(l, QStringLiteral("Space"), 12); },
            [&] { return picture.GetQuotedString(); });
    }
    return 0;
}
