#pragma once
// The "touch" event: sent to the target of a touch that changed and bubbling up from it; carries every
// current touch (those that did not change are "stationary").
#include <memory>
#include <string>
#include <vector>

#include "kit/core/Event.h"
#include "kit/input/Touch.h"

namespace kit {

class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<std::shared_ptr<Touch>> touches, bool shiftKey = false, bool ctrlKey = false);

    const std::vector<std::shared_ptr<Touch>>& touches() const { return _touches; }
    // The touches whose target is target or below it, in phase (empty: any phase).
    std::vector<std::shared_ptr<Touch>> getTouches(const DisplayObject* target, const std::string& phase = "") const;
    // The first such touch, or nullptr.
    std::shared_ptr<Touch> getTouch(const DisplayObject* target, const std::string& phase = "") const;
    // The first touch of target carried by event, when event is a touch event; else nullptr.
    static std::shared_ptr<Touch> touchOf(Event& event, const DisplayObject* target, const std::string& phase = "") {
        auto* te = dynamic_cast<TouchEvent*>(&event);
        return te ? te->getTouch(target, phase) : nullptr;
    }
    // Whether a touch of target is on it now (began, moved or stationary).
    bool interactsWith(const DisplayObject* target) const;
    bool shiftKey() const { return _shiftKey; }
    bool ctrlKey() const { return _ctrlKey; }
    double timestamp() const { return _timestamp; }

private:
    std::vector<std::shared_ptr<Touch>> _touches;
    bool _shiftKey;
    bool _ctrlKey;
    double _timestamp = 0;
};

}  // namespace kit
