/*
 * Runs the bird game as a chain of events between the wings, the feathers, the body and the head.
 * Once the right wing reports that it is open, the feathers drop; presses, hits and misses then
 * set a state and a mood and send the body on a flight. The end of a flight comes back to
 * onBodyComplete(), which picks the next step from _featherDragged and _wingRepaired. Replay
 * restores the parts and goes through placeFeathers() and startScreen() again.
 */
#include "story/screens/HealBirdScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/sprites/ClickImg.h"
#include "framework/utils/Randomise.h"
#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/healbird/BirdModes.h"

namespace story {

namespace {
const char* const KEY = "HealBirdScreen";
const std::string SFX_FLAP = "flap_wings";
const std::string SFX_CORRECT = "correct";
const std::string SFX_SAD = "sad_2";

// Counting starts at 1: numbered("happy_", 3) gives happy_1, happy_2 and happy_3.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}
}  // namespace

HealBirdScreen::HealBirdScreen(std::shared_ptr<kit::DisplayObjectContainer> parent,
                               std::shared_ptr<framework::ScreenData> data)
    : YarnixScreenBase(std::move(parent), std::move(data)), _state(BirdModes::STATE_IDLE) {}

void HealBirdScreen::initScreen() {
    _featherDragged = false;
    _wingRepaired = false;
    _state = BirdModes::STATE_IDLE;
    if (bgQuad) bgQuad->setTouchable(true);
    // weakly() keeps a weak pointer and checks isDisposed(), so a listener neither keeps the
    // screen alive nor runs on a disposed one. It relies on sharedFromThis(), so a shared pointer
    // must already own the screen when this method runs.
    addEventListener(kit::Event::TOUCH, this, KEY, weakly(&HealBirdScreen::onTouch));

    const DisplayTable table = toDisplayTable(images);
    auto itemOf = [&](const std::string& id) -> std::shared_ptr<kit::DisplayObject> {
        auto it = images.find(id);
        if (it != images.end() && it->second) return it->second;
        kit::trace("HealBirdScreen initScreen > missing picture: ", id);
        return nullptr;
    };

    _head = Head::create(juggler, table);
    _head->setScreenW(screenW);
    if (auto body = itemOf("body"); body && body->parent() == spImages.get())
        spImages->addChildAt(_head, spImages->getChildIndex(body.get()) + 1);

    const std::vector<int> slotOrder = framework::Randomise::fRandomise(std::vector<int>{0, 1, 2, 3, 4});
    _wingLeft = Wing::create("left", juggler, table, slotOrder, "wing_left");
    _wingRight = Wing::create("right", juggler, table, slotOrder, "wing_right");
    // Only the right wing gets listeners: its feathers are the ones this screen places and drops,
    // and its events drive the play.
    _wingRight->addEventListener(Wing::OPENED, this, KEY, weakly(&HealBirdScreen::onWingOpened));
    _wingRight->addEventListener(Wing::CLOSED, this, KEY, [](kit::Event&) {});
    _wingRight->addEventListener(framework::Events::EVT_PRESS, this, KEY, weakly(&HealBirdScreen::onWingPress));
    _wingRight->addEventListener(framework::Events::EVT_RELEASE, this, KEY, weakly(&HealBirdScreen::onWingRelease));
    _wingRight->addEventListener(Wing::FEATHER_IN, this, KEY, weakly(&HealBirdScreen::onFeatherIn));
    _wingRight->addEventListener(Wing::FEATHER_MISSED, this, KEY, weakly(&HealBirdScreen::onFeatherMissed));

    // The whole bird in one sprite at the layer's origin, so every part keeps its place on screen.
    _body = Body::create(juggler, screenH);
    _body->addChild(_wingLeft);
    _body->addChild(_wingRight);
    for (const char* id : {"tail", "legs", "body"})
        if (auto p = itemOf(id)) _body->addChild(p);
    _body->addChild(_head);
    _body->addEventListener(framework::Events::EVT_COMPLETE, this, KEY, weakly(&HealBirdScreen::onBodyComplete));
    // Taking the clouds' index puts the bird directly beneath them, so that they still cover it.
    auto cover = itemOf("cover_clouds");
    if (cover && cover->parent() == spImages.get())
        spImages->addChildAt(_body, spImages->getChildIndex(cover.get()));
    else
        spImages->addChild(_body);

    placeFeathers();

    _sfxHappy = framework::RandomList<std::string>(numbered("happy_", 7));
    _sfxSelect = framework::RandomList<std::string>(numbered("select_", 6));
    createParticleSystem("gfx", "star");
    YarnixScreenBase::initScreen();
}

void HealBirdScreen::placeFeathers() {
    if (!_wingRight || !spImages) return;
    const auto& feathers = _wingRight->feathers();
    // Slot 0 always lies in the middle of the row; the others in a new order each time.
    std::vector<int> order = framework::Randomise::fRandomise(std::vector<int>{1, 2, 3, 4});
    // If 3, 1, 4, 2 is drawn, the row becomes 3, 1, 0, 4, 2, read from left to right as feather
    // indices.
    order.insert(order.begin() + 2, 0);
    double widest = 0;
    for (const auto& f : feathers) widest = std::max(widest, f->image->width());
    // Five feathers leave four gaps, and the widest is taken off so that the last one keeps its
    // margin too. On a stage 512 wide with a widest feather of 62, the spacing is (512 - 10 - 62)
    // / 4 = 110; the left edges run from 5 to 445, and the last feather ends at 507.
    const double spacing = (screenW - 2 * FEATHER_MARGIN - widest) / 4;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto& f = feathers[static_cast<std::size_t>(order[i])];
        f->image->setPosition(FEATHER_MARGIN + static_cast<double>(i) * spacing,
                              -(f->image->height() - FEATHER_SHOWING));
        f->addEventListener(Feather::FIRST_DROP, this, KEY, weakly(&HealBirdScreen::onFirstDrop));
    }
}

