#pragma once
// The token chooser: the six game tokens, each opened in the token editor.
// The dialog is not built yet: ShowForm shows nothing, changes nothing and
// answers False.

#include <cstdint>

class frmShowTokens final {
public:
    // The one chooser of the run.
    static frmShowTokens& Instance();

    // Once built: shows the chooser modally; True when a token changed.
    bool ShowForm();

private:
    frmShowTokens() = default;
};
