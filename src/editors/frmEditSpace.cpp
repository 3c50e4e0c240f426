#include "editors/frmEditSpace.h"

frmEditSpace& frmEditSpace::Instance()
{
    static frmEditSpace form;
    return form;
}

bool frmEditSpace::ShowForm(int16_t& iSpace)
{
    static_cast<void>(iSpace);
    // The dialog is not built yet.
    return false;
}
