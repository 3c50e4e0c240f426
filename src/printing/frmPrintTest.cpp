/*
 * A single run-wide entry object whose ShowForm hands straight to the print dialog.
 */
#include "printing/frmPrintTest.h"

#include "printing/frmQrimPrint.h"

frmPrintTest& frmPrintTest::Instance()
{
    static frmPrintTest form;
    return form;
}

bool frmPrintTest::ShowForm(bool& bPrintedSomething)
{
    return frmQrimPrint::Instance().ShowForm(bPrintedSomething);
}
