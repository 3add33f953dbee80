#pragma once
// The studio's logo on white: two seconds after it starts it leaves for the title without a transition.
#include "framework/screens/ScreenBase.h"

namespace story {

class ZQScreen : public framework::ScreenBase {
public:
    static constexpr double DELAY = 2;  // seconds on the screen's clock
    using ScreenBase::ScreenBase;

protected:
    void startScreen() override;
};

}  // namespace story
