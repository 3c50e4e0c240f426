#pragma once
// What a sheet layout reports its progress to while it draws (the print
// dialog's progress bar): per mille of the sheet done; a negative value hides
// the bar. Setting a new value lets pending window events run.

#include <cstdint>

class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    virtual int32_t Progress() const = 0;
    virtual void LetProgress(int32_t lValue) = 0;
};
