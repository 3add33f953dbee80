/*
 * The head stacks its pictures, hands them to two eyes and a mouth, and passes each mood on to all
 * three. show starts the rise, and only when that tween completes does the head count as shown,
 * begin to blink and tell its listeners. Two separate clocks drive it afterwards: the blink timer
 * counts ticks to the next blink, while the head itself sits on the juggler only as the countdown
 * that ends an angry spell. Both need the juggler, which is held weakly.
 */
#include "story/sprites/steal_coins/GiantHead.h"

#include "framework/evt/Events.h"
#include "kit/core/Transitions.h"
#include "kit/runtime/Log.h"

namespace story {

namespace {
const char* const TIMER_KEY = "GiantHead.blink";
}

// The order is also the stacking order, back to front, for everything but the pupils, which build
// adds earlier with their backing. Lids therefore cover pupils, and the brows lie on top.
const std::array<const char*, 17> GiantHead::PICTURES = {
    "giant_pupil_l",  "giant_pupil_r",      "giant_eyelid_tl",    "giant_eyelid_bl", "giant_eyelid_tr",
    "giant_eyelid_br", "giant_ear_l",       "giant_ear_r",        "giant_head_l",    "giant_head_r",
    "giant_mouth_l",  "giant_mouth_r",      "giant_mouth_open_l", "giant_mouth_open_r", "giant_nose",
    "giant_eyebrow_l", "giant_eyebrow_r"};

std::string GiantHead::missingPicture(const DisplayTable& images) {
    for (const char* id : PICTURES)
        if (!findItem(images, id)) return id;
    return "";
}

GiantHead::GiantHead(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock, int screenH)
    : _juggler(clock),
      _screenH(screenH),
      _blinkTimes(std::vector<int>{2, 3, 4, 2, 3, 5, 4, 6, 2, 3, 3}),
      _eyeDirections(std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3}) {
    build(images);
}

// The listener needs a weak pointer to the head, which does not exist until make_shared has
// returned, so it cannot be added in the constructor. A head built without create never blinks.
std::shared_ptr<GiantHead> GiantHead::create(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock,
                                             int screenH) {
    auto head = std::make_shared<GiantHead>(images, clock, screenH);
    std::weak_ptr<GiantHead> weak = head;
    // The head owns the timer and the timer holds this callback; a strong pointer here would keep
    // both alive for good.
    head->_blinkTimer->addEventListener(framework::Events::TIMER, head.get(), TIMER_KEY, [weak](kit::Event& e) {
        if (auto h = weak.lock(); h && !h->isDisposed()) h->onBlinkTick(e);
    });
    return head;
}

void GiantHead::build(const DisplayTable& images) {
    auto pic = [&](const char* id) { return findItem(images, id); };
    // Backing quads behind the pupils, taken from the pupils' places before the eyes move their pivots.
    for (const char* id : {"giant_pupil_l", "giant_pupil_r"}) {
        auto pupil = pic(id);
        if (!pupil) continue;
        const double w = pupil->width(), h = pupil->height();
        // The quad is twice the pupil's size and shares its centre: a 40 by 40 pupil at (100, 100)
        // gets an 80 by 80 quad at (80, 80). It is added first so that it lies behind.
        auto quad = kit::Quad::create(2 * w, 2 * h, BACKING_COLOUR);
        quad->setPosition(pupil->x() - w / 2, pupil->y() - w / 2);
        quad->setTouchable(false);
        addChild(quad);
        addChild(pupil);
    }
    for (const char* id : PICTURES) {
        const std::string s = id;
        if (s == "giant_pupil_l" || s == "giant_pupil_r") continue;
        if (auto p = pic(id)) addChild(p);
    }
    for (const char* id : PICTURES)
        if (auto p = pic(id)) p->setTouchable(false);
    auto clock = _juggler.lock();
    // Creating an eye moves its pupil's pivot and position, so the backing above must already be
    // placed.
    _eyeL = std::make_shared<GiantEye>(pic("giant_pupil_l"), pic("giant_eyelid_tl"), pic("giant_eyelid_bl"),
                                       pic("giant_eyebrow_l"), clock);
    _eyeR = std::make_shared<GiantEye>(pic("giant_pupil_r"), pic("giant_eyelid_tr"), pic("giant_eyelid_br"),
                                       pic("giant_eyebrow_r"), clock);
    _mouth = std::make_shared<GiantMouth>(pic("giant_mouth_l"), pic("giant_mouth_r"), pic("giant_mouth_open_l"),
                                          pic("giant_mouth_open_r"), clock);
    setY(_screenH);
    _blinkTimer = std::make_shared<framework::PassiveTimer>(1, 0);
    setVisible(false);
    setTouchable(false);
}

