// Fuzz target of the BMP reader: any bytes as a ".bmp" file, examined by the
// one-bit test and recoloured, read record by record, and decoded into an
// image (twice: the same bytes give the same pixels). The one-bit test
// only answers; a recoloured copy is made only of what it accepts, is itself
// a one-bit BMP with a plain header, and is written whole or not at all;
// failures are errors of the run time, never a crash.

#include "foundation/basBMP.h"
#include "foundation/basErrLog.h"
#include "platform/DibReader.h"
#include "platform/MsgBox.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Undefined behaviour stops the run.
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

namespace {

class SilentBoxes final : public platform::MessageBoxService {
public:
    int32_t Show(const QString&, int32_t, const QString&) override { return platform::vbOK; }
};

struct Setup {
    QTemporaryDir dir;
    SilentBoxes boxes;
    Setup() { platform::SetMessageBoxService(&boxes); }
};

Setup& S()
{
    static Setup* s = new Setup;
    return *s;
}

int32_t Le32(const QByteArray& b, int at) { return qFromLittleEndian<qint32>(b.constData() + at); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString src = S().dir.path() + QStringLiteral("/in.bmp");
    const QString dst = S().dir.path() + QStringLiteral("/out.bmp");
    {
        QFile f(src);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            std::abort();
    }
    QFile::remove(dst);
    basBMP::ResetForTest();

    const bool mono = basBMP::IsMonochromeBMP(src);
    bool written = false;
    try {
        written = basBMP::ChangeMonoBmpBackColor(src, dst, 0x123456);
    } catch (const vb::Error&) {
        basErrLog::ErrSettled();
    }
    if (written) {
        QFile f(dst);
        if (!mono || !f.open(QIODevice::ReadOnly))
            std::abort();
        const QByteArray out = f.readAll();
        if (out.size() < 62 || Le32(out, 2) != out.size() || Le32(out, 10) != 62 || Le32(out, 14) != 40
            || !basBMP::IsMonochromeBMP(dst))
            std::abort();
        // Entry 1 of the colour table is the new background (blue, green, red).
        if (out.mid(58, 4) != QByteArray("\x56\x34\x12\x00", 4))
            std::abort();
    } else if (QFile::exists(dst)) {
        std::abort();
    }

    const QImage first = platform::DecodeBmpFile(bytes);
    if (first != platform::DecodeBmpFile(bytes))
        std::abort();

    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    basBMP::BITMAPFILEHEADER fh;
    basBMP::BITMAPINFO bmi;
    try {
        if (basBMP::ReadFileHead(buf, src, fh) == basBMP::BmpOk
            && basBMP::ReadInfoHead(buf, src, bmi.bmiHeader) == basBMP::BmpOk)
            basBMP::ReadColorTable(buf, src, bmi, 0, false);
    } catch (const vb::Error&) {
        basErrLog::ErrSettled();
    }
    return 0;
}
