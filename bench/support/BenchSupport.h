#pragma once
// What every benchmark shares: a message-box service that counts boxes
// instead of showing them (any box means the measured run did not go as
// meant), and a main that starts Qt offscreen before running the benchmarks.

#include "platform/MsgBox.h"

namespace benchsupport {

struct CountingBoxes final : platform::MessageBoxService {
    int32_t Show(const QString&, int32_t, const QString&) override
    {
        ++shown;
        return platform::vbOK;
    }
    int shown = 0;
};

} // namespace benchsupport
