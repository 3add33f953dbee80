/*
 * Turns touch events into swipe reports. onTouch() notes the start time and passes moves to
 * handleMovement(), which picks a direction, sums the travel along the axis and dispatches once
 * the sum is large enough. Leaving the rectangle, turning back or running out of time goes through
 * resetTracking(), after which the same touch may try again. Once a swipe has counted, moves are
 * ignored until a touch begins or ends. The gesture sits on the juggler only while an attempt is
 * under way.
 */
#include "framework/gestures/SwipeGesture.h"

#include <cmath>

#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"

namespace framework {

std::shared_ptr<SwipeGesture> SwipeGesture::create(std::int32_t axis, double distToTravel, double timeToTravel,
                                                   const std::shared_ptr<kit::DisplayObject>& detectionObj,
                                                   const std::shared_ptr<kit::DisplayObject>& gestureObj,
                                                   const std::shared_ptr<kit::Juggler>& juggler) {
    auto g = std::make_shared<SwipeGesture>(Token{}, axis, distToTravel, timeToTravel, detectionObj, gestureObj, juggler);
    g->init(gestureObj);
    return g;
}

SwipeGesture::SwipeGesture(Token, std::int32_t axis, double distToTravel, double timeToTravel,
                           const std::shared_ptr<kit::DisplayObject>& detectionObj,
                           const std::shared_ptr<kit::DisplayObject>& gestureObj,
                           const std::shared_ptr<kit::Juggler>& juggler)
    : Gesture(axis, detectionObj, gestureObj, juggler), _distToTravel(distToTravel), _timeToTravel(timeToTravel) {}

void SwipeGesture::onTouch(kit::Event& event) {
    // _onStage is false after dispose(), which keeps later touches away from the released _info.
    if (!enabled || !_onStage) return;
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te || te->touches().empty()) return;
    const auto& touch = te->touches().front();
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        // A new touch may count, also when the detector was off while the counted one was lifted.
        _swipeAchieved = false;
        _startTime = nowMs();
    } else if (phase == kit::TouchPhase::MOVED) {
        handleMovement(touch->getLocation(nullptr), touch->getMovement(nullptr));
    } else if (phase == kit::TouchPhase::ENDED) {
        resetTracking();
        _swipeAchieved = false;
    }
}

void SwipeGesture::handleMovement(const kit::Point& location, const kit::Point& movement) {
    if (_swipeAchieved) return;
    _location = location;
    _movement = movement;
    const double axisMove = _swipeDir == HORIZONTAL ? movement.x : movement.y;
    const auto& r = _gestureRect;
    // The left and top edges count as inside, the right and bottom edges do not.
    bool inside = location.x >= r.x && location.x < r.x + r.width && location.y >= r.y && location.y < r.y + r.height;
    if (!inside) {
        resetTracking();
        return;
    }
    // The first move inside only fixes the direction; its length is not counted. With 50 to
    // travel, four moves of +20 bring the sum to 0, 20, 40 and 60, so the fourth completes the
    // swipe.
    if (_touchDir == DIR_NONE) {
        setAnimatable(true);
        _touchDir = axisMove > 0 ? DIR_POSITIVE : DIR_NEGATIVE;
        return;
    }
    if ((_touchDir == DIR_POSITIVE && axisMove < 0) || (_touchDir == DIR_NEGATIVE && axisMove > 0)) {
        resetTracking();
        return;
    }
    _dist += std::fabs(axisMove);
    if (_dist >= _distToTravel) {
        _swipeAchieved = true;
        // _info must be filled before resetTracking() zeroes _dist. The same object serves every
        // swipe of this detector, so a listener that needs the values later must copy them.
        _info->endPoint = _location;
        _info->distance = axisMove < 0 ? -_dist : _dist;
        _info->duration = static_cast<std::int32_t>(nowMs() - _startTime);
        resetTracking();
        auto keep = shared_from_this();  // a listener may dispose the detector
        dispatchEventWith(GESTURE_ACHIEVED, true, _info);
    }
}

void SwipeGesture::advanceTime(double time) {
    _time += time;
    // An attempt that has taken exactly _timeToTravel is still in time.
    if (_time > _timeToTravel) resetTracking();
}

void SwipeGesture::resetTracking() {
    _time = 0;
    _dist = 0;
    _touchDir = DIR_NONE;
    setAnimatable(false);
}

void SwipeGesture::dispose() {
    _location = {};
    _movement = {};
    Gesture::dispose();
}

}  // namespace framework
