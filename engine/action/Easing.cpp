/*
 * Shapes progress through stateless curve functions that may be called in any order. Each passes a
 * double-precision lambda to pinned, which answers for both ends itself and runs the lambda only
 * strictly between them. So a formula may miss 0 or 1 slightly at its limits.
 */
#include "engine/action/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

constexpr double kBackOvershoot = 1.70158;
constexpr double kPi = std::numbers::pi;
constexpr float kUsualPeriod = 0.3f;

// Pins the ends: the formulas below only see 0 < t < 1.
template <class Curve> float pinned(float t, Curve curve)
{
    if (!(t > 0.0f)) // also catches NaN
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return float(curve(double(t)));
}

} // namespace

float linear(float t)
{
    return pinned(t, [](double x) { return x; });
}

float quadraticIn(float t)
{
    return pinned(t, [](double x) { return x * x; });
}

float quadraticOut(float t)
{
    return pinned(t, [](double x) { return -x * (x - 2.0); });
}

float sineInOut(float t)
{
    return pinned(t, [](double x) { return -0.5 * (std::cos(kPi * x) - 1.0); });
}

float exponentialOut(float t)
{
    // Tends to 1 - 2^-10, about 0.999, as t nears 1; pinned supplies the exact 1.
    return pinned(t, [](double x) { return 1.0 - std::pow(2.0, -10.0 * x); });
}

float backOut(float t)
{
    return pinned(t, [](double x) {
        x -= 1.0;
        // Peaks near 1.1 at t of about 0.58, then settles back to 1.
        return x * x * ((kBackOvershoot + 1.0) * x + kBackOvershoot) + 1.0;
    });
}

float backInOut(float t)
{
    return pinned(t, [](double x) {
        constexpr double s = kBackOvershoot * 1.525;
        x *= 2.0;
        if (x < 1.0)
            return 0.5 * (x * x * ((s + 1.0) * x - s));
        // Both halves meet at 0.5 when t is 0.5: here x becomes -1, giving 0.5 * -1 + 1.
        x -= 2.0;
        return 0.5 * (x * x * ((s + 1.0) * x + s)) + 1.0;
    });
}

float bounceOut(float t)
{
    return pinned(t, [](double x) {
        // This is 2.75 squared, so the first arc reaches 1 at x = 1 / 2.75. The later arcs are
        // shifted and lifted to touch 1 where they join: 0.25 + 0.75 for the second.
        constexpr double k = 7.5625;
        if (x < 1.0 / 2.75)
            return k * x * x;
        if (x < 2.0 / 2.75) {
            x -= 1.5 / 2.75;
            return k * x * x + 0.75;
        }
        if (x < 2.5 / 2.75) {
            x -= 2.25 / 2.75;
            return k * x * x + 0.9375;
        }
        x -= 2.625 / 2.75;
        return k * x * x + 0.984375;
    });
}

float elasticIn(float t, float period)
{
    // The period is a divisor below, so zero, negative and NaN values fall back to the usual one.
    double p = double(period > 0.0f ? period : kUsualPeriod);
    return pinned(t, [p](double x) {
        // A quarter-period shift puts the sine at -1 when t reaches 1, so the curve arrives at 1.
        double s = p / 4.0;
        x -= 1.0;
        return -std::pow(2.0, 10.0 * x) * std::sin((x - s) * 2.0 * kPi / p);
    });
}

float elasticOut(float t, float period)
{
    double p = double(period > 0.0f ? period : kUsualPeriod);
    return pinned(t, [p](double x) {
        double s = p / 4.0;
        return std::pow(2.0, -10.0 * x) * std::sin((x - s) * 2.0 * kPi / p) + 1.0;
    });
}

float easeIn(float t, float rate)
{
    return pinned(t, [rate](double x) { return std::pow(x, double(rate)); });
}

float easeOut(float t, float rate)
{
    // A rate of 2 turns 0.25 into 0.5; a zero rate skips the division and yields 1.
    return pinned(t, [rate](double x) { return rate != 0.0f ? std::pow(x, 1.0 / double(rate)) : 1.0; });
}

} // namespace engine::easing
