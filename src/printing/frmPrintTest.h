#pragma once
// The print dialog's entry used by the main window.

#include <cstdint>

class frmPrintTest final {
public:
    // The one entry of the run.
    static frmPrintTest& Instance();

    // Shows the print dialog (frmQrimPrint) modally. bPrintedSomething (not
    // changed) says whether printing has started in this run; the answer
    // says it afterwards: True once any print button was clicked (or when it
    // was True on entry).
    bool ShowForm(bool& bPrintedSomething);

private:
    frmPrintTest() = default;
};
