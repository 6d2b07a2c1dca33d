#pragma once
// Keeps a panel stretched across its parent less a margin, but no wider than `maxWidth` reference units
// (centred): a settings page fills a phone and stays a page on a wide window.
#include "engine/core/Component.h"

namespace content {

class MaxWidth : public engine::Behaviour<MaxWidth> {
public:
    float maxWidth = 1080;
    float margin = 40;  // in all, both sides together

    void awake() override { Apply(); }
    void update() override { Apply(); }

private:
    void Apply();
};

}  // namespace content
