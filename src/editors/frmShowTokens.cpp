#include "editors/frmShowTokens.h"

frmShowTokens& frmShowTokens::Instance()
{
    static frmShowTokens form;
    return form;
}

bool frmShowTokens::ShowForm()
{
    // The dialog is not built yet.
    return false;
}
