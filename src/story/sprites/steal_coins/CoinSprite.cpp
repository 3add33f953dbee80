/*
 * A coin is either in flight or held, and _dragging decides which. In flight, advanceTime applies
 * gravity, walls and floor; while held it does nothing, and onTouch alone moves the coin and
 * reports to the screen through events. dropHold breaks a hold from outside by remembering the
 * finger's id, so that onTouch can swallow the rest of that touch. Only the coin picture turns, so
 * the shadow keeps its angle.
 */
#include "story/sprites/steal_coins/CoinSprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/utils/DisplayUtils.h"
#include "framework/utils/RandomSource.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "CoinSprite.touch";
}

CoinSprite::CoinSprite(std::shared_ptr<SoundList> bounceSounds, double stageW, double stageH)
    : _minX(INDENT), _maxX(stageW - INDENT), _minY(INDENT), _maxY(stageH - INDENT), _sfx(std::move(bounceSounds)) {
    const double room = std::max(0.0, _maxY - CEILING);
    // Rising by a height h takes a speed of sqrt(2 * GRAVITY * h). A 384-high stage has its floor
    // at 354 and 288 of room, which gives exactly 240; a 300-high stage has 204 of room and
    // softens the rebound to about 202.
    _rebound = -std::min(-REBOUND, std::sqrt(2 * GRAVITY * room));
}

void CoinSprite::addImages(std::shared_ptr<kit::DisplayObject> shadow, std::shared_ptr<kit::DisplayObject> coin) {
    _coin = std::move(coin);
    if (shadow) {
        addChild(shadow);
        // The pivot set below shifts the drawn coin by half its size, so the shadow gets the same
        // shift to stay in line with it.
        if (_coin) shadow->setPosition(shadow->x() - _coin->width() / 2, shadow->y() - _coin->height() / 2);
        shadow->setTouchable(false);
    }
    if (_coin) {
        addChild(_coin);
        _coin->setPivotX(_coin->width() / 2);
        _coin->setPivotY(_coin->height() / 2);
        _coin->setTouchable(true);
    }
    randomStart();
    enableTouch(true);
}

void CoinSprite::randomStart() {
    using framework::RandomSource;
    setX(_minX + RandomSource::draw() * (_maxX - _minX));
    // A draw of 0.25 gives -60 + 30 = -30; both speeds start between -60 and 60. The y is left
    // alone here, and reset puts it on the top edge itself.
    _vx = -START_SPEED + RandomSource::draw() * 2 * START_SPEED;
    _vy = -START_SPEED + RandomSource::draw() * 2 * START_SPEED;
    const double angle = RandomSource::draw() * 2 * std::numbers::pi;
    if (_coin) _coin->setRotation(angle);
}

void CoinSprite::reset() {
    setY(0);
    randomStart();
}

void CoinSprite::dropHold() {
    if (!_dragging) return;
    _dragging = false;
    _ignoredId = _touchId;
    _vx = _vy = 0;
}

void CoinSprite::advanceTime(double t) {
    if (_dragging) return;
    _vy += GRAVITY * t;
    double nx = x() + _vx * t;
    double ny = y() + _vy * t;
    if (nx < _minX) {
        // Putting the coin back on the wall matters as much as turning it: left beyond the wall,
        // it could be turned again on the next frame and stick there.
        nx = _minX;
        _vx = -_vx;
    } else if (nx > _maxX) {
        nx = _maxX;
        _vx = -_vx;
    }
    if (ny > _maxY) {
        ny = _maxY;
        // The speed is set, not reversed, so every bounce is equally high however fast the coin
        // came down.
        _vy = _rebound;
        if (_sfx)
            if (auto id = _sfx->next()) framework::SndMgr::inst().playSndById(*id, false, 1);
    }
    // Compared before setPosition, while x() is still the old place. The coin turns one radian per
    // second, and backwards when it moves left or not sideways at all.
    const double direction = nx > x() ? 1 : -1;
    setPosition(nx, ny);
    if (_coin) _coin->setRotation(_coin->rotation() + t * direction);
}

void CoinSprite::enableTouch(bool enable) {
    // Removing first keeps a repeated enable from adding a second listener.
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    if (!enable) return;
    setTouchable(true);
    addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void CoinSprite::onTouch(kit::Event& event) {
    auto touch = kit::TouchEvent::touchOf(event, this);
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (touch->id() == _ignoredId) {
        if (phase == kit::TouchPhase::ENDED) {
            // Forgetting the id here lets a later touch with the same id pick the coin up again.
            _ignoredId = -1;
            event.stopPropagation();
        }
        return;
    }
    if (phase == kit::TouchPhase::BEGAN) {
        _dragging = true;
        _touchId = touch->id();
        framework::DisplayUtils::bringToFront(*this);
        // Sent after the hold is recorded, so a listener already sees dragging() as true.
        dispatchEventWith(framework::Events::EVT_PRESS, false);
    } else if (phase == kit::TouchPhase::MOVED) {
        if (!_dragging) return;
        // Measured in the parent's space, because that is where x and y live.
        const kit::Point delta = touch->getMovement(parent());
        setPosition(x() + delta.x, y() + delta.y);
        dispatchEventWith(framework::Events::EVT_MOVE, false);
    } else if (phase == kit::TouchPhase::ENDED) {
        // Cleared before the release event, so a velocity that a listener sets with setVelocity
        // survives; otherwise the coin falls from rest.
        _vx = _vy = 0;
        _dragging = false;
        _touchId = -1;
        event.stopPropagation();
        dispatchEventWith(framework::Events::EVT_RELEASE, false);
    }
}

void CoinSprite::dispose() {
    if (isDisposed()) return;
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    _sfx.reset();
    if (_coin) _coin->dispose();
    kit::Sprite::dispose();
}

}  // namespace story
