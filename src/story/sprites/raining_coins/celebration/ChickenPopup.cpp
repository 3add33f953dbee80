/*
 * Plays one act per activate call as a chain of callbacks: a tween brings the sprite in, onArrived
 * starts the squawk, and the armature's COMPLETE event reaches onMotionComplete, which tweens the
 * sprite back. The _squawking flag links the last two steps. The callbacks hold a bare this, so
 * dispose must run before the object is destroyed.
 */
#include "story/sprites/raining_coins/celebration/ChickenPopup.h"

#include "framework/audio/SndMgr.h"
#include "framework/sprites/ArmatureWrapper.h"
#include "framework/utils/RandomSource.h"
#include "kit/bones/Armature.h"
#include "kit/core/Event.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"

namespace story {

namespace {
const char* const OWNER = "ChickenPopup";
}

ChickenPopup::ChickenPopup(std::shared_ptr<framework::ArmatureWrapper> anim, const std::shared_ptr<kit::Juggler>& clock,
                           double screenW, double screenH)
    : _anim(std::move(anim)), _juggler(clock), _sp(kit::Sprite::create()),
      _squawks({"squawk_1", "squawk_2", "squawk_3"}), _screenW(screenW), _screenH(screenH) {
    ChickenPopup* me = this;
    if (auto arm = _anim ? _anim->armature() : nullptr)
        arm->addEventListener(kit::Event::COMPLETE, this, OWNER, [me](kit::Event&) { me->onMotionComplete(); });
    if (auto display = _anim ? _anim->sp() : nullptr) {
        display->removeFromParent();
        display->setX(0);
        display->setY(0);
        _sp->addChild(display);
    }
    // The pivot is the middle of the width, measured after the display is added, so the mirroring
    // in activate turns the chicken in place.
    _sp->setPivotX(_sp->width() / 2);
    _sp->setX(_screenW + 100);
    _sp->setY(_screenH - 30);
    _sp->setTouchable(false);
}

void ChickenPopup::activate() {
    auto c = _juggler.lock();
    if (!c) return;
    const bool right = fromRight(framework::RandomSource::draw());
    _squawking = false;
    c->removeTweens(_sp.get());
    _sp->setScaleX(right ? 1 : -1);
    _sp->setY(_screenH - 30);
    // On a screen 800 wide the right side runs from 900 to 760 and the left from -100 to 40;
    // _startX is kept for the way back.
    _startX = right ? _screenW + 100 : -100;
    _sp->setX(_startX);
    auto in = c->tween(_sp, MOVE_TIME, kit::Transitions::EASE_OUT);
    in->moveTo(right ? _screenW - 40 : 40, _screenH - 50);
    in->setOnComplete([this] { onArrived(); });
}

void ChickenPopup::onArrived() {
    // Set before the motion starts, so that its end is accepted however soon it comes.
    _squawking = true;
    if (_anim) _anim->gotoAndPlay(SQUAWK);
    if (auto id = _squawks.next()) framework::SndMgr::inst().playSndById(*id, false, 1);
}

void ChickenPopup::onMotionComplete() {
    if (!_squawking) return;  // a motion before the first arrival, or a second end, is no cue
    _squawking = false;
    auto c = _juggler.lock();
    if (!c) return;
    c->removeTweens(_sp.get());
    c->tween(_sp, MOVE_TIME, kit::Transitions::EASE_IN)->moveTo(_startX, _screenH - 30);
}

void ChickenPopup::dispose() {
    if (auto c = _juggler.lock()) c->removeTweens(_sp.get());
    _juggler.reset();
    if (_anim) {
        if (auto arm = _anim->armature()) arm->removeListenersOf(this);
        if (auto display = _anim->sp()) display->removeFromParent();
    }
    if (_sp) _sp->removeFromParent();
    _squawks.dispose();
    _anim = nullptr;
}

}  // namespace story
