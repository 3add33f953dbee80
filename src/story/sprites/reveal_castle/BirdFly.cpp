/*
 * Gathers pictures from a shared table into one nested sprite and flies that group with a single
 * tween, whose start shows the bird, whose updates drive flapWings and whose end dispatches the
 * event. The outer sprite carries position and scale while the nested one carries the bob, so the
 * two don't overwrite each other. Between flights reset must run, since flyTo builds on the
 * current x and scale.
 */
#include "story/sprites/reveal_castle/BirdFly.h"

#include <cmath>
#include <numbers>

#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/runtime/Log.h"

namespace story {

BirdFly::BirdFly(const DisplayTable& images, std::shared_ptr<kit::Juggler> clock, int stageW)
    : _juggler(std::move(clock)), _stageW(stageW) {
    setVisible(false);
    auto body = findItem(images, "bird_body");
    if (body) setPosition(body->x(), body->y());
    else kit::trace("BirdFly > missing picture: bird_body");
    _nested = kit::Sprite::create();
    addChild(_nested);
    _nMaxR = 50 * std::numbers::pi / 180;
    _wingR = findItem(images, "wing_r");
    _wingL = findItem(images, "wing_l");
    for (const auto& p : {_wingR, body, _wingL}) addImg(p);
    setX(_stageW);
}

void BirdFly::addImg(const std::shared_ptr<kit::DisplayObject>& picture) {
    if (!picture) return;
    picture->removeFromParent();
    _nested->addChild(picture);
    // x() and y() are still the body's place here, so the layout is kept: a body at (300, 200) and
    // a wing at (310, 190) give the wing (10, -10). The constructor may move x to the edge only
    // afterwards.
    picture->setPosition(picture->x() - x(), picture->y() - y());
    picture->setVisible(true);
}

void BirdFly::flyTo(double tx, double ty) {
    if (tx > _stageW / 2.0) {
        setScaleX(-1);
        // From x = _stageW this gives 0, the left edge; after reset it gives minus the bird's
        // width.
        setX(_stageW - x());
    } else {
        setX(_stageW);
    }
    _nFlap = 0;
    if (!_juggler) return;
    std::weak_ptr<BirdFly> weak = std::static_pointer_cast<BirdFly>(sharedFromThis());
    auto tween = kit::Tween::create(std::static_pointer_cast<BirdFly>(sharedFromThis()), FLIGHT_TIME,
                                    kit::Transitions::EASE_OUT);
    tween->setDelay(DELAY);
    tween->moveTo(tx, ty);
    // Multiplying keeps the sign, so a mirrored bird ends at -0.1.
    tween->animate("scaleX", scaleX() * END_SCALE);
    tween->animate("scaleY", END_SCALE);
    tween->setOnStart([weak] { if (auto b = weak.lock()) b->startFlight(); });
    tween->setOnUpdate([weak] { if (auto b = weak.lock()) b->flapWings(); });
    tween->setOnComplete([weak] { if (auto b = weak.lock()) b->onFlown(); });
    _juggler->add(tween);
}

void BirdFly::startFlight() { setVisible(true); }

void BirdFly::flapWings() {
    _nFlap += FLAP_STEP;
    // The first update gives sin(0.75) * 50 degrees, about 34 degrees or 0.595 radians, and so a
    // bob of about 7.97.
    const double r = std::sin(_nFlap) * _nMaxR;
    if (_wingL) _wingL->setRotation(r);
    if (_wingR) _wingR->setRotation(-r);
    _nested->setY((r + 1) * BOB);
}

void BirdFly::onFlown() {
    if (isDisposed()) return;
    dispatchEventWith(framework::Events::EVT_ANIM_DONE);
}

void BirdFly::reset() {
    setScaleX(1);
    setScaleY(1);
    setX(_stageW + width());
}

void BirdFly::dispose() {
    if (isDisposed()) return;
    if (_juggler) {
        // The tweens go first, because flapWings uses _nested without a null check.
        _juggler->removeTweens(this);
        if (_wingL) _juggler->removeTweens(_wingL.get());
        if (_wingR) _juggler->removeTweens(_wingR.get());
    }
    _juggler = nullptr;
    if (_nested) _nested->removeFromParent();
    _wingL = _wingR = nullptr;
    _nested = nullptr;  // the pictures stay the screen's, which disposes them
    kit::Sprite::dispose();
}

}  // namespace story
