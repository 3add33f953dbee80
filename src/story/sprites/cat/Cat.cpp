/*
 * Eases one leaning figure toward a target on each clock tick. Callers set a mode, a target lean
 * and a gaze point; advanceTime then turns the body, and the legs, head, neck and mouth follow.
 * The mode decides whether the neck stretches, whether the eyes track the gaze and whether idle
 * frames are counted. Moves into and out of the seat are clock tweens whose callbacks start the
 * idling or announce the end. setOffScreenY has to come before reset or the last treatEaten, which
 * send the cat to that height.
 */
#include "story/sprites/cat/Cat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/utils/RandomSource.h"
#include "kit/core/Transitions.h"
#include "kit/core/Tween.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/sprites/cat/CatModes.h"

namespace story {

namespace {
constexpr double PI = std::numbers::pi;
const std::vector<std::string> EATING_SFX = {"eat_1", "eat_2", "eat_3", "eat_4"};

std::shared_ptr<kit::DisplayObject> picture(const DisplayTable& images, const char* id) {
    auto p = findItem(images, id);
    if (!p) {
        kit::trace("Cat > missing picture: ", id);
        p = kit::Sprite::create();
    }
    return p;
}
}  // namespace

// Shifts the atan2 angle so that straight up is zero: (0, -1) gives -0.5 pi, adding 1.5 pi makes
// pi, and taking pi off leaves 0. A point directly to the right gives 0.5 pi and is cut to 0.2 pi.
double Cat::leanToward(double lx, double ly) {
    const double a = std::atan2(ly, lx);
    const double r = std::fmod(a + 1.5 * PI, 2 * PI) - PI;
    return std::clamp(r, -0.2 * PI, 0.2 * PI);
}

Cat::Cat(const DisplayTable& images, std::shared_ptr<kit::DisplayObject> tail, const std::shared_ptr<kit::Juggler>& clock,
         int fps)
    : _tail(std::move(tail)), _juggler(clock), _nIdleTime(fps), _eatingSfx(EATING_SFX) {
    _body = picture(images, "body");
    const double bw = _body->width(), bh = _body->height();
    setX(_body->x() + bw * 0.5);
    // The origin lies 5% of the body's height below the picture, so leans swing about a low point.
    // A picture at y 100 and 200 high gives a seat at 310 and a body offset of -210, which keeps
    // the picture in place.
    _nCatY = _body->y() + 1.05 * bh;
    setY(_nCatY);
    _nBodyBaseY = -1.05 * bh;

    _catBody = kit::Sprite::create();
    addChild(_catBody);
    _body->setPivotX(bw * 0.5 / _body->scaleX());
    _body->setPosition(0, _nBodyBaseY);
    _catBody->addChild(_body);
    if (_tail) {
        _tail->setPivotX(std::trunc(_tail->width()));
        _tail->setPivotY(std::trunc(_tail->height() * 0.5));
        _tail->setRotation(0.785);
        _catBody->addChild(_tail);
    }
    addHindLeg(images, "h_leg_l", _legL);
    addHindLeg(images, "h_leg_r", _legR);
    _catHead = CatHead::create(images, clock, 1.15 * bh, fps);
    _catBody->addChild(_catHead);
    _ptLocalMouth = {0, -bh + 0.35 * _catHead->headHeight()};
    _mouthMarker = kit::Sprite::create();
    _mouthMarker->setName(MOUTH_NAME);
    _mouthMarker->setTouchable(false);
    _catBody->addChild(_mouthMarker);
    placeMouthMarker();
    defaultGaze();
}

// Hangs the leg on the cat itself, not on _catBody, so that rotateCat can turn it by its own
// share. The picture's x only picks the side: a leg 40 wide ends up at -60 or 60. The seat must
// already be set, as both coordinates are compared with it.
void Cat::addHindLeg(const DisplayTable& images, const char* id, std::shared_ptr<kit::Sprite>& holder) {
    auto pic = picture(images, id);
    double w = pic->width();
    if (auto* img = dynamic_cast<kit::Image*>(pic.get()); img && img->texture()) w = img->texture()->width();
    pic->setPivotX(w * 0.5);
    pic->setY(pic->y() - _nCatY);
    if (pic->scaleX() < 0) pic->setX(pic->x() + w);
    holder = kit::Sprite::create();
    holder->setX(pic->x() < x() ? -1.5 * w : 1.5 * w);
    pic->setX(0);
    holder->addChild(pic);
    addChild(holder);
}

void Cat::defaultGaze() { _ptGlobal = {x(), _nCatY - 1.05 * _body->height()}; }

void Cat::placeMouthMarker() { _mouthMarker->setPosition(_ptLocalMouth.x, _ptLocalMouth.y - _catHead->stretchAmount()); }

void Cat::setOffScreenY(double y) {
    _nOffScreenY = y;
    setY(y);
}

void Cat::pounce() {
    _nMode = CatModes::POUNCE;
    auto clock = _juggler.lock();
    if (!clock) return;
    auto self = std::static_pointer_cast<Cat>(sharedFromThis());
    auto tween = clock->tween(self, POUNCE_TIME, kit::Transitions::EASE_OUT_BACK);
    tween->animate("y", _nCatY);
    std::weak_ptr<Cat> weak = self;
    tween->setOnComplete([weak] {
        if (auto c = weak.lock(); c && !c->isDisposed()) c->startIdle();
    });
}

void Cat::startIdle() {
    _nMode = CatModes::IDLE;
    _nIdleCounter = _nIdleTime;
    randomRotation();
}

// A draw of 0.5 gives a lean of 0.075 pi before the sign is drawn. A treat point whose x is not -1
// also switches to GLANCE, which lets advanceTime aim the eyes at it; plain idling leaves them
// alone.
void Cat::randomRotation() {
    _nTargetR = 0.05 * PI + framework::RandomSource::draw() * 0.05 * PI;
    if (framework::RandomSource::draw() > 0.5) _nTargetR = -_nTargetR;
    if (_treatPt.x != -1) {
        _nMode = CatModes::GLANCE;
        _ptGlobal = _treatPt;
    }
}

// The stage point is kept for re-aiming the eyes as the head turns, the local one for the neck's
// reach test in advanceTime.
void Cat::look(double x, double y) {
    _ptGlobal = {x, y};
    _ptLocal = globalToLocal(_ptGlobal);
    _nTargetR = leanToward(_ptLocal.x, _ptLocal.y);
    _catHead->look(x, y);
}

void Cat::follow(double x, double y) {
    _nMode = CatModes::FOLLOW;
    look(x, y);
    if (!isEvil) _catHead->tongueOut();
}

// advanceTime goes back to IDLE once the lean has settled. Until then RESTORE keeps the per-frame
// neck stretching from fighting the head's own tween.
void Cat::restore() {
    _nTargetR = 0;
    _nMode = CatModes::RESTORE;
    _catHead->restore();
}

void Cat::evilCat(bool on) {
    isEvil = on;
    _catHead->evilCat(on);
}

void Cat::setEvil() {
    isEvil = true;
    _catHead->setEvil();
}

kit::Point Cat::ptMouth() const {
    return _catBody->localToGlobal({_ptLocalMouth.x, _ptLocalMouth.y - _catHead->stretchAmount()});
}

bool Cat::hitTestMouth(double x, double y) const {
    const kit::Point m = ptMouth();
    return std::hypot(x - m.x, y - m.y) < EAT_THRESHOLD;
}

void Cat::openMouth() { _catHead->openMouth(); }
void Cat::closeMouth() { _catHead->closeMouth(); }
void Cat::restoreEyes() { _catHead->restoreEyes(); }

void Cat::startEating() {
    _treatPt = {-1, -1};
    _nMode = CatModes::EAT;
    _catHead->startEating();
    dispatchEventWith(framework::Events::EVT_START);
    if (isDisposed()) return;
    if (auto id = _eatingSfx.fNextItem()) framework::SndMgr::inst().playSndById(*id, false, 1);
}

void Cat::stopEatingSfx() {
    for (const auto& id : EATING_SFX) framework::SndMgr::inst().stopSndById(id);
}

void Cat::stopEating() {
    _nMode = CatModes::IDLE;
    _catHead->stopEating();
    stopEatingSfx();
}

void Cat::treatEaten(bool last) {
    isDraggingTreat = false;
    stopEatingSfx();
    if (!last) {
        stopEating();
        evilCat(true);
        _nMode = CatModes::IDLE;
        _nIdleCounter = _nIdleTime;
        return;
    }
    _nMode = CatModes::SLEEP;
    _catHead->goToSleep();
    _nTargetR = 0;
    auto clock = _juggler.lock();
    if (!clock) return;
    auto self = std::static_pointer_cast<Cat>(sharedFromThis());
    auto tween = clock->tween(self, SLIDE_TIME);
    tween->animate("y", _nOffScreenY);
    std::weak_ptr<Cat> weak = self;
    tween->setOnComplete([weak] {
        if (auto c = weak.lock(); c && !c->isDisposed()) c->dispatchEventWith(framework::Events::EVT_COMPLETE);
    });
}

void Cat::setTreatPt(double x, double y) { _treatPt = {x, y}; }

void Cat::reset() {
    _nMode = CatModes::HIDDEN;
    _treatPt = {-1, -1};
    isDraggingTreat = false;
    setY(_nOffScreenY);
    _catHead->reset();
    setEvil();
    defaultGaze();
}

// The tweens go first: stopEating puts the tongue in, and a live tween would pull it away again. A
// meal cut short here sends no completion event.
void Cat::dropMotions() {
    if (auto clock = _juggler.lock()) clock->removeTweens(this);
    _catHead->removeTweens();
    _catHead->stopEating();
}

// For r = 0.1 the left leg turns 0.05, the right 0.135 and the head -0.12. Being a child of the
// turned body, the head ends at -0.02, nearly upright.
void Cat::rotateCat(double r) {
    _catBody->setRotation(r);
    if (r > 0) {
        _legL->setRotation(0.5 * r);
        _legR->setRotation(1.35 * r);
    } else {
        _legL->setRotation(1.35 * r);
        _legR->setRotation(0.5 * r);
    }
    _catHead->setRotation(-1.2 * r);
}

// Works in frames and ignores the seconds. Each frame closes a fifth of the gap, so 0.5 shrinks to
// 0.4, then 0.32, until it is within SETTLED.
void Cat::advanceTime(double) {
    // The test uses the gaze point, so whoever drags a treat must keep passing its place to look
    // or follow. Entering EAT stops the meal from starting again on the next frame.
    if (isDraggingTreat && hitTestMouth(_ptGlobal.x, _ptGlobal.y) && !isEating()) {
        startEating();
        // A listener may have disposed of the cat, and the lines below need its head.
        if (isDisposed()) return;
    }
    const double d = _nTargetR - _catBody->rotation();
    if (std::abs(d) > SETTLED) {
        rotateCat(_catBody->rotation() + EASE * d);
        if (_nMode != CatModes::RESTORE && _nMode != CatModes::SLEEP) {
            // With a head base of -170, a point 250 from the origin stretches the neck and one 150
            // away lets it shrink. _ptLocal dates from the last look, so idle leans reuse it.
            if (std::hypot(_ptLocal.x, _ptLocal.y) > -_catHead->baseY())
                _catHead->stretch();
            else
                _catHead->unstretch();
        }
        if (_nMode != CatModes::IDLE) _catHead->look(_ptGlobal.x, _ptGlobal.y);
        _body->setY(_nBodyBaseY - _catHead->stretchAmount());
    } else if (_nMode == CatModes::RESTORE) {
        _nMode = CatModes::IDLE;
        _catHead->restoreEyes();
    } else if (_nMode == CatModes::IDLE || _nMode == CatModes::GLANCE) {
        // Only settled frames count, so the pause begins when a lean has ended.
        if (--_nIdleCounter == 0) {
            _nIdleCounter = _nIdleTime;
            randomRotation();
        }
    }
    // Needed even after the lean has settled, because the head's restore tween can still be
    // changing the stretch.
    placeMouthMarker();
}

void Cat::dispose() {
    if (isDisposed()) return;
    if (auto clock = _juggler.lock()) {
        clock->remove(this);
        clock->removeTweens(this);
    }
    _juggler.reset();
    kit::Sprite::dispose();
    _catHead.reset();
    _tail.reset();
    _body.reset();
}

}  // namespace story
