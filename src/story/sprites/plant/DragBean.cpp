/*
 * Runs one draggable bean from press to release. build() nests the bean and its two faces in an
 * inner sprite beside the shadow, startPosition() places and measures them, and targetPosition()
 * shows the hollow. Touches move the bean and send press and release events; the listener then
 * tests isHit() and picks snap() or restore(). The clock serves both the flight home, as a tween,
 * and the shake, through advanceTime(). Most methods do nothing once the bean is disposed.
 */
#include "story/sprites/plant/DragBean.h"

#include <algorithm>
#include <cmath>

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "story/PKStatics.h"

namespace story {

namespace {
// Names the touch listener so that enableTouch() can find and remove the one it added before.
const char* const TOUCH_KEY = "DragBean.touch";
constexpr double SHADOW = PKStatics::SHADOW_DISTANCE;
}  // namespace

DragBean::DragBean(std::shared_ptr<kit::DisplayObject> bean, std::shared_ptr<kit::DisplayObject> shadow,
                   std::shared_ptr<kit::DisplayObject> target, std::shared_ptr<kit::DisplayObject> face,
                   std::shared_ptr<kit::DisplayObject> giggle)
    : _bean(std::move(bean)),
      _shadow(std::move(shadow)),
      _target(std::move(target)),
      _face(std::move(face)),
      _giggle(std::move(giggle)),
      _stageW(framework::AppData::inst().stageW()) {}

std::shared_ptr<DragBean> DragBean::create(std::shared_ptr<kit::DisplayObject> bean,
                                           std::shared_ptr<kit::DisplayObject> shadow,
                                           std::shared_ptr<kit::DisplayObject> target,
                                           std::shared_ptr<kit::DisplayObject> face,
                                           std::shared_ptr<kit::DisplayObject> giggle) {
    // The pictures are attached only after the shared_ptr exists, since an object cannot hand out
    // shared pointers to itself from its constructor.
    auto b = std::make_shared<DragBean>(std::move(bean), std::move(shadow), std::move(target), std::move(face),
                                        std::move(giggle));
    b->build();
    return b;
}

void DragBean::build() {
    // A missing picture gets an empty stand-in so the bean still plays (and shows what is there).
    auto ensure = [](std::shared_ptr<kit::DisplayObject>& p, const char* what) {
        if (!p) {
            kit::trace("DragBean > missing picture: ", what);
            p = kit::Sprite::create();
        }
    };
    ensure(_bean, "bean");
    ensure(_shadow, "shadow");
    ensure(_target, "target");
    ensure(_face, "face");
    ensure(_giggle, "giggle");

    // The shadow is added first and so lies beneath. The bean then moves on into the inner sprite,
    // which lets it scale, tilt and shake as one with its faces.
    for (auto* p : {&_shadow, &_bean}) {
        (*p)->setPosition(0, 0);
        (*p)->setPivotX((*p)->width() / 2);
        (*p)->setPivotY((*p)->height() / 2);
        addChild(*p);
    }
    _inner = kit::Sprite::create();
    addChild(_inner);
    _inner->addChild(_bean);
    // The faces are placed from the bean picture's top-left corner; the bean is now centred on (0, 0).
    const double halfW = _bean->width() / 2, halfH = _bean->height() / 2;
    // For a bean of 80 by 60, a face at (30, 20) moves to (-10, -10).
    for (auto* p : {&_face, &_giggle}) {
        (*p)->setX((*p)->x() - halfW);
        (*p)->setY((*p)->y() - halfH);
        _inner->addChild(*p);
    }
    _shadow->setX(_shadow->x() + SHADOW);
    _shadow->setY(_shadow->y() + SHADOW);

    setVisible(false);
    _shadow->setVisible(true);
    _bean->setVisible(true);
    _face->setVisible(true);
    _giggle->setVisible(false);
    _target->setVisible(false);
}

// Call this before any hit test: it saves the home place that restore() and reset() use and works
// out the snap distance.
void DragBean::startPosition(double px, double py, double scale, double tilt) {
    if (isDisposed()) return;
    _startX = px;
    _startY = py;
    setPosition(px, py);
    _target->setPosition(0, 0);
    // Scale and rotation are cleared before the pivot is taken, so values left by an earlier call
    // cannot distort the measured size.
    _target->setScale(1);
    _target->setRotation(0);
    _target->setPivotX(_target->width() / 2);
    _target->setPivotY(_target->height() / 2);
    _target->setScale(scale);
    _inner->setScale(scale);
    _shadow->setScale(scale);
    _inner->setRotation(tilt);
    _shadow->setRotation(tilt);
    _target->setRotation(tilt);
    setVisible(true);
    // Measured after the scale and tilt are set, because the bounds take in the children as they
    // now stand. Bounds of 120 by 90 give a snap distance of 60.
    kit::Rectangle b = getBounds(this);
    _nSnapDist = std::max(b.width, b.height) / 2;
}

// The point must be in the coordinates of the bean's parent, because the hit tests and snap()
// compare and copy it directly with the bean's own x and y.
void DragBean::targetPosition(double px, double py) {
    if (isDisposed()) return;
    _target->setPosition(px, py);
    _target->setVisible(true);
}

void DragBean::enableTouch(bool on) {
    // Removing first keeps a single listener however often touch is switched on.
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    setTouchable(on);
    if (_bean) _bean->setTouchable(on);
    if (_face) _face->setTouchable(on);
    if (on) addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

double DragBean::distanceToTarget(double px, double py) const {
    // With the target released by dispose() the distance is infinite, so both hit tests answer
    // false.
    if (!_target) return INFINITY;
    return std::hypot(px - _target->x(), py - _target->y());
}

// The limit itself is a miss: with a snap distance of 60, an offset of (36, 48) is exactly 60 away
// and does not count.
bool DragBean::isHit() const { return distanceToTarget(x(), y()) < _nSnapDist; }

// Uses this bean's target and snap distance with the other bean's place, so swapping the two beans
// can change the answer.
bool DragBean::checkHit(const DragBean& other) const { return distanceToTarget(other.x(), other.y()) < _nSnapDist; }

// Makes no hit test of its own; the caller decides that the bean belongs here.
void DragBean::snap() {
    if (isDisposed()) return;
    _bPlaced = true;
    _shadow->setVisible(false);
    setScale(PLACED_SCALE);
    setPosition(_target->x(), _target->y());
}

void DragBean::restore() {
    if (isDisposed()) return;
    auto clock = _juggler.lock();
    if (!clock) {
        setPosition(_startX, _startY);
        return;
    }
    const double dist = std::hypot(_startX - x(), _startY - y());
    // The time grows with the distance, for an even average speed: 400 units on a stage 1000 wide
    // take 0.1 s. A width of zero gives no flight time instead of a division by zero.
    const double time = _stageW > 0 ? dist / _stageW * FLIGHT_TIME : 0;
    auto self = std::static_pointer_cast<DragBean>(sharedFromThis());
    clock->tween(self, time)->moveTo(_startX, _startY);
}

void DragBean::jiggle() {
    if (isDisposed()) return;
    // A second call during a shake starts the ten frames again without joining the clock twice.
    _nShake = SHAKE_FRAMES;
    _bShaking = true;
    if (auto clock = _juggler.lock(); clock && !clock->contains(this))
        clock->add(std::static_pointer_cast<DragBean>(sharedFromThis()));
    _giggle->setVisible(true);
    _face->setVisible(false);
}

// Also reached from advanceTime() after dispose(), when the pictures are gone, hence the null
// checks.
void DragBean::stopJiggle() {
    _nShake = 0;
    _bShaking = false;
    if (auto clock = _juggler.lock()) clock->remove(this);
    if (_inner) _inner->setPosition(0, 0);
    if (_giggle) _giggle->setVisible(false);
    if (_face) _face->setVisible(true);
    if (_shadow) _shadow->setY(SHADOW);
}

void DragBean::advanceTime(double) {
    // The count is tested before it is lowered, so ten calls nudge the bean and the eleventh puts
    // everything back and leaves the clock.
    if (_nShake <= 0 || isDisposed()) {
        stopJiggle();
        return;
    }
    --_nShake;
    // A placed bean shakes half as far.
    const double a = _bPlaced ? 0.5 : 1.0;
    // Ten frames of alternate nudges, the first one downwards.
    const double dy = (_nShake % 2 == 1) ? a : -a;
    // Both heights are set from their rest values, not added to, so the nudges cannot drift. Bean
    // and shadow move together.
    _inner->setY(dy);
    _shadow->setY(SHADOW + dy);
}

// Brings the bean back for another try without a flight; the target's place and the snap distance
// are kept.
void DragBean::reset() {
    if (isDisposed()) return;
    _bPlaced = false;
    setScale(1);
    _shadow->setVisible(true);
    setPosition(_startX, _startY);
    enableTouch(true);
}

void DragBean::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te) return;
    auto touch = te->getTouch(this);
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        // A bean caught in its flight home stays where the finger holds it.
        if (auto clock = _juggler.lock()) clock->removeTweens(this);
        // Picking up a placed bean undoes what snap() did, so isComplete() is already false when
        // the press event goes out.
        if (_bPlaced) {
            setScale(1);
            _shadow->setVisible(true);
        }
        _bPlaced = false;
        // Moves the bean in front of its siblings, so it is not dragged behind another one.
        if (parent()) parent()->setChildIndex(sharedFromThis(), parent()->numChildren() - 1);
        jiggle();
        dispatchEventWith(framework::Events::EVT_PRESS);
    } else if (phase == kit::TouchPhase::MOVED) {
        // The movement is taken in the parent's space, where x and y are measured, so the bean's
        // own scale does not alter the drag.
        auto delta = touch->getMovement(parent());
        setPosition(x() + delta.x, y() + delta.y);
    } else if (phase == kit::TouchPhase::ENDED) {
        // The bean stays where it was dropped until a listener calls snap() or restore().
        dispatchEventWith(framework::Events::EVT_RELEASE);
    }
}

void DragBean::dispose() {
    if (isDisposed()) return;
    // The clock must be left while it can still be reached, before the weak pointer is cleared.
    if (auto clock = _juggler.lock()) {
        clock->remove(this);
        clock->removeTweens(this);
    }
    _juggler.reset();
    // Comes before the pictures are released, so that touch is switched off on them too.
    enableTouch(false);
    _bean.reset();
    _shadow.reset();
    _target.reset();
    _face.reset();
    _giggle.reset();
    _startX = _startY = 0;
    kit::Sprite::dispose();
}

}  // namespace story
