#pragma once
// The field layer of the game file's records: quoted and escaped text fields,
// bare fields up to the next comma, and number fields written and read with
// "." as the decimal point whatever the locale.

#include <QString>
#include <cstdint>

namespace basQRIM {

// s without leading and trailing blanks (code 32); tabs and other white space
// stay.
QString TrimBlanks(const QString& s);

// The quoted field of a text: backslashes doubled, double quotes as \q, every
// line break (CR LF, a lone CR or a lone LF) as \n, between double quotes.
QString Quote(const QString& s);

// Removes the first field from sLine and returns it: a bare field trimmed and
// undecoded, or the decoded body of a quoted field. sLine keeps the unread
// rest, trimmed. A comma or closing quote beyond character 32767 raises
// Overflow (6), and so does a field that Quote would write past character
// 32767, which could not be read back.
QString GetNextField(QString& sLine);

// Number fields. The numeric test accepts only an optional sign, digits with
// at most one decimal point, and an optional exponent (E or e, optional sign,
// digits); at least one digit must stand before the exponent.
bool IsNumericField(const QString& sField);
// The value of a field that passed the numeric test, rounded half to even to
// a 16-bit integer; Overflow (6) outside -32768..32767.
int16_t IntegerField(const QString& sField);
// The value of a field that passed the numeric test as a Single; Overflow (6)
// beyond the range of a Single.
float SingleField(const QString& sField);
// The text of a number in a record: an integer as plain digits, a Single in
// its shortest form without trailing zeros (12, 10.5).
QString NumberField(int32_t v);
QString NumberField(float v);

} // namespace basQRIM

namespace basCommon {
// The decoded body of a quoted field: "\\" gives a backslash, "\n" CR LF, "\q"
// a double quote; a backslash before anything else, or at the end, stays.
QString InsertLineBreaks(const QString& s);
} // namespace basCommon