void HealBirdScreen::startScreen() {
    if (!_wingLeft || !_wingRight) return;
    _wingLeft->close(false);
    _wingRight->close(false);
    _wingLeft->open();
    _wingRight->open();
}

// Once the head exists, state changes go through here so that its state and the screen's stay in
// step.
void HealBirdScreen::setState(int state) {
    _state = state;
    if (_head) _head->setState(state);
}

// ---- handlers

void HealBirdScreen::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te || _state != BirdModes::STATE_SELECT || !_head) return;
    auto touch = te->getTouch(this, kit::TouchPhase::MOVED);
    if (!touch) return;
    const kit::Point at = touch->getLocation(nullptr);
    _head->look(at.x, at.y);
}

// The x stays as placed; only y changes. On a stage 384 high, a feather 100 high goes to y = 384 -
// 35 - 50 = 299, which puts its middle 35 above the bottom edge.
void HealBirdScreen::onWingOpened(kit::Event&) {
    for (const auto& f : _wingRight->feathers()) {
        const auto& pic = f->image;
        f->moveTo({pic->x(), screenH - FEATHER_REST - pic->height() / 2}, DROP_TIME);
    }
}

// Stores the feather's position at its first drop as its startPoint, then removes the listener so
// that later drops leave that point alone. An event without an index reads as -1 and is ignored.
void HealBirdScreen::onFirstDrop(kit::Event& event) {
    const int index = event.dataAs<int>(-1);
    if (index < 0 || index >= Wing::NUM_FEATHERS) return;
    const auto& f = _wingRight->feathers()[static_cast<std::size_t>(index)];
    f->startPoint = {f->image->x(), f->image->y()};
    f->removeEventListener(Feather::FIRST_DROP, this, KEY);
}

// A press on a resting bird gets its reaction at once. During a flight it only sets the flag, and
// onBodyComplete() reacts when the flight ends, unless a release has cleared the flag by then.
void HealBirdScreen::onWingPress(kit::Event&) {
    if (!_body->inFlight())
        selectReaction();
    else
        _featherDragged = true;
}

void HealBirdScreen::selectReaction() {
    if (auto id = _sfxSelect.next()) playSndById(*id);
    // STATE_SELECT is what lets onTouch() turn the head after the finger.
    setState(BirdModes::STATE_SELECT);
    _wingRight->shake();
    _head->setMood(BirdModes::MOOD_HAPPY);
    _head->openBeak();
    _body->fly(Body::FLY_BOB);
}

void HealBirdScreen::onWingRelease(kit::Event&) { _featherDragged = false; }

void HealBirdScreen::onFeatherIn(kit::Event& event) {
    const int n = _wingRight->feathersIn();
    setState(BirdModes::STATE_CELEBRATE);
    _head->lookStraight();
    _head->setMood(BirdModes::MOOD_HAPPY);
    if (auto feather = event.dataAs<std::shared_ptr<Feather>>(); feather && feather->image && feather->image->parent()) {
        const auto& pic = feather->image;
        // The picture's position is in its parent's units, so its centre goes through global
        // coordinates into this screen's own, where the burst is placed.
        const kit::Point at = pic->parent()->localToGlobal({pic->x() + pic->width() / 2, pic->y() + pic->height() / 2});
        const kit::Point local = globalToLocal(at);
        particlesAtPt(local.x, local.y);
    }
    playSndById(SFX_CORRECT);
    if (n >= Wing::NUM_FEATHERS) {
        // The flag has to be set before this bob ends, because onBodyComplete() reads it to choose
        // the flight off the screen.
        _wingRepaired = true;
        _head->closeBeak();
        _body->fly(Body::FLY_BOB, true);
    } else {
        // Beak and eyes are set before the sound, since playHappySound() puts both back at once
        // when nothing can be played.
        _head->openBeak();
        _head->closeEyes();
        playHappySound();
        playSndById(SFX_FLAP);
        _wingLeft->fly();
        _wingRight->fly();
        _body->fly(Body::FLY_LOW);
    }
}

