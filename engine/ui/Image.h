#pragma once
// A sprite drawn in its rect, optionally only partly filled (progress bars, patience bars).
#include <string>

#include "engine/ui/DerivedBehaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public DerivedBehaviour<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;  // sprite resource name; empty draws a plain tinted rect
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN counts as 0.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
