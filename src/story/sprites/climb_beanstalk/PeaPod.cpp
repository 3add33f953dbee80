/*
 * Runs a pod that opens, stays open for a while and then plays its animation backwards to close.
 * play() starts it forwards, and the animation's done event leads to onAnimDone(), which sets a
 * countdown and joins the juggler. advanceTime() counts down, leaves the juggler and starts the
 * reverse run, whose own done event ends the cycle. Taps go out as EVT_CLICK, and the wobble from
 * twang() is independent of this cycle.
 */
#include "story/sprites/climb_beanstalk/PeaPod.h"

#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "story/sprites/climb_beanstalk/Leaf.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "PeaPod.touch";
const char* const DONE_KEY = "PeaPod.animDone";
}  // namespace

std::shared_ptr<PeaPod> PeaPod::create(std::shared_ptr<framework::Animation> anim,
                                       std::shared_ptr<kit::DisplayObject> item, std::shared_ptr<Leaf> leaf,
                                       const std::shared_ptr<kit::Juggler>& juggler) {
    auto p = std::make_shared<PeaPod>();
    p->build(std::move(anim), std::move(item), std::move(leaf), juggler);
    return p;
}

void PeaPod::build(std::shared_ptr<framework::Animation> anim, std::shared_ptr<kit::DisplayObject> item,
                   std::shared_ptr<Leaf> leaf, const std::shared_ptr<kit::Juggler>& juggler) {
    _juggler = juggler;
    _collectible = std::move(item);
    _leaf = std::move(leaf);
    // The pause is counted in advanceTime() calls, not seconds: at 30 FPS it would be 60 calls.
    _nPause = framework::Statics::FPS * 2;
    if (!anim) {
        kit::trace("PeaPod > no animation");
        anim = std::make_shared<framework::Animation>();
    }
    _img = std::move(anim);
    setPosition(_img->x(), _img->y());
    // Remembered now because addChild() below makes the pod the animation's parent.
    auto* former = _img->parent();
    addChild(_img);
    _img->setPosition(0, 0);
    if (former) former->addChildAt(sharedFromThis(), 0);
    // A wider, invisible area that takes taps around the top of the pod.
    const double w = width(), h = height();
    // The size is taken before the quad is added, and its width comes from the pod's height. A pod
    // 100 wide and 200 high gets a 200 by 100 quad at (-80, -70). The fallback of 1 avoids a quad
    // without area when the animation is empty.
    _hitQ = kit::Quad::create(h > 0 ? h : 1, h > 0 ? h / 2 : 1, 0xFF0000);
    _hitQ->setAlpha(0);
    _hitQ->setPosition(-0.8 * w, -0.35 * h);
    addChild(_hitQ);
    _twanger = framework::Twanger::create(_img, juggler, 1);
    std::weak_ptr<PeaPod> weak = std::static_pointer_cast<PeaPod>(sharedFromThis());
    _img->addEventListener(framework::Events::EVT_ANIM_DONE, this, DONE_KEY, [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onAnimDone();
    });
    enableTouch(true);
}

void PeaPod::play() {
    if (!_img) return;
    _img->reverse = false;
    _img->play();
}

void PeaPod::twang() {
    if (isDisposed()) return;
    if (_twanger) _twanger->start();
    framework::SndMgr::inst().playSndById("pod_twang");
}

void PeaPod::onAnimDone() {
    if (isDisposed() || !_img) return;
    // The end of the reverse run means the pod is closed, so the flag is cleared and no new pause
    // begins.
    if (_img->reverse) {
        _img->reverse = false;
        return;
    }
    _nTimeout = _nPause;
    // The contains() check keeps the pod from being added twice when it opens again during a
    // pause; the countdown simply starts over.
    if (auto clock = _juggler.lock(); clock && !clock->contains(this))
        clock->add(std::static_pointer_cast<PeaPod>(sharedFromThis()));
}

void PeaPod::advanceTime(double) {
    if (_nTimeout <= 0) return;
    // With a pause of 60, the first 59 calls return here and the 60th closes the pod.
    if (--_nTimeout > 0) return;
    if (auto clock = _juggler.lock()) clock->remove(this);
    if (!_img) return;
    _img->reverse = true;
    _img->play();
    framework::SndMgr::inst().playSndById("restore_pod", false, 0.5);
}

void PeaPod::enableTouch(bool on) {
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    if (isDisposed()) return;
    // Switching off clears the touchable flag as well, on both the pod and its animation, unlike
    // Leaf and Nest, which leave it set.
    setTouchable(on);
    if (_img) _img->setTouchable(on);
    if (on) addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void PeaPod::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (te && te->getTouch(this, kit::TouchPhase::ENDED)) dispatchEventWith(framework::Events::EVT_CLICK);
}

void PeaPod::dispose() {
    if (isDisposed()) return;
    // Comes first because it still needs _img and does its full work before the pod is marked
    // disposed.
    enableTouch(false);
    if (_img) _img->removeEventListener(framework::Events::EVT_ANIM_DONE, this, DONE_KEY);
    _img.reset();
    if (_twanger) _twanger->dispose();
    _twanger.reset();
    if (auto clock = _juggler.lock()) clock->remove(this);
    _juggler.reset();
    if (_hitQ) _hitQ->removeFromParent(true);
    _hitQ.reset();
    _leaf.reset();
    _collectible.reset();
    kit::Sprite::dispose();
}

}  // namespace story
