/*
 * Lets a picture with a shadow be dragged by touch towards a target, then either snapped onto it
 * or slid back to its start. onTouch() moves the part and reports press and release, but does not
 * judge the drop: the listener has to ask isHit() and call snap() or restore(). Slides run as
 * tweens on the shared juggler, so methods that place the part remove its tweens first. init()
 * records the start point, while reset() puts the part there and turns touch on.
 */
#include "story/sprites/fix_key/DragPart.h"

#include <cmath>

#include "framework/app/AppData.h"
#include "framework/evt/Events.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"
#include "story/PKStatics.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "DragPart.touch";
}  // namespace

DragPart::DragPart(int index, const std::shared_ptr<kit::Juggler>& clock) : _index(index), _juggler(clock) {}

std::shared_ptr<DragPart> DragPart::create(int index, const DisplayTable& images,
                                           const std::shared_ptr<kit::Juggler>& clock) {
    auto p = std::make_shared<DragPart>(index, clock);
    p->init(images);
    return p;
}

void DragPart::init(const DisplayTable& images) {
    _shadowDistance = PKStatics::SHADOW_DISTANCE;
    _complete = false;
    _screenW = framework::AppData::inst().stageW();
    // A missing picture is logged and replaced by an empty sprite, so the code below can use all
    // three pictures without null checks.
    auto take = [&](const std::string& id) -> std::shared_ptr<kit::DisplayObject> {
        if (auto p = findItem(images, id)) return p;
        kit::trace("DragPart > missing picture: ", id);
        return kit::Sprite::create();
    };
    _part = take(partId(_index));
    _shadow = take(shadowId(_index));
    _target = take(targetId(_index));
    // The target is made invisible but not adopted as a child, so its x and y stay comparable with
    // the part's own position.
    _target->setAlpha(0);
    // Must be read before addImg(), which moves the picture to (0, 0).
    _startPoint = {_part->x(), _part->y()};
    // The shadow goes in first so that it is drawn beneath the part, and its offset is set
    // afterwards because addImg() would zero it.
    addImg(_shadow);
    addImg(_part);
    _shadow->setPosition(_shadowDistance, _shadowDistance);
    _shadow->setTouchable(false);
}

void DragPart::addImg(const std::shared_ptr<kit::DisplayObject>& picture) {
    picture->setPosition(0, 0);
    addChild(picture);
}

void DragPart::enableTouch(bool on) {
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    setTouchable(on);
    if (_part) _part->setTouchable(on);
    if (on) addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

// The tolerance is a full width and height to either side, limits included. A part 80 wide with
// its target at x 300 hits horizontally from 220 to 380.
bool DragPart::isHit() const {
    if (!_target) return false;
    return std::abs(x() - _target->x()) <= width() && std::abs(y() - _target->y()) <= height();
}

void DragPart::snap() {
    if (isDisposed()) return;
    // A part caught on its way back must stay where it snapped.
    if (auto clock = _juggler.lock()) clock->removeTweens(this);
    _complete = true;
    if (_shadow) _shadow->setVisible(false);
    if (_target) setPosition(_target->x(), _target->y());
}

// Keeps the return speed constant: crossing a full stage width takes RETURN_TIME. On a stage 1000
// wide, a part 300 across and 400 down from its start is 500 away and takes half of it. An unknown
// width gives 0.
double DragPart::restoreTime() const {
    const double dist = std::hypot(_startPoint.x - x(), _startPoint.y - y());
    return _screenW > 0 ? dist / _screenW * RETURN_TIME : 0;
}

void DragPart::restore() {
    if (isDisposed()) return;
    auto clock = _juggler.lock();
    // Without a juggler nothing could drive the slide, so the part jumps straight to its start.
    if (!clock) {
        setPosition(_startPoint.x, _startPoint.y);
        return;
    }
    // One slide at a time: a part let go again on its way home slides on from where it is.
    clock->removeTweens(this);
    auto self = std::static_pointer_cast<DragPart>(sharedFromThis());
    clock->tween(self, restoreTime())->moveTo(_startPoint.x, _startPoint.y);
}

void DragPart::hide() {
    if (_part) _part->setVisible(false);
    if (_shadow) _shadow->setVisible(false);
}

void DragPart::reset() {
    if (isDisposed()) return;
    // A slide still running would go on moving the part after it has been put back.
    if (auto clock = _juggler.lock()) clock->removeTweens(this);
    setPosition(_startPoint.x, _startPoint.y);
    if (_target) _target->setAlpha(0);
    _complete = false;
    if (_part) _part->setVisible(true);
    if (_shadow) _shadow->setVisible(true);
    enableTouch(true);
}

void DragPart::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te) return;
    // Only the first finger on the part counts.
    auto touch = te->getTouch(this);
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        // Brings the pressed part in front of its siblings, so it is not dragged underneath them.
        if (auto* holder = parent()) holder->setChildIndex(sharedFromThis(), holder->numChildren() - 1);
        dispatchEventWith(framework::Events::EVT_PRESS, true);
    } else if (phase == kit::TouchPhase::MOVED) {
        // Measured in the parent's space, the one x() and y() are in, so the part keeps up with
        // the finger even if the parent is scaled.
        const kit::Point delta = touch->getMovement(parent());
        setPosition(x() + delta.x, y() + delta.y);
    } else if (phase == kit::TouchPhase::ENDED) {
        dispatchEventWith(framework::Events::EVT_RELEASE, true);
    }
}

void DragPart::dispose() {
    if (isDisposed()) return;
    // Needs the juggler, so it runs before _juggler is released below.
    if (auto clock = _juggler.lock()) clock->removeTweens(this);
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    _part.reset();
    _shadow.reset();
    _target.reset();
    _startPoint = {};
    _juggler.reset();
    kit::Sprite::dispose();
}

}  // namespace story