void HealBirdScreen::onFeatherMissed(kit::Event&) {
    setState(BirdModes::STATE_IDLE);
    _head->setMood(BirdModes::MOOD_SAD);
    _head->lookStraight(false);
    _head->closeBeak();
    _head->openEyes();
    stopSndById(SFX_SAD);
    playSndById(SFX_SAD);
    _body->fly(Body::FLY_BOB);
}

// The singing face lasts as long as the sound. With no id or no channel there is no completion
// event to wait for, so onHappySoundDone() is called directly.
void HealBirdScreen::playHappySound() {
    auto id = _sfxHappy.next();
    auto channel = id ? playSndById(*id) : nullptr;
    if (!channel) {
        onHappySoundDone();
        return;
    }
    std::weak_ptr<HealBirdScreen> weak = self();
    framework::SndMgr::inst().bindSoundComplete(channel, self(), [weak](kit::Event&) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onHappySoundDone();
    });
}

void HealBirdScreen::onHappySoundDone() {
    if (isDisposed() || !_head) return;
    _head->closeBeak();
    _head->openEyes();
}

// A held feather comes before a repaired wing, and with neither the bird returns to its sad
// waiting pose. While the flag stays set, the bob started by selectReaction() ends here and starts
// another.
void HealBirdScreen::onBodyComplete(kit::Event&) {
    _wingLeft->stopFlying();
    _wingRight->stopFlying();
    if (_featherDragged) {
        _wingLeft->open();
        selectReaction();
    } else if (_wingRepaired) {
        // Distance tells taking off from having left. On a stage 384 high, a bird at y = 0 is
        // within 192 and starts the high flight; back here at y = -400 it is beyond that, and the
        // screen is completed.
        if (std::abs(_body->y()) < screenH / 2.0) {
            _head->closeEyes();
            playHappySound();
            playSndById(SFX_FLAP);
            _wingLeft->fly();
            _wingRight->fly();
            _head->openBeak();
            _body->fly(Body::FLY_HIGH);
        } else {
            screenCompleted();
        }
    } else {
        _wingLeft->open();
        _wingRight->open();
        _head->closeBeak();
        _head->openEyes();
        // The beak first closes in the mood it had; the delayed close shows the sad one.
        _head->setMood(BirdModes::MOOD_SAD);
        // The earlier call is taken off the juggler first, so at most one delayed close is
        // pending.
        if (_delayedBeak && juggler) juggler->remove(_delayedBeak.get());
        std::weak_ptr<HealBirdScreen> weak = self();
        _delayedBeak = juggler ? juggler->delayCall(
                                     [weak] {
                                         if (auto s = weak.lock(); s && !s->isDisposed()) {
                                             s->_delayedBeak = nullptr;
                                             s->_head->closeBeak();
                                         }
                                     },
                                     BEAK_DELAY)
                               : nullptr;
    }
}

// ---- replay and disposal

void HealBirdScreen::onReplay(kit::Event* event) {
    kit::trace("onReplay - HealBirdScreen");
    if (isDisposed()) return;
    if (_body) _body->reset();
    if (_wingLeft) _wingLeft->stopFlying();
    if (_wingRight) _wingRight->stopFlying();
    if (_head) _head->reset();
    if (_wingRight && spImages) _wingRight->reset(*spImages);
    _featherDragged = false;
    _wingRepaired = false;
    setState(BirdModes::STATE_IDLE);
    // Places the feathers before the wings open, because the fall keeps the x set here, and arms
    // the first-drop listeners that the last round used up.
    placeFeathers();
    startScreen();
    YarnixScreenBase::onReplay(event);
}

void HealBirdScreen::dispose() {
    if (isDisposed()) return;
    removeEventListener(kit::Event::TOUCH, this, KEY);
    // The sound binding and the delayed call both lead to the head, so they are withdrawn before
    // it is disposed of.
    framework::SndMgr::inst().unbindSoundComplete(this);
    if (_delayedBeak && juggler) juggler->remove(_delayedBeak.get());
    _delayedBeak = nullptr;
    if (_body) {
        _body->removeListenersOf(this);
        _body->dispose();
    }
    if (_head) _head->dispose();
    if (_wingRight) {
        _wingRight->removeListenersOf(this);
        _wingRight->dispose();
    }
    if (_wingLeft) _wingLeft->dispose();
    _sfxHappy.dispose();
    _sfxSelect.dispose();
    YarnixScreenBase::dispose();
    _body = nullptr;
    _head = nullptr;
    _wingLeft = _wingRight = nullptr;
}

}  // namespace story
