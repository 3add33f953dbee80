/*
 * Adds small hops and a sideways walk to the blinking of Pomkin. Base y and start x are kept apart
 * from the live position, so bobbing lifts from a fixed height and reset() has a place to return
 * to. advanceTime() blinks first, then overwrites y while bobbing.
 */
#include "story/sprites/character/HarpPomkin.h"

#include <cmath>
#include <numbers>

#include "framework/utils/Randomise.h"
#include "kit/core/Juggler.h"

namespace story {

std::shared_ptr<HarpPomkin> HarpPomkin::create(const DisplayTable& pictures, const std::string& prefix,
                                               const std::shared_ptr<kit::Juggler>& clock) {
    auto p = std::make_shared<HarpPomkin>(prefix, clock);
    p->build(pictures);
    return p;
}

HarpPomkin::HarpPomkin(std::string prefix, const std::shared_ptr<kit::Juggler>& clock)
    : Pomkin(std::move(prefix), clock, 1) {}

void HarpPomkin::bob(bool on) { _bobPhase = on ? framework::Randomise::fRandomNumber(std::numbers::pi) : -1; }

void HarpPomkin::advanceTime(double seconds) {
    Pomkin::advanceTime(seconds);
    if (!bobbing()) return;
    // At 15 radians a second one hop lasts pi / 15, about 0.21 s; abs() folds the sine, so y never
    // drops below the base.
    _bobPhase += 15 * seconds;
    setY(_baseY - std::abs(5 * std::sin(_bobPhase)));
}

void HarpPomkin::setBaseY(double y) {
    setY(y);
    _baseY = y;
}

void HarpPomkin::setStartX(double x) {
    setX(x);
    _startX = x;
}

std::shared_ptr<kit::Tween> HarpPomkin::tweenX(double distance, double seconds) {
    auto c = clock();
    auto me = self();
    if (!c || !me) return nullptr;
    auto tween = c->tween(me, seconds);
    tween->animate("x", x() + distance);
    return tween;
}

void HarpPomkin::reset() {
    // A walk still running would pull x away again, so its tween goes first.
    if (auto c = clock()) c->removeTweens(this);
    setX(_startX);
    setY(_baseY);
}

}  // namespace story
