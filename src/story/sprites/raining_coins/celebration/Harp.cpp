/*
 * Carries out each act as a chain of tweens: activate picks a side and calls move(true), its
 * completion calls onOnStage, and the timer set there calls move(false), 0.5 + 2 + 0.5 s in all.
 * The side stays in _currPosition, so the way out matches the way in. The clock is held weakly,
 * and no step starts once it is gone.
 */
#include "story/sprites/raining_coins/celebration/Harp.h"

#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/display/Image.h"

namespace story {

std::shared_ptr<Harp> Harp::create(std::shared_ptr<kit::Texture> texture, const std::shared_ptr<kit::Juggler>& clock,
                                   double screenW, double groundY) {
    auto h = std::make_shared<Harp>(std::move(texture), clock, screenW, groundY);
    h->init();
    return h;
}

Harp::Harp(std::shared_ptr<kit::Texture> texture, const std::shared_ptr<kit::Juggler>& clock, double screenW,
           double groundY)
    : _img(texture ? kit::Image::create(std::move(texture)) : nullptr),
      _startPositions({LEFT, LEFT, LEFT, LEFT, LEFT, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT}),
      _juggler(clock), _screenW(screenW), _groundY(groundY) {}

void Harp::init() {
    // x is the picture's middle, so half its width sets the stops: a picture 100 wide on a screen
    // 800 wide gives -55 and 855 off stage, 50 and 750 on stage. Without a picture the width
    // counts as 0.
    const double w = _img ? _img->width() : 0;
    _offStageLeft = -(w / 2 + 5);
    _offStageRight = _screenW + w / 2 + 5;
    _onStageLeft = w / 2;
    _onStageRight = _screenW - w / 2;
    if (_img) {
        _img->setPivotX(_img->width() / 2);
        _img->setPivotY(_img->height());
        addChild(_img);
    }
    setY(_groundY);
    setX(_offStageLeft);
    setVisible(false);
    setTouchable(false);
    // sharedFromThis needs an object already owned by a shared pointer, so this can't move into
    // the constructor.
    _wiggle = std::make_unique<framework::Wiggle>(sharedFromThis(), 0.02);
}

void Harp::activate() {
    auto c = _juggler.lock();
    if (!c) return;
    _currPosition = _startPositions.fNextItem().value_or(LEFT);
    setX(_currPosition == LEFT ? _offStageLeft : _offStageRight);
    setY(_groundY);  // the act stands on the ground line every time
    setVisible(true);
    // The harp stays on the clock after an act, so a later call must not add it again.
    if (!c->contains(this)) c->add(std::static_pointer_cast<Harp>(sharedFromThis()));
    move(true);
}

void Harp::move(bool on) {
    auto c = _juggler.lock();
    if (!c) return;
    // The earlier move is dropped so that two tweens don't pull x at once.
    if (_tweenMove) c->remove(_tweenMove.get());
    const double target = _currPosition == LEFT ? (on ? _onStageLeft : _offStageLeft)
                                                : (on ? _onStageRight : _offStageRight);
    _tweenMove = c->tween(std::static_pointer_cast<Harp>(sharedFromThis()), MOVE_TIME);
    _tweenMove->animate("x", target);
    if (on) {
        std::weak_ptr<Harp> weak = std::static_pointer_cast<Harp>(sharedFromThis());
        _tweenMove->setOnComplete([weak] {
            if (auto h = weak.lock(); h && !h->isDisposed()) h->onOnStage();
        });
    }
}

void Harp::onOnStage() {
    auto c = _juggler.lock();
    if (!c) return;
    if (_tweenPerform) c->remove(_tweenPerform.get());
    // A tween without a target serves as a plain timer for the stay.
    _tweenPerform = c->tween(nullptr, PERFORM_TIME);
    std::weak_ptr<Harp> weak = std::static_pointer_cast<Harp>(sharedFromThis());
    _tweenPerform->setOnComplete([weak] {
        if (auto h = weak.lock(); h && !h->isDisposed()) h->move(false);
    });
}

void Harp::advanceTime(double) {
    if (_wiggle) _wiggle->wiggle();
}

void Harp::dispose() {
    if (auto c = _juggler.lock()) {
        if (_tweenMove) c->remove(_tweenMove.get());
        if (_tweenPerform) c->remove(_tweenPerform.get());
        c->remove(this);
    }
    if (_wiggle) _wiggle->dispose();
    _wiggle = nullptr;
    if (_img) _img->removeFromParent(true);  // the harp made its own picture
    _img = nullptr;
    kit::Sprite::dispose();
}

}  // namespace story
