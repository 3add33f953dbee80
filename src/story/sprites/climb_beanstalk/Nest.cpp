/*
 * Wraps a skeletal animation and an optional item in one tappable object, and steps the animation
 * from unhatched through hatching to cheeping. hatch() starts the middle stage and waits for the
 * armature's completion event, which leads to onHatched() and the last stage. The pending listener
 * is shared state: hatch(), onHatched(), reset() and dispose() each clear it through stopWaiting()
 * before going on.
 */
#include "story/sprites/climb_beanstalk/Nest.h"

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "kit/bones/Armature.h"
#include "kit/display/Image.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "Nest.touch";
}  // namespace

std::shared_ptr<Nest> Nest::create(std::shared_ptr<framework::ArmatureWrapper> anim,
                                   std::shared_ptr<kit::DisplayObject> item) {
    auto n = std::make_shared<Nest>();
    n->build(std::move(anim), std::move(item));
    return n;
}

void Nest::build(std::shared_ptr<framework::ArmatureWrapper> anim, std::shared_ptr<kit::DisplayObject> item) {
    _anim = std::move(anim);
    _collectible = std::move(item);
    if (auto sp = _anim ? _anim->sp() : nullptr) {
        setPosition(_anim->x(), _anim->y());
        addChild(sp);
        // Measured while the armature is the sole child, so the item added later does not affect
        // the shift. A size of 200 by 160 moves the armature to (-120, -220) from the nest's
        // origin.
        const double w = width(), h = height();
        _anim->setX(-0.6 * w);
        _anim->setY(-1.375 * h);
    } else {
        kit::trace("Nest > no armature");
    }
    if (_collectible) addChild(_collectible);
    enableTouch(true);
}

void Nest::hatch() {
    if (_hasHatched || isDisposed()) return;
    // Set before the armature check, so a nest without one still counts as hatched and a second
    // call does nothing.
    _hasHatched = true;
    if (!_anim || !_anim->armature()) return;
    _anim->gotoAndPlay(FR_HATCH);
    stopWaiting();
    // The listener holds a weak pointer, so waiting for the animation does not keep the nest
    // alive.
    std::weak_ptr<Nest> weak = std::static_pointer_cast<Nest>(sharedFromThis());
    _waitingOn = _anim->armature();
    _completeListener = _anim->armature()->addEventListener(framework::ArmatureWrapper::ANIM_COMPLETE,
                                                            [weak](kit::Event&) {
                                                                if (auto self = weak.lock()) self->onHatched();
                                                            });
}

void Nest::onHatched() {
    // Stops listening before the next animation starts, otherwise a later completion event would
    // start the cheep and its sound again.
    stopWaiting();
    if (isDisposed() || !_anim) return;
    _anim->gotoAndPlay(FR_CHEEP);
    framework::SndMgr::inst().playSndById("cheep", false, 1);
}

void Nest::stopWaiting() {
    // The armature is held weakly, so if it has already gone there is nothing to detach and just
    // the id is cleared.
    if (auto d = _waitingOn.lock()) d->removeEventListener(framework::ArmatureWrapper::ANIM_COMPLETE, _completeListener);
    _waitingOn.reset();
    _completeListener = 0;
}

// Returns the texture even after collected() has hidden the item, so check hasCollectible() to
// learn whether it is still there to take.
std::shared_ptr<kit::Texture> Nest::collectible() const {
    auto img = std::dynamic_pointer_cast<kit::Image>(_collectible);
    return img ? img->texture() : nullptr;
}

void Nest::collected() {
    if (_collectible) _collectible->setVisible(false);
}

void Nest::reset() {
    if (isDisposed()) return;
    // A hatch cut short must not complete after the reset and set an unhatched nest cheeping.
    stopWaiting();
    _hasHatched = false;
    if (_collectible) _collectible->setVisible(true);
    if (_anim) _anim->gotoAndPlay(FR_UNHATCHED);
    enableTouch(true);
}

void Nest::enableTouch(bool on) {
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    if (!on || isDisposed()) return;
    setTouchable(true);
    addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void Nest::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (te && te->getTouch(this, kit::TouchPhase::ENDED)) dispatchEventWith(framework::Events::EVT_RELEASE);
}

void Nest::dispose() {
    if (isDisposed()) return;
    stopWaiting();
    if (_anim) _anim->dispose();
    _anim.reset();
    if (_collectible) _collectible->removeFromParent(true);
    _collectible.reset();
    // Has to precede the base dispose; with false it just removes the touch listener.
    enableTouch(false);
    kit::Sprite::dispose();
}

}  // namespace story
