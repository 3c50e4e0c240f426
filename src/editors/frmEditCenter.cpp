#include "editors/frmEditCenter.h"

frmEditCenter& frmEditCenter::Instance()
{
    static frmEditCenter form;
    return form;
}

bool frmEditCenter::ShowForm()
{
    // The dialog is not built yet.
    return false;
}
