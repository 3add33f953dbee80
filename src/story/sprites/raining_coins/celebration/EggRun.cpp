/*
 * Moves one animation across the screen with a single tween, whose start and completion also play
 * and stop the animation. A repeated activate drops the tween under way and begins again from a
 * newly drawn side.
 */
#include "story/sprites/raining_coins/celebration/EggRun.h"

#include "framework/sprites/Animation.h"
#include "framework/utils/RandomSource.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"

namespace story {

EggRun::EggRun(std::shared_ptr<framework::Animation> anim, const std::shared_ptr<kit::Juggler>& clock, double screenW)
    : _anim(std::move(anim)), _juggler(clock), _screenW(screenW), _offR(screenW + 60) {}

void EggRun::activate() {
    auto c = _juggler.lock();
    if (!c || !_anim) return;
    const bool right = fromRight(framework::RandomSource::draw());
    c->removeTweens(_anim.get());
    // For a width of 800 the run goes between 860 and -60: 920 units in RUN_TIME, or 230 a second.
    _anim->setX(right ? _offR : _offL);
    auto run = c->tween(_anim, RUN_TIME);
    run->animate("x", right ? _offL : _offR);
    std::weak_ptr<framework::Animation> weak = _anim;
    run->setOnStart([weak] {
        if (auto a = weak.lock()) a->play();
    });
    run->setOnComplete([weak] {
        if (auto a = weak.lock()) a->stop();
    });
}

void EggRun::dispose() {
    if (auto c = _juggler.lock(); c && _anim) c->removeTweens(_anim.get());
    _anim = nullptr;
    _juggler.reset();
}

}  // namespace story
