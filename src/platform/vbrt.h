#pragma once
// The run time's error object, its error numbers and the numeric conversions
// every module relies on.

#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace vb {

// Error numbers of the run time that the program tells apart.
enum : int32_t {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscript = 9,
    ErrDivByZero = 11,
    ErrTypeMismatch = 13,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrBadFileMode = 54,
    ErrFileAlreadyOpen = 55,
    ErrDeviceIO = 57,
    ErrFileExists = 58,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrDeviceUnavailable = 68,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrInvalidPicture = 481,
    ErrDialogCancel = 32755,
};

// The program's own error numbers.
enum : int32_t {
    ErrPathFormat = static_cast<int32_t>(0x80040000u),
    ErrColorText = static_cast<int32_t>(0x80040002u),
    ErrAssertion = static_cast<int32_t>(0x80040003u),
    ErrUnexpectedValue = static_cast<int32_t>(0x80040004u),
};

// The run time's description of one of its error numbers.
QString DefaultDescription(int32_t number);

// A raised error: its number and its description (which, on its way out
// through traps, becomes the call-stack text).
class Error : public std::exception {
public:
    Error(int32_t number, QString description);
    explicit Error(int32_t number);
    int32_t Number() const { return m_number; }
    const QString& Description() const { return m_description; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    int32_t m_number;
    QString m_description;
    std::string m_what;
};

[[noreturn]] void Raise(int32_t number, const QString& description = QString());

// Maps any exception that is not an Error (std::bad_alloc, Qt or library
// failures) to the run time's nearest number. Call from a catch block.
Error CurrentAsError();

// Rounding: "nearest" rounds halves to the even neighbour; "down" is floor.
double Nearest(double v);
double RoundDown(double v);

// Conversions to 16- and 32-bit integers, rounding to nearest (half to
// even); a value outside the type's range, or not finite, raises Overflow.
int16_t CInt(double v);
int32_t CLng(double v);

// The run time's text of a number: integers without a point, floats in the
// shortest form that reads back to the same value ("0.5", "12", "1E-05").
QString NumberText(double v);
QString NumberText(float v);

// A whole number as the format patterns "#,##0" and "$#,##0" write it: the
// digits grouped in threes with the system's grouping character, sPrefix
// (such as "$") before the digits and a minus sign before both.
QString FormatGrouped(int64_t v, const QString& sPrefix = QString());

// The run time's numeric test of a text: blanks around it, an optional sign,
// digits with an optional point and exponent ("1.5", "-2", "3E2"), or a
// hexadecimal "&H" / octal "&O" text (up to four digits a 16-bit value, up
// to eight a 32-bit one, so "&HFFFF" is -1). Gives the value when value is
// not null.
bool IsNumeric(const QString& text, double* value = nullptr);

// Whole-number division and modulo as the run time does them on integers.
inline int32_t IntDiv(int32_t a, int32_t b) { return a / b; }

} // namespace vb

namespace vb {
// The line break of every text the program shows, logs and writes.
inline const QString vbCrLf = QStringLiteral("\r\n");
} // namespace vb
