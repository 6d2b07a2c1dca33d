#pragma once
// Easing curves for tweens: a name per curve and one table-driven evaluation.
// Every curve maps 0 to exactly 0 and 1 to exactly 1; Back and Elastic overshoot in between.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Count
};

// The curve tweens use when none is set (the usual default of tween libraries).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased value of t; t is clamped to [0, 1]. An out-of-range ease reads as Linear.
float evaluateEase(Ease ease, float t);
const char* easeName(Ease ease);
// The ease whose name is `name` ("OutQuad"...); none for an unknown name.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine
