#pragma once
// A swipe detector on one axis: reports "onGestureAchieved" (with its GestureInfo) when a finger has
// travelled the distance in one direction inside the gesture rectangle within the time window.
#include <memory>

#include "framework/gestures/Gesture.h"

namespace framework {

class SwipeGesture : public Gesture {
protected:
    // Made only through create(), which wires it up; the token keeps the constructor to it and subclasses.
    struct Token {
        explicit Token() = default;
    };

public:
    static std::shared_ptr<SwipeGesture> create(std::int32_t axis, double distToTravel, double timeToTravel,
                                                const std::shared_ptr<kit::DisplayObject>& detectionObj,
                                                const std::shared_ptr<kit::DisplayObject>& gestureObj = nullptr,
                                                const std::shared_ptr<kit::Juggler>& juggler = nullptr);
    SwipeGesture(Token, std::int32_t axis, double distToTravel, double timeToTravel,
                 const std::shared_ptr<kit::DisplayObject>& detectionObj,
                 const std::shared_ptr<kit::DisplayObject>& gestureObj, const std::shared_ptr<kit::Juggler>& juggler);

    void advanceTime(double time) override;
    void dispose() override;
    bool enabled = true;

protected:
    void onTouch(kit::Event& event) override;
    void handleMovement(const kit::Point& location, const kit::Point& movement);
    void resetTracking();

    bool _swipeAchieved = false;
    std::int32_t _touchDir = DIR_NONE;
    double _distToTravel;
    double _dist = 0;
    double _timeToTravel;
    double _time = 0;
    kit::Point _location;
    kit::Point _movement;
    double _startTime = 0;
};

}  // namespace framework
