#pragma once
// The base of touch gestures: the axis constants, the touch hook-up on a detection object, the gesture
// rectangle (taken once, in stage coordinates) and the clock that times an attempt.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/gestures/GestureInfo.h"
#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"
#include "kit/geom/Rectangle.h"

namespace framework {

class Gesture : public kit::EventDispatcher, public kit::IAnimatable {
public:
    static constexpr std::int32_t HORIZONTAL = 1;
    static constexpr std::int32_t VERTICAL = 2;
    static inline const std::string GESTURE_ACHIEVED = "onGestureAchieved";

    void setAnimatable(bool on);
    void advanceTime(double) override {}
    virtual void dispose();
    const kit::Rectangle& gestureRect() const { return _gestureRect; }

    // The millisecond clock of the run (only differences matter); tests replace it.
    static double nowMs();
    static void setClock(std::function<double()> clock);

protected:
    static constexpr std::int32_t DIR_NONE = 0;
    static constexpr std::int32_t DIR_POSITIVE = 1;
    static constexpr std::int32_t DIR_NEGATIVE = 2;

    Gesture(std::int32_t axis, const std::shared_ptr<kit::DisplayObject>& detectionObj,
            const std::shared_ptr<kit::DisplayObject>& gestureObj, const std::shared_ptr<kit::Juggler>& juggler);
    // The making step; call from the subclass's create() once the object is owned by a shared_ptr.
    virtual void init(const std::shared_ptr<kit::DisplayObject>& gestureObj);
    virtual void onTouch(kit::Event&) {}

    std::weak_ptr<kit::DisplayObject> _detectionObj;
    bool _onStage = false;
    std::shared_ptr<GestureInfo> _info;
    std::int32_t _swipeDir;
    std::weak_ptr<kit::Juggler> _juggler;
    kit::Rectangle _gestureRect;
};

}  // namespace framework
