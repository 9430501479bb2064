// The easing curves.
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace engine {

namespace {

// Overshoot of the Back curves, the customary 10 %.
constexpr float kBackOvershoot = 1.70158f;

// Four arcs of one parabola, n t^2, each shifted to its own low point and raised so that
// neighbours meet at 1. Since n is d squared, the first arc reaches 1 at t = 1/d, about 0.364. At
// t = 0.5 the second arc applies: t becomes -0.0455 and the result is 0.0156 + 0.75 = 0.766.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, out and in-out forms of the power curves t^n.
float inPower(float t, float n) {
    return std::pow(t, n);
}
// The in curve turned half a turn, 1 - in(1 - t): fast first, slow at the end.
float outPower(float t, float n) {
    return 1.0f - std::pow(1.0f - t, n);
}
float inOutPower(float t, float n) {
    // The factor 2^(n-1) makes the halves meet at 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 =
    // 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, n)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    // The exponential and elastic curves only reach their end points in the limit.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return inPower(t, 2.0f);
        case Ease::OutQuad:
            return outPower(t, 2.0f);
        case Ease::InOutQuad:
            return inOutPower(t, 2.0f);
        case Ease::InCubic:
            return inPower(t, 3.0f);
        case Ease::OutCubic:
            return outPower(t, 3.0f);
        case Ease::InOutCubic:
            return inOutPower(t, 3.0f);
        case Ease::InQuart:
            return inPower(t, 4.0f);
        case Ease::OutQuart:
            return outPower(t, 4.0f);
        case Ease::InOutQuart:
            return inOutPower(t, 4.0f);
        case Ease::InQuint:
            return inPower(t, 5.0f);
        case Ease::OutQuint:
            return outPower(t, 5.0f);
        case Ease::InOutQuint:
            return inOutPower(t, 5.0f);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack: {
            constexpr float s = kBackOvershoot;
            // Negative until t = s / (s + 1), about 0.63, and lowest near t = 0.42, at about -0.1.
            return (s + 1.0f) * t * t * t - s * t * t;
        }
        case Ease::OutBack: {
            constexpr float s = kBackOvershoot;
            float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot; the larger s
            // brings it back to about 10 %.
            constexpr float s = kBackOvershoot * 1.525f;
            float u = 2.0f * t;
            return t < 0.5f
                       ? u * u * ((s + 1.0f) * u - s) / 2.0f
                       : ((u - 2.0f) * (u - 2.0f) * ((s + 1.0f) * (u - 2.0f) + s) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            // A sine of period 0.3 under a growing power of two. The shift of 10.75 puts the sine
            // at -1 for t = 1, so the curve arrives at 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            // At t = 0 the sine is -1 and the power is 1, so the curve leaves from 0.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            // At t = 0.5 this sine is -1 and both powers are 1, so both halves give 0.5 there.
            float s = std::sin((20.0f * t - 11.125f) * c);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            // The out bounce run from its end and flipped, so the small bounces come first.
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached just for a value outside the enumeration, which then plays as Linear.
    return t;
}

}  // namespace engine
