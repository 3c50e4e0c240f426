#include "editors/frmShowNews.h"

frmShowNews& frmShowNews::Instance()
{
    static frmShowNews form;
    return form;
}

bool frmShowNews::ShowForm(int16_t& iGoodOrBad)
{
    static_cast<void>(iGoodOrBad);
    // The dialog is not built yet.
    return false;
}
