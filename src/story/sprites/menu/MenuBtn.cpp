/*
 * Shows one of three stacked pictures and turns a finished touch into a click event. enable() sets
 * a state at once, while showUnlockTransition() reaches the unlocked state through a fade and
 * takes touches only at its end. Both begin with cancelTweens(), so an earlier fade cannot change
 * the new state later. The touch listener is added and removed in enableTouch() alone.
 */
#include "story/sprites/menu/MenuBtn.h"

#include "framework/evt/Events.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "MenuBtn.touch";
}

MenuBtn::MenuBtn(std::shared_ptr<kit::DisplayObject> locked, std::shared_ptr<kit::DisplayObject> unlocked,
                 std::shared_ptr<kit::DisplayObject> played)
    : _locked(std::move(locked)), _unlocked(std::move(unlocked)), _played(std::move(played)) {
    for (const auto& p : {_locked, _unlocked, _played}) {
        if (!p) continue;
        p->removeFromParent();
        addChild(p);
    }
    // The id comes from the played picture's name and the position from the locked picture;
    // without them the id stays empty and the position 0, 0.
    if (_played) _id = _played->name();
    if (_locked) {
        _btnX = _locked->x();
        _btnY = _locked->y();
        _locked->setTouchable(false);
    }
    if (_unlocked) _unlocked->setTouchable(true);
    if (_played) _played->setTouchable(true);
    setTouchable(false);
}

void MenuBtn::cancelTweens() {
    if (auto clock = _tweenClock.lock()) {
        if (_locked) clock->removeTweens(_locked.get());
        if (_unlocked) clock->removeTweens(_unlocked.get());
    }
    // A fade stopped part way would leave its picture half transparent, so full alpha is restored
    // even when there is no juggler to ask.
    if (_locked) _locked->setAlpha(1);
    if (_unlocked) _unlocked->setAlpha(1);
}

void MenuBtn::enable(bool unlocked, bool completed) {
    // A cross-fade still running would otherwise finish later and make a locked button tappable.
    cancelTweens();
    if (_locked) _locked->setVisible(!unlocked);
    if (_unlocked) _unlocked->setVisible(unlocked && !completed);
    if (_played) _played->setVisible(unlocked && completed);
    enableTouch(unlocked);
}

void MenuBtn::showUnlockTransition(const std::shared_ptr<kit::Juggler>& clock) {
    cancelTweens();
    enableTouch(false);
    if (_locked) _locked->setVisible(true);
    if (_unlocked) {
        _unlocked->setVisible(true);
        _unlocked->setAlpha(0);
    }
    if (_played) _played->setVisible(false);
    // With nothing to fade or no juggler to run it, the button goes straight to unlocked. enable()
    // calls cancelTweens() again, which also undoes the alpha of 0 set above.
    if (!clock || !_unlocked) {
        enable(true, false);
        return;
    }
    _tweenClock = clock;
    // The locked picture's fade joins first, so the unlocked one ends after it and its end has the last word.
    if (_locked) clock->tween(_locked, 0.5)->animate("alpha", 0);
    std::weak_ptr<MenuBtn> weak = std::static_pointer_cast<MenuBtn>(sharedFromThis());
    auto in = clock->tween(_unlocked, 0.5);
    in->animate("alpha", 1);
    in->setOnComplete([weak] {
        auto self = weak.lock();
        // The fade's end may come when the button is gone or disposed, and its pictures are then
        // no longer to be touched.
        if (!self || self->isDisposed()) return;
        if (self->_locked) {
            self->_locked->setVisible(false);
            self->_locked->setAlpha(1);
        }
        self->enableTouch(true);
    });
}

void MenuBtn::reset() {
    cancelTweens();
    for (const auto& p : {_locked, _unlocked, _played})
        if (p) p->setVisible(false);
}

void MenuBtn::enableTouch(bool on) {
    // Removing first makes repeated calls harmless: turning touch on twice still leaves one
    // listener, and so one click for each tap.
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    setTouchable(on);
    if (on) addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void MenuBtn::onTouch(kit::Event& event) {
    if (kit::TouchEvent::touchOf(event, this, kit::TouchPhase::ENDED)) dispatchEventWith(framework::Events::EVT_CLICK);
}

void MenuBtn::dispose() {
    if (!isDisposed()) {
        enableTouch(false);
        // The fades are cancelled while the picture pointers still exist, because the juggler
        // finds the tweens by them.
        cancelTweens();
        _locked.reset();
        _unlocked.reset();
        _played.reset();
    }
    kit::Sprite::dispose();
}

}  // namespace story
