/*
 * Runs the chicken as a state machine driven from two sides: advanceTime counts down to the next
 * cluck and to the laying sound, and the armature's end-of-motion event moves the state on. A
 * command such as layEgg sets the state, calls listen and starts a motion; onAnimComplete then
 * drops the listener and chooses what follows from the state it finds. Clucking and laying return
 * to idle, while escaping passes on to flying, which lasts until reset or another command.
 * setEggPos has to run once the chicken stands in its place, because reset goes back to the height
 * recorded there.
 */
#include "story/sprites/free_chicken/Chicken.h"

#include <cmath>
#include <vector>

#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/utils/RandomSource.h"
#include "kit/bones/Armature.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "Chicken.touch";

// Ids count from 1: the prefix "lay_" with a count of 4 gives lay_1 to lay_4, and a count of 0
// gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

void nextSfx(framework::RandomList<std::string>& list, double volume = 1) {
    if (auto id = list.next()) framework::SndMgr::inst().playSndById(*id, false, volume);
}
}  // namespace

std::shared_ptr<Chicken> Chicken::create(std::shared_ptr<framework::ArmatureWrapper> anim, double x) {
    auto c = std::make_shared<Chicken>();
    c->build(std::move(anim), x);
    return c;
}

void Chicken::build(std::shared_ptr<framework::ArmatureWrapper> anim, double x) {
    _cluckSfx = framework::RandomList<std::string>(numbered("cluck_", 7));
    _laySfx = framework::RandomList<std::string>(numbered("lay_", 4));
    _nChickenState = STATE_IDLE;
    _nLaySfxTime = 0;
    randomCluckDelay();
    setX(x);
    _startX = x;
    _anim = std::move(anim);
    if (auto sp = _anim ? _anim->sp() : nullptr) {
        const double w = _anim->width();
        addChild(sp);
        // Shifts the art left by 0.6 of its width: a width of 200 puts it at -120 from the
        // chicken's own x.
        sp->setX(-0.6 * w);
        sp->setTouchable(true);
    } else {
        kit::trace("Chicken > no armature");
    }
    enableTouch(true);
}

// The result counts calls of advanceTime, not seconds: at 30 fps a draw of 0.5 gives 60 + 60 = 120
// calls, and the whole range is 60 to 179.
int Chicken::cluckDelay(double r, int fps) { return 2 * fps + static_cast<int>(std::floor(r * 4 * fps)); }

void Chicken::randomCluckDelay() { _nClucker = cluckDelay(framework::RandomSource::draw(), framework::Statics::FPS); }

void Chicken::setEggPos() {
    _eggX = x() + 35;
    _eggY = y() + 178;
    _startY = y();
}

void Chicken::enableTouch(bool on) {
    // Removing first keeps repeated calls from stacking listeners. The handler captures a bare
    // this, so dispose has to switch touch off.
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    _touchOn = on && !isDisposed();
    if (!_touchOn) return;
    setTouchable(true);
    addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void Chicken::onTouch(kit::Event& event) {
    if (kit::TouchEvent::touchOf(event, this, kit::TouchPhase::ENDED))
        dispatchEventWith(framework::Events::EVT_RELEASE);
}

void Chicken::animate(const std::string& motion) {
    if (_anim) _anim->gotoAndPlay(motion);
}

void Chicken::listen() {
    // A listener left from a motion that was cut short serves the next one too, because
    // onAnimComplete goes by the current state.
    if (_completeListener != 0 || !_anim || !_anim->armature()) return;
    std::weak_ptr<Chicken> weak = std::static_pointer_cast<Chicken>(sharedFromThis());
    _listeningOn = _anim->armature();
    _completeListener = _anim->armature()->addEventListener(framework::ArmatureWrapper::ANIM_COMPLETE,
                                                            [weak](kit::Event&) {
                                                                if (auto c = weak.lock(); c && !c->isDisposed())
                                                                    c->onAnimComplete();
                                                            });
}

void Chicken::stopListening() {
    // Goes to the armature that was subscribed to, which is remembered weakly: if it is already
    // gone, only the id is cleared.
    if (auto d = _listeningOn.lock()) d->removeEventListener(framework::ArmatureWrapper::ANIM_COMPLETE, _completeListener);
    _listeningOn.reset();
    _completeListener = 0;
}

void Chicken::layEgg() {
    if (isDisposed()) return;
    enableTouch(false);
    _nChickenState = STATE_LAY;
    listen();
    animate(MOTION_LAY);
    _nLaySfxTime = LAY_SFX_DELAY;
}

void Chicken::freeChicken() {
    if (isDisposed()) return;
    enableTouch(false);
    _nChickenState = STATE_ESCAPE;
    listen();
    animate(MOTION_ESCAPE);
}

void Chicken::cluck() {
    if (isDisposed()) return;
    _nChickenState = STATE_CLUCK;
    listen();
    animate(MOTION_CLUCK);
    nextSfx(_cluckSfx, CLUCK_VOLUME);
}

void Chicken::advanceTime(double seconds) {
    if (isDisposed()) return;
    if (_nChickenState == STATE_IDLE) {
        --_nClucker;
        // The test is for below zero, so a count of 2 runs 1, 0, -1 and clucks on the third call.
        if (_nClucker < 0) cluck();
    } else if (_nChickenState == STATE_LAY && _nLaySfxTime > 0) {
        // With steps of 0.25 s the time runs 0.6, 0.35, 0.1, -0.15, so the sound plays on the
        // fourth value, and the check for a positive time then keeps it from repeating.
        _nLaySfxTime -= seconds;
        if (_nLaySfxTime <= 0) nextSfx(_laySfx);
    }
}

void Chicken::onAnimComplete() {
    // Must come before the events below: a handler that starts a new motion calls listen, which
    // would return early while the old listener id is still set.
    stopListening();
    if (isDisposed()) return;
    const int was = _nChickenState;
    if (was == STATE_CLUCK) {
        // The flag alternates after each finished cluck, so a quick follow-up is possible only
        // after every other one. That makes clucks tend to come in pairs, followed by a full
        // random pause.
        if (_flipper && framework::RandomSource::draw() < QUICK_CLUCK_CHANCE)
            _nClucker = 2;
        else
            randomCluckDelay();
        _flipper = !_flipper;
    } else if (was == STATE_LAY) {
        dispatchEventWith(framework::Events::EVT_ANIM_DONE);
        // The handler of the event may have disposed the chicken.
        if (isDisposed()) return;
        randomCluckDelay();
    } else if (was == STATE_ESCAPE) {
        randomCluckDelay();
    }
    if (was == STATE_ESCAPE) {
        flyAway();
    } else if (_nChickenState == was) {
        // (a handler of "onAnimDone" may already have started the next motion)
        _nChickenState = STATE_IDLE;
        animate(MOTION_IDLE);
    }
}

void Chicken::flyAway() {
    _nChickenState = STATE_FLY;
    animate(MOTION_FLY);
    dispatchEventWith(framework::Events::EVT_COMPLETE);
}

void Chicken::reset() {
    if (isDisposed()) return;
    stopListening();
    _nChickenState = STATE_IDLE;
    animate(MOTION_IDLE);
    _nLaySfxTime = 0;
    setPosition(_startX, _startY);
    enableTouch(true);
}

void Chicken::dispose() {
    if (isDisposed()) return;
    enableTouch(false);
    stopListening();
    if (_anim) {
        if (auto sp = _anim->sp()) sp->removeFromParent(false);
        _anim->dispose();
    }
    _anim.reset();
    _cluckSfx.dispose();
    _laySfx.dispose();
    kit::Sprite::dispose();
}

}  // namespace story
