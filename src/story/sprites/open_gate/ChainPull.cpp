/*
 * Turns touches on an unseen quad into chain movement. A touch that begins stops free movement,
 * each step of the finger is added to the position, and the end of the touch gives the chain back
 * to speed and gravity, with a starting speed taken from the latest steps. setYPos() and
 * chainStart() are overridden, so both ends of the travel are handled the same way whether the
 * finger or gravity moved the chain.
 */
#include "story/sprites/open_gate/ChainPull.h"

#include <algorithm>

#include "framework/audio/SndMgr.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "ChainPull";
constexpr double STROKE_MARGIN = 20;   // the touch area reaches this far left, right and above the picture
constexpr double STROKE_BOTTOM = 100;  // and stops this far above its bottom
}  // namespace

std::shared_ptr<ChainPull> ChainPull::create(std::shared_ptr<kit::DisplayObject> picture,
                                             std::shared_ptr<framework::RegionSprite> region,
                                             std::shared_ptr<kit::DisplayObject> cover,
                                             std::shared_ptr<kit::Juggler> clock) {
    auto chain = std::make_shared<ChainPull>(std::move(picture), std::move(region), std::move(cover), std::move(clock));
    // init() needs sharedFromThis() for the touch listener and the juggler, so it runs only after
    // make_shared.
    chain->init();
    return chain;
}

void ChainPull::init() {
    _sfxPull = framework::RandomList<std::string>({"pull_1", "pull_2", "pull_3", "pull_4", "pull_5"});
    _prevYList.clear();
    createStrokeQuad();
    ChainMovement::init();
    addChild(_strokeQuad);  // on top of the strip
}

void ChainPull::createStrokeQuad() {
    const double w = picture() ? picture()->width() : 0;
    const double h = picture() ? picture()->height() : 0;
    // A picture 40 wide and 300 high gives a quad 80 wide and 220 high. It starts at y -20 and so
    // ends at 200, which is 100 above the picture's bottom.
    _strokeQuad = kit::Quad::create(std::max(0.0, w + 2 * STROKE_MARGIN),
                                    std::max(0.0, h - (STROKE_BOTTOM - STROKE_MARGIN)),
                                    0xFF0000);
    _strokeQuad->setAlpha(0);
    _strokeQuad->setPosition(-STROKE_MARGIN, -STROKE_MARGIN);
    _strokeQuad->setName("chain_touch");
    std::weak_ptr<ChainPull> weak = std::static_pointer_cast<ChainPull>(sharedFromThis());
    _strokeQuad->addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [weak](kit::Event& e) {
        if (auto c = weak.lock(); c && !c->isDisposed()) c->onTouch(e);
    });
}

void ChainPull::enable(bool on) {
    if (_strokeQuad) _strokeQuad->setTouchable(on);
}

bool ChainPull::enabled() const { return _strokeQuad && _strokeQuad->touchable(); }

void ChainPull::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te || !_strokeQuad) return;
    auto touch = te->getTouch(_strokeQuad.get());
    if (!touch) return;
    const double y = touch->getLocation(this).y;
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN)
        beginMove(y);
    else if (phase == kit::TouchPhase::MOVED)
        moveTo(y, touch->timestamp());
    else if (phase == kit::TouchPhase::ENDED)
        endMove(touch->timestamp());
}

void ChainPull::beginMove(double y) {
    // The touch's own place is only the starting mark, so the chain does not jump to the finger;
    // the first step is measured from here. Movement goes off so that gravity does not pull while
    // the chain is held.
    _prevCursorY = y;
    _enableMovement = false;
    setSpeed(0);
    auto& snd = framework::SndMgr::inst();
    if (snd.isPlaying(SND_FALL)) snd.stopSndById(SND_FALL);
    if (auto id = _sfxPull.next()) {
        _sndPull = *id;
        snd.playSndById(_sndPull, false, 1);
    }
}

void ChainPull::moveTo(double y, double timestamp) {
    const double move = y - _prevCursorY;
    _prevCursorY = y;
    // Drops the oldest step, so the list holds at most NUM_PREV_YS.
    if (_prevYList.size() >= NUM_PREV_YS) _prevYList.erase(_prevYList.begin());
    _prevYList.emplace_back(move, timestamp);
    // beginMove() has set the speed to 0, so during a drag only steps downward move the chain. A
    // step of -3 is recorded but leaves the position alone.
    if (move > speed()) setYPos(yPos() + move);
}

// Takes the largest single step of those no older than STROKE_CAPTURE_TIME at the end, not their
// sum. Upward steps lose against the starting 0, so a finger that rested or went up gives no
// flick.
double ChainPull::flickOf(const std::vector<std::pair<double, double>>& moves, double end) {
    double flick = 0;
    for (const auto& [move, stamp] : moves)
        if (end - stamp <= STROKE_CAPTURE_TIME) flick = std::max(flick, move);
    return std::min(flick, MAX_MOVEMENT);
}

void ChainPull::endMove(double timestamp) {
    _enableMovement = true;
    const double flick = flickOf(_prevYList, timestamp);
    // Scales the flick to the speed cap: half of MAX_MOVEMENT gives 5, and the chain then moves 5,
    // 3 and 1 before it turns back. Without a flick it starts to fall from its present speed.
    if (flick > 0) setSpeed(flick / MAX_MOVEMENT * MAX_SPEED_DRAG);
    _prevYList.clear();
    auto& snd = framework::SndMgr::inst();
    if (!_sndPull.empty()) snd.stopSndById(_sndPull);
    if (yPos() < END_Y && !snd.isPlaying(SND_FALL)) snd.playSndById(SND_FALL, true, 1);
}

void ChainPull::setYPos(double value) {
    ChainMovement::setYPos(value);
    // The base call has already sent the update by now. Listeners of CHAIN_END read exactly END_Y,
    // and they are told on each call that reaches the end, not just the first.
    if (_currY >= END_Y) {
        _currY = END_Y;
        send(CHAIN_END);
    }
}

void ChainPull::chainStart() {
    // The fall sound stops before the base class announces the landing, so a sound that a listener
    // starts comes after it.
    framework::SndMgr::inst().stopSndById(SND_FALL);
    ChainMovement::chainStart();
}

void ChainPull::dispose() {
    if (isDisposed()) return;
    if (_strokeQuad) {
        _strokeQuad->removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
        _strokeQuad->removeFromParent(true);
    }
    _strokeQuad = nullptr;
    _sfxPull.dispose();
    _prevYList.clear();
    // The base class goes last, because its dispose() lets go of the picture and the juggler and
    // completes the disposal that the check at the top looks for.
    ChainMovement::dispose();
}

}  // namespace story
