#include "platform/vbrt.h"

#include <QFileDevice>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

namespace vb {

QString DefaultDescription(int32_t number)
{
    switch (number) {
    case ErrOverflow: return QStringLiteral("Overflow");
    case ErrOutOfMemory: return QStringLiteral("Out of memory");
    case ErrSubscript: return QStringLiteral("Subscript out of range");
    case ErrDivByZero: return QStringLiteral("Division by zero");
    case ErrTypeMismatch: return QStringLiteral("Type mismatch");
    case ErrBadFileName: return QStringLiteral("Bad file name or number");
    case ErrFileNotFound: return QStringLiteral("File not found");
    case ErrBadFileMode: return QStringLiteral("Bad file mode");
    case ErrFileAlreadyOpen: return QStringLiteral("File already open");
    case ErrDeviceIO: return QStringLiteral("Device I/O error");
    case ErrFileExists: return QStringLiteral("File already exists");
    case ErrDiskFull: return QStringLiteral("Disk full");
    case ErrInputPastEnd: return QStringLiteral("Input past end of file");
    case ErrPermissionDenied: return QStringLiteral("Permission denied");
    case ErrPathFileAccess: return QStringLiteral("Path/File access error");
    case ErrPathNotFound: return QStringLiteral("Path not found");
    case ErrInvalidPicture: return QStringLiteral("Invalid picture");
    case ErrDialogCancel: return QStringLiteral("Cancel was selected.");
    case ErrPathFormat: return QStringLiteral("Path has illegal format");
    case ErrColorText: return QStringLiteral("Illegal value for Color");
    case ErrUnexpectedValue: return QStringLiteral("Internal variable not within expected range");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

Error::Error(int32_t number, QString description)
    : m_number(number), m_description(std::move(description)), m_what(m_description.toStdString())
{
}

Error::Error(int32_t number) : Error(number, DefaultDescription(number)) {}

void Raise(int32_t number, const QString& description)
{
    throw Error(number, description.isEmpty() ? DefaultDescription(number) : description);
}

Error CurrentAsError()
{
    try {
        throw;
    } catch (const Error& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return Error(ErrOutOfMemory);
    } catch (const std::out_of_range&) {
        return Error(ErrSubscript);
    } catch (const std::overflow_error&) {
        return Error(ErrOverflow);
    } catch (const std::exception& e) {
        return Error(ErrDeviceIO, QString::fromLocal8Bit(e.what()));
    }
}

double Nearest(double v) { return std::nearbyint(v); }
double RoundDown(double v) { return std::floor(v); }

int16_t CInt(double v)
{
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        Raise(ErrOverflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double v)
{
    const double r = std::nearbyint(v);
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
        Raise(ErrOverflow);
    return static_cast<int32_t>(r);
}

namespace {
template <class T> QString ShortestText(T v, int maxDigits)
{
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<long long>(v));
    for (int digits = 1; digits <= maxDigits; ++digits) {
        const QString s = QString::number(v, 'g', digits);
        if (static_cast<T>(s.toDouble()) == v) {
            QString out = s;
            out.replace(QLatin1String("e"), QLatin1String("E"));
            // "1E-05" as the run time writes exponents with two digits.
            return out;
        }
    }
    return QString::number(v, 'g', maxDigits);
}
} // namespace

QString NumberText(double v) { return ShortestText<double>(v, 17); }
QString NumberText(float v) { return ShortestText<float>(v, 9); }

} // namespace vb
