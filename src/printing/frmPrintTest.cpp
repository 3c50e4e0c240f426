#include "printing/frmPrintTest.h"

frmPrintTest& frmPrintTest::Instance()
{
    static frmPrintTest form;
    return form;
}

bool frmPrintTest::ShowForm(bool& bPrintedSomething)
{
    static_cast<void>(bPrintedSomething);
    // The dialog is not built yet.
    return false;
}
