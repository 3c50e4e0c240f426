#pragma once
// The money editor: the four money notes (100, 500, 1000 and 5000).
// The dialog is not built yet: ShowForm shows nothing, changes nothing and
// answers False.

#include <cstdint>

class frmEditMoney final {
public:
    // The one editor of the run.
    static frmEditMoney& Instance();

    // Once built: shows the editor modally, open on note iMoney (0 to 3); iMoney becomes
    // the note selected when it closes. True when a note changed.
    bool ShowForm(int16_t& iMoney);

private:
    frmEditMoney() = default;
};
