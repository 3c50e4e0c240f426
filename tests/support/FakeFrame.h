#pragma once
// A window as the placement rules see it (sizes and places in twips), for
// testing them without a real window.

#include "foundation/basCommon.h"

namespace testsupport {

struct FakeFrame final : basCommon::FormFrame {
    float left = -1, top = -1, width = 0, height = 0;
    bool minimized = false;
    float Width() const override { return width; }
    float Height() const override { return height; }
    void LetWidth(float t) override { width = t; }
    void LetHeight(float t) override { height = t; }
    void LetLeft(float t) override { left = t; }
    void LetTop(float t) override { top = t; }
    bool Minimized() const override { return minimized; }
};

} // namespace testsupport
