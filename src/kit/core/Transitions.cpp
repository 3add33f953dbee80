/*
 * Looks easing curves up by name in a fixed table and computes them. Names are compared exactly,
 * case included, and a lookup scans the table from its start. The curves do not clamp their input,
 * and the back and elastic ones leave the range 0..1 on the way.
 */
#include "kit/core/Transitions.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "kit/runtime/Log.h"

namespace kit {

namespace {
using Fn = double (*)(double);
// Fixed table, never written: name lookups need no registry.
const std::pair<const std::string*, Fn> kTable[] = {
    {&Transitions::LINEAR, &Transitions::linear},
    {&Transitions::EASE_IN, &Transitions::easeIn},
    {&Transitions::EASE_OUT, &Transitions::easeOut},
    {&Transitions::EASE_IN_OUT, &Transitions::easeInOut},
    {&Transitions::EASE_IN_BACK, &Transitions::easeInBack},
    {&Transitions::EASE_OUT_BACK, &Transitions::easeOutBack},
    {&Transitions::EASE_IN_BOUNCE, &Transitions::easeInBounce},
    {&Transitions::EASE_OUT_BOUNCE, &Transitions::easeOutBounce},
    {&Transitions::EASE_OUT_ELASTIC, &Transitions::easeOutElastic},
};
constexpr double kBack = 1.70158;
}  // namespace

TransitionFunc Transitions::getTransition(const std::string& name) {
    for (const auto& [n, fn] : kTable)
        if (*n == name) return fn;
    trace("Transitions: unknown transition \"", name, "\", using linear");
    return &Transitions::linear;
}

bool Transitions::has(const std::string& name) {
    for (const auto& [n, fn] : kTable)
        if (*n == name) return true;
    return false;
}

std::vector<std::string> Transitions::names() {
    std::vector<std::string> out;
    for (const auto& [n, fn] : kTable) out.push_back(*n);
    return out;
}

double Transitions::linear(double t) { return t; }

double Transitions::easeIn(double t) { return t * t * t; }

double Transitions::easeOut(double t) {
    const double inv = t - 1.0;
    return inv * inv * inv + 1.0;
}

// Joins two half-size cubic curves at 0.5: t = 0.25 gives 0.5 * 0.125 = 0.0625, and t = 0.75 gives
// 0.5 * 0.875 + 0.5 = 0.9375.
double Transitions::easeInOut(double t) {
    if (t < 0.5) return 0.5 * easeIn(t * 2.0);
    return 0.5 * easeOut(t * 2.0 - 1.0) + 0.5;
}

// Negative until t passes kBack / (kBack + 1), about 0.63, so the value first moves away from its
// end.
double Transitions::easeInBack(double t) { return t * t * ((kBack + 1.0) * t - kBack); }

double Transitions::easeOutBack(double t) {
    const double inv = t - 1.0;
    return inv * inv * ((kBack + 1.0) * inv + kBack) + 1.0;
}

double Transitions::easeInBounce(double t) { return 1.0 - easeOutBounce(1.0 - t); }

// Four parabolas of equal steepness. Since s = p * p, each piece reaches exactly 1 where the next
// begins, at t = 1 / p, 2 / p and 2.5 / p.
double Transitions::easeOutBounce(double t) {
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (t < 1.0 / p) return s * t * t;
    if (t < 2.0 / p) {
        t -= 1.5 / p;
        return s * t * t + 0.75;
    }
    if (t < 2.5 / p) {
        t -= 2.25 / p;
        return s * t * t + 0.9375;
    }
    t -= 2.625 / p;
    return s * t * t + 0.984375;
}

double Transitions::easeOutElastic(double t) {
    // At t = 1 the formula below still gives about 1.0005, so both ends are returned outright.
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    constexpr double period = 0.3;
    constexpr double shift = period / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - shift) * (2.0 * std::numbers::pi) / period) + 1.0;
}

}  // namespace kit
