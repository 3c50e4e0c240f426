#pragma once
// The corner editor: the texts, font and picture of corner 0, 1 or 2.
// The dialog is not built yet: ShowForm shows nothing, changes nothing and
// answers False.

#include <cstdint>

class frmEditCorner final {
public:
    // The one editor of the run.
    static frmEditCorner& Instance();

    // Once built: shows the editor modally for corner iCorner (not changed); True when the
    // corner changed or its font was applied to every space and corner.
    bool ShowForm(int16_t& iCorner);

private:
    frmEditCorner() = default;
};
