/*
 * Turns linear progress into eased progress with closed formulas and no stored state. Evaluate
 * settles both ends first and then picks a formula by curve, so the bounce and elastic helpers it
 * calls work strictly inside 0 to 1. Curves that branch at 0.5 run their In shape in the first
 * half and their Out shape in the second, meeting at 0.5. Back and Elastic results may leave the 0
 * to 1 range.
 */
#include "engine/anim/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kHalfPi = Mathf::PI / 2;

// Four pieces of one parabola. Since n equals d squared, the first reaches 1 at t = 1/d; each
// later piece shifts t to its lowest point and adds the height there. For t = 0.5 the second
// applies: t becomes about -0.045 and the result is 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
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

// Penner's elastic with amplitude and period; `t` in (0, 1).
float InElastic(float t, float amplitude, float period) {
    float s;
    // An amplitude below 1 could not reach the target and would push asin out of its domain, so it
    // is raised to 1, where the phase shift is a quarter period: 0.075 for 0.3.
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        s = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    t -= 1;
    return -(amplitude * std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

float OutElastic(float t, float amplitude, float period) {
    float s;
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        s = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    // At t = 0 the shifted sine is -1/amplitude, so the sum starts at 0; the power of two then
    // damps the swing around 1.
    return amplitude * std::pow(2.f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float a, float p) {
    // Exact ends matter because some formulas miss them: InExpo at 0 would give 2^-10, about
    // 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Unset:
        case Ease::Custom:
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InQuint: return std::pow(t, 5.f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        // With the default arguments the amplitude is the overshoot constant, 1.70158.
        case Ease::InElastic: return InElastic(t, a, p > 0 ? p : 0.3f);
        case Ease::OutElastic: return OutElastic(t, a, p > 0 ? p : 0.3f);
        case Ease::InOutElastic: {
            float period = p > 0 ? p : 0.45f;
            // Both halves are the in and out curves squeezed into half the time.
            return t < 0.5f ? InElastic(2 * t, a, period) / 2 : 0.5f + OutElastic(2 * t - 1, a, period) / 2;
        }
        // Dips below 0 until t passes a / (a + 1), about 0.63 for the default; t = 0.5 gives about
        // -0.088.
        case Ease::InBack: return t * t * ((a + 1) * t - a);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((a + 1) * u + a) + 1;
        }
        case Ease::InOutBack: {
            float s = a * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((s + 1) * 2 * t - s)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((s + 1) * (2 * t - 2) + s) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumeration, which is treated as linear.
    return t;
}

}  // namespace engine
