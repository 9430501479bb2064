// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the
// way its value has gone. These are the standard Penner curves.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every tween whose easing is not set uses this curve.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share at progress t in [0, 1]: 0 at t = 0 and 1 at t = 1 for every curve; Back and
// Elastic overshoot in between.
float evaluateEase(Ease ease, float t);

}  // namespace engine
