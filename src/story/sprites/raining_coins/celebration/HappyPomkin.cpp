/*
 * Adds an entrance and an exit to the base mascot's movements. activate puts the figure beyond one
 * side and walks it in, the walk's end calls jiggle, and the onHopComplete override sends it off.
 * Nothing here waits for that last tween; the next activate clears it.
 */
#include "story/sprites/raining_coins/celebration/HappyPomkin.h"

#include "framework/utils/RandomSource.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"

namespace story {

std::shared_ptr<HappyPomkin> HappyPomkin::create(const DisplayTable& pictures, const std::string& prefix,
                                                 const std::shared_ptr<kit::Juggler>& clock, double screenW) {
    auto p = std::make_shared<HappyPomkin>(prefix, clock, screenW);
    p->build(pictures);
    return p;
}

HappyPomkin::HappyPomkin(std::string prefix, const std::shared_ptr<kit::Juggler>& clock, double screenW)
    : HarpPomkin(std::move(prefix), clock), _screenW(screenW), _offR(screenW + 60) {}

void HappyPomkin::activate() {
    const bool right = fromRight(framework::RandomSource::draw());
    // The walk's length is 0.4 to 0.8 of the screen width: at 800 wide, a draw of 0.5 gives 320 +
    // 160 = 480.
    const double length = 0.4 * _screenW + framework::RandomSource::draw() * 0.4 * _screenW;
    if (auto c = clock()) c->removeTweens(this);
    setX(right ? _offR : _offL);
    std::weak_ptr<HappyPomkin> weak = std::static_pointer_cast<HappyPomkin>(sharedFromThis());
    if (auto walk = tweenX(right ? -length : length, 2)) {
        walk->setOnComplete([weak] {
            if (auto p = weak.lock(); p && !p->isDisposed()) p->jiggle();
        });
    }
    if (!bobbing()) bob(true);
}

void HappyPomkin::onHopComplete() {
    auto c = clock();
    if (!c) return;
    const bool right = fromRight(framework::RandomSource::draw());
    auto me = std::static_pointer_cast<HappyPomkin>(sharedFromThis());
    c->tween(me, 2)->animate("x", right ? _offR : _offL);
}

// One override serves both bases, so a call through ICelebratable also reaches HarpPomkin's
// release.
void HappyPomkin::dispose() { HarpPomkin::dispose(); }

}  // namespace story
