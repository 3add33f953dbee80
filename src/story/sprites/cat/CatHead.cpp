/*
 * Builds the face from its pictures and drives it with two frame counters, one for blinks and one
 * for a meal, plus tweens for slower changes. Rest, stretched and eating positions are measured
 * once in the constructor, and the later moves go between those stored values. The neck's stretch
 * is remembered apart from y so that the cat can shift its body and mouth by the same amount. A
 * finished meal only announces itself: the lids stay shut until stopEating or reset opens them.
 */
#include "story/sprites/cat/CatHead.h"

#include <cmath>

#include "framework/evt/Events.h"
#include "framework/utils/Randomise.h"
#include "kit/core/Tween.h"
#include "kit/runtime/Log.h"

namespace story {

namespace {
std::shared_ptr<kit::DisplayObject> part(const DisplayTable& images, const char* id) {
    auto p = findItem(images, id);
    if (!p) {
        kit::trace("CatHead > missing picture: ", id);
        p = kit::Sprite::create();
    }
    return p;
}
}  // namespace

std::shared_ptr<CatHead> CatHead::create(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock,
                                         double h0, int fps) {
    auto head = std::make_shared<CatHead>(images, clock, h0, fps);
    if (clock) clock->add(head);
    return head;
}

CatHead::CatHead(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock, double h0, int fps)
    : _juggler(clock), _nEatDuration(fps * 2), _nFPS(fps) {
    _eyeL = CatEye::create(part(images, "iris_l"), part(images, "pupil_l"), part(images, "lid_l"), clock);
    addChild(_eyeL);
    _eyeR = CatEye::create(part(images, "iris_r"), part(images, "pupil_r"), part(images, "lid_r"), clock);
    addChild(_eyeR);
    auto headPic = part(images, "head");
    _tongue = part(images, "tongue");
    _fangL = part(images, "fang_l");
    _fangR = part(images, "fang_r");
    for (const auto& p : {headPic, _tongue, _fangL, _fangR, part(images, "nose")}) addChild(p);
    // The description places the parts as if the head picture stood at the origin; the head's own origin is
    // the picture's horizontal centre, 0.9 of its height down.
    const double dx = -0.5 * headPic->width(), dy = -0.9 * headPic->height();
    for (const auto& child : children()) child->setPosition(child->x() + dx, child->y() + dy);
    // Measured after the shift above, so these positions are in the head's own coordinates. The
    // lids join later for the same reason: they take the eyes' shifted places and must not be
    // shifted twice.
    _nTongueInY = _tongue->y();
    _nTongueOutY = _nTongueInY + TONGUE_EXTENT;
    _nTongueEatY = _nTongueInY + TONGUE_EXTENT * 0.5;
    _nFangsIn = _fangL->y();
    _nFangsOut = _nFangsIn + FANG_EXTENT;
    _eyeL->initLid();
    _eyeR->initLid();
    addChild(_eyeL->lid());
    addChild(_eyeR->lid());
    _nHeight = height();
    // Smaller y is higher. With h0 = 230 and a height of 120, the head rests at -170 and can rise
    // to -200.
    _nBaseY = -h0 + 0.5 * _nHeight;
    _nMaxY = _nBaseY - 0.25 * _nHeight;
    setY(_nBaseY);
    _nStretchY = _nBaseY;
    setBlinkTimeout();
}

void CatHead::setBlinkTimeout() { _nBlinkTimeout = _nFPS * (3 + framework::Randomise::fRandomInt(7)); }

void CatHead::look(double stageX, double stageY) {
    _eyeL->look(stageX, stageY);
    _eyeR->look(stageX, stageY);
}

// Covers 30% of the remaining way per call: from -170 toward -200 it goes to -179, then -185.3,
// slowing as it nears the limit.
void CatHead::stretch() {
    if (y() > _nMaxY) setY(y() - (y() - _nMaxY) * STRETCH_SPEED);
    _nStretchY = y();
}

void CatHead::unstretch() {
    if (y() < _nBaseY) setY(y() + (_nBaseY - y()) * STRETCH_SPEED);
    _nStretchY = y();
}

void CatHead::evilCat(bool on) {
    _eyeL->evilEye(on);
    _eyeR->evilEye(on);
    if (auto clock = _juggler.lock()) {
        const double to = on ? _nFangsOut : _nFangsIn;
        clock->tween(_fangL, CatEye::MOOD_TIME)->animate("y", to);
        clock->tween(_fangR, CatEye::MOOD_TIME)->animate("y", to);
    }
    tongueIn();
}

void CatHead::setEvil() {
    _fangL->setY(_nFangsOut);
    _fangR->setY(_nFangsOut);
    _eyeL->setEvil();
    _eyeR->setEvil();
}

// Raises the head to its full stretch, not to its resting height. The update callback copies y
// into _nStretchY so that the body and mouth keep up during the tween, and its weak reference does
// not keep the head alive.
void CatHead::restore() {
    restoreEyes();
    tongueIn();
    auto clock = _juggler.lock();
    if (!clock) return;
    auto self = std::static_pointer_cast<CatHead>(sharedFromThis());
    auto tween = clock->tween(self, RESTORE_TIME);
    tween->animate("y", _nMaxY);
    std::weak_ptr<CatHead> weak = self;
    tween->setOnUpdate([weak] {
        if (auto h = weak.lock()) h->_nStretchY = h->y();
    });
}

void CatHead::blink() {
    _eyeL->blink();
    _eyeR->blink();
}

void CatHead::restoreEyes() {
    _eyeL->restore();
    _eyeR->restore();
}

void CatHead::openMouth() { _tongue->setY(_nTongueEatY); }

void CatHead::closeMouth() { _tongue->setY(_nTongueInY); }

// The early return spares a new tween when follow is called again and the tongue is already out.
void CatHead::tongueTo(double y) {
    if (_tongue->y() == y) return;
    if (auto clock = _juggler.lock()) clock->tween(_tongue, TONGUE_TIME)->animate("y", y);
}

void CatHead::tongueIn() { tongueTo(_nTongueInY); }

void CatHead::tongueOut() { tongueTo(_nTongueOutY); }

void CatHead::startEating() {
    _eyeL->shut();
    _eyeR->shut();
    // Zero switches blinking off, because a blink would open the lids again when it ends.
    _nBlinkTimeout = 0;
    _tongue->setY(_nTongueEatY);
    _nEatCounter = _nEatDuration;
    _nEatY = y();
}

void CatHead::stopEating() {
    _eyeL->open();
    _eyeR->open();
    setBlinkTimeout();
    _nEatCounter = 0;
    _tongue->setY(_nTongueInY);
}

void CatHead::goToSleep() {
    _eyeL->shut();
    _eyeR->shut();
    _nBlinkTimeout = 0;
    _nEatCounter = 0;
    _tongue->setY(_nTongueInY);
}

void CatHead::reset() {
    setY(_nBaseY);
    closeMouth();
    restoreEyes();
    _eyeL->open();
    _eyeR->open();
    setBlinkTimeout();
}

void CatHead::removeTweens() {
    auto clock = _juggler.lock();
    if (!clock) return;
    clock->removeTweens(this);
    for (const auto* p : {_fangL.get(), _fangR.get(), _tongue.get(), _eyeL->pupil().get(), _eyeR->pupil().get()})
        clock->removeTweens(p);
}

void CatHead::advanceTime(double) {
    if (_nBlinkTimeout > 0 && --_nBlinkTimeout == 0) {
        blink();
        setBlinkTimeout();
    }
    if (_nEatCounter > 0) {
        // At 30 frames a second k runs from 59 to 0, the tongue flips on each multiple of 3, and
        // the head stays within BOB of the height it had when the meal began.
        const int k = --_nEatCounter;
        if (k % 3 == 0) _tongue->setY(_tongue->y() == _nTongueInY ? _nTongueEatY : _nTongueInY);
        setY(_nEatY + std::sin(static_cast<double>(k - _nEatDuration)) * BOB);
        if (k == 0) {
            restoreEyes();
            // Sent last, since a listener may stop the meal or dispose of the head, and nothing
            // after it uses the members.
            dispatchEventWith(framework::Events::EVT_COMPLETE);
        }
    }
}

void CatHead::dispose() {
    if (isDisposed()) return;
    if (auto clock = _juggler.lock()) clock->remove(this);
    // Must come before the clock and the eyes are dropped, as it needs both to find the pupils'
    // tweens.
    removeTweens();
    _juggler.reset();
    kit::Sprite::dispose();
    _eyeL.reset();
    _eyeR.reset();
}

}  // namespace story
