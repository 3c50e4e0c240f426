#include "editors/frmEditCorner.h"

frmEditCorner& frmEditCorner::Instance()
{
    static frmEditCorner form;
    return form;
}

bool frmEditCorner::ShowForm(int16_t& iCorner)
{
    static_cast<void>(iCorner);
    // The dialog is not built yet.
    return false;
}
