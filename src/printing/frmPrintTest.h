#pragma once
// The print dialog's entry used by the main window.
// The dialog is not built yet: ShowForm shows nothing, changes nothing and
// answers False.

#include <cstdint>

class frmPrintTest final {
public:
    // The one dialog of the run.
    static frmPrintTest& Instance();

    // Once built: shows the print dialog modally. bPrintedSomething (not changed) says
    // whether printing has started in this run; the answer says it afterwards:
    // True once anything was sent to the printer (or when it was True on entry).
    bool ShowForm(bool& bPrintedSomething);

private:
    frmPrintTest() = default;
};
