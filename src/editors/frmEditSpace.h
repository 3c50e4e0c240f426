#pragma once
// The space editor: the texts, font and picture of one side space.
// The dialog is not built yet: ShowForm shows nothing, changes nothing and
// answers False.

#include <cstdint>

class frmEditSpace final {
public:
    // The one editor of the run.
    static frmEditSpace& Instance();

    // Once built: shows the editor modally for space iSpace (not changed); True when the
    // space changed or its font was applied to every space and corner.
    bool ShowForm(int16_t& iSpace);

private:
    frmEditSpace() = default;
};
