/*
 * Bundles the current touches into one event and filters them by phase and by target, where a
 * touch on a descendant also counts for its ancestors.
 */
#include "kit/input/TouchEvent.h"

#include <algorithm>

namespace kit {

// The event's time is the latest among its touches, or 0 without touches. The loop reads the
// member because the parameter has been moved from.
TouchEvent::TouchEvent(std::vector<std::shared_ptr<Touch>> touches, bool shiftKey, bool ctrlKey)
    : Event(Event::TOUCH, true), _touches(std::move(touches)), _shiftKey(shiftKey), _ctrlKey(ctrlKey) {
    for (const auto& t : _touches) _timestamp = std::max(_timestamp, t->timestamp());
}

std::vector<std::shared_ptr<Touch>> TouchEvent::getTouches(const DisplayObject* target,
                                                           const std::string& phase) const {
    std::vector<std::shared_ptr<Touch>> out;
    for (const auto& t : _touches)
        if ((phase.empty() || t->phase() == phase) && (!target || t->isTouching(target))) out.push_back(t);
    return out;
}

// Filters as getTouches does, with an empty phase or a null target matching everything, but stops
// at the first hit.
std::shared_ptr<Touch> TouchEvent::getTouch(const DisplayObject* target, const std::string& phase) const {
    for (const auto& t : _touches)
        if ((phase.empty() || t->phase() == phase) && (!target || t->isTouching(target))) return t;
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    for (const auto& t : _touches)
        if (t->phase() != TouchPhase::ENDED && t->phase() != TouchPhase::HOVER && t->isTouching(target)) return true;
    return false;
}

}  // namespace kit