void GiantHead::show() {
    auto clock = _juggler.lock();
    if (!clock) return;
    setVisible(true);
    // The head starts at _screenH, just below the bottom edge. This easing runs a little past the
    // target before it settles.
    auto tween = clock->tween(std::static_pointer_cast<GiantHead>(sharedFromThis()), RISE_TIME,
                              kit::Transitions::EASE_OUT_BACK);
    tween->animate("y", ON_SCREEN_Y);
    std::weak_ptr<GiantHead> weak = std::static_pointer_cast<GiantHead>(sharedFromThis());
    tween->setOnComplete([weak] {
        auto h = weak.lock();
        if (!h || h->isDisposed()) return;
        // The mark is set and blinking started before the event, so a listener finds the head
        // fully ready.
        h->isShown = true;
        h->startBlinking();
        h->dispatchEventWith(framework::Events::EVT_ACTIVATE, false);
    });
}

void GiantHead::startBlinking() {
    auto clock = _juggler.lock();
    if (!clock || !_blinkTimer) return;
    // The timer advances only while it is on the juggler; starting it alone would give no ticks.
    clock->add(_blinkTimer);
    _blinkTimer->start();
    _blinkTarget = _blinkTimes.next().value_or(3);
}

void GiantHead::onBlinkTick(kit::Event&) {
    // A target of 3 goes to 2, 1 and 0, so the third tick blinks. A new target is drawn at once,
    // before the count can pass below zero.
    if (--_blinkTarget != 0) return;
    _blinkTarget = _blinkTimes.next().value_or(3);
    // One draw serves both eyes, so they glance the same way. The list's values 1 to 3 are the
    // LOOK constants of GiantEye, four of each.
    const int dir = _eyeDirections.next().value_or(GiantEye::LOOK_CENTRE);
    _eyeL->blink(dir);
    _eyeR->blink(dir);
}

void GiantHead::look(double x, double y) {
    // The eyes work in the head's own space. The resting height is subtracted, not the present
    // one, so the aim is exact only once the head has risen.
    _eyeL->look(x, y - ON_SCREEN_Y);
    _eyeR->look(x, y - ON_SCREEN_Y);
}

void GiantHead::worried() {
    _eyeL->worried();
    _eyeR->worried();
    _mouth->open();
}

void GiantHead::idle() {
    _eyeL->idle();
    _eyeR->idle();
    _mouth->close();
}

void GiantHead::angry() {
    _eyeL->angry();
    _eyeR->angry();
    _mouth->open();
    // A second call during an angry spell starts the full time again. Calling worried or idle
    // meanwhile does not stop the countdown, and idle still follows at its end.
    _time = ANGRY_TIME;
    if (auto clock = _juggler.lock()) clock->add(std::static_pointer_cast<GiantHead>(sharedFromThis()));
}

bool GiantHead::angryRunning() const {
    auto clock = _juggler.lock();
    // Being on the juggler is itself the sign of a running angry spell; no separate flag is kept.
    return clock && clock->contains(this);
}

void GiantHead::advanceTime(double time) {
    _time -= time;
    // At exactly zero the spell goes on for one more frame. The head leaves the juggler before
    // idle, so this ending happens once per spell.
    if (_time < 0) {
        if (auto clock = _juggler.lock()) clock->remove(this);
        idle();
    }
}

void GiantHead::reset() {
    // A rise still under way is dropped first; otherwise it would lift the hidden head again.
    if (auto clock = _juggler.lock()) clock->removeTweens(this);
    setY(_screenH);
    setVisible(false);
    isShown = false;
}

void GiantHead::dispose() {
    if (isDisposed()) return;
    if (_eyeL) _eyeL->dispose();
    if (_eyeR) _eyeR->dispose();
    if (_mouth) _mouth->dispose();
    if (_blinkTimer) {
        // The timer is silenced and taken off the juggler before it is disposed, so no tick can
        // reach eyes already disposed above.
        _blinkTimer->removeEventListeners();
        if (auto clock = _juggler.lock()) clock->remove(_blinkTimer.get());
        _blinkTimer->dispose();
    }
    if (auto clock = _juggler.lock()) {
        clock->remove(this);
        clock->removeTweens(this);
    }
    // Released last, because the steps above still look the juggler up through it.
    _juggler.reset();
    kit::Sprite::dispose();
}

}  // namespace story
