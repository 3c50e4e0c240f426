#pragma once
// The centre-titles editor: the game name and its two subtitles.
// The dialog is not built yet: ShowForm shows nothing, changes nothing and
// answers False.

#include <cstdint>

class frmEditCenter final {
public:
    // The one editor of the run.
    static frmEditCenter& Instance();

    // Once built: shows the editor modally; True when one of the three titles changed.
    bool ShowForm();

private:
    frmEditCenter() = default;
};
