#include "editors/frmEditMoney.h"

frmEditMoney& frmEditMoney::Instance()
{
    static frmEditMoney form;
    return form;
}

bool frmEditMoney::ShowForm(int16_t& iMoney)
{
    static_cast<void>(iMoney);
    // The dialog is not built yet.
    return false;
}
