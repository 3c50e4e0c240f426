#pragma once
// The card browser of one News deck (0 Good News, 1 Bad News).
// The dialog is not built yet: ShowForm shows nothing, changes nothing and
// answers False.

#include <cstdint>

class frmShowNews final {
public:
    // The one browser of the run.
    static frmShowNews& Instance();

    // Once built: shows the browser modally for deck iGoodOrBad (not changed); True when a
    // card or the deck's title changed.
    bool ShowForm(int16_t& iGoodOrBad);

private:
    frmShowNews() = default;
};
