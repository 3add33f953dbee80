#pragma once
// A framework test screen (registered under ScreenFactory::TEST_PACKAGE): a horizontal swipe detector over
// each region of its description, each swipe achieved logged as "onGestureAchieved <region> <distance>".
#include <memory>
#include <vector>

#include "framework/screens/ScreenBase.h"

namespace framework {

class SwipeGesture;

class SwipeTestScreen : public ScreenBase {
public:
    static constexpr double SWIPE_DISTANCE = 100;  // stage units
    static constexpr double SWIPE_TIME = 1;        // seconds

    using ScreenBase::ScreenBase;
    void dispose() override;
    const std::vector<std::shared_ptr<SwipeGesture>>& gestures() const { return _gestures; }

protected:
    void initScreen() override;

private:
    std::vector<std::shared_ptr<SwipeGesture>> _gestures;
};

}  // namespace framework
