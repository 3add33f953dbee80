// The framework's test screen: a swipe detector over each region of its description, swipes logged by
// region, and the detectors gone with the screen.
#include <gtest/gtest.h>

#include "framework/gestures/SwipeGesture.h"
#include "framework/screens/ScreenFixture.h"
#include "framework/screens/SwipeTestScreen.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"

namespace {

using framework::SwipeTestScreen;

class SwipeTestScreenTest : public fwtest::ScreenFixture {
protected:
    void SetUp() override {
        fwtest::ScreenFixture::SetUp();
        if (HasFatalFailure()) return;
        runtime->stage()->addChild(holder);
    }
    std::shared_ptr<SwipeTestScreen> make() {
        auto d = describe("swipes", R"(<regions>
  <region id="top" x="0" y="0" w="512" h="100"/>
  <region id="bottom" x="0" y="284" w="512" h="100"/>
</regions>)", "SwipeTestScreen");
        return std::dynamic_pointer_cast<SwipeTestScreen>(build(d, framework::ScreenFactory::TEST_PACKAGE));
    }
    // A stroke to the right along y, one frame per move.
    void stroke(double y, int moves, double dx) {
        auto& touches = runtime->touchProcessor();
        double x = 20;
        touches.beginTouch(1, x, y);
        for (int i = 0; i < moves; ++i) {
            x += dx;
            touches.moveTouch(1, x, y);
            step(40);
        }
        touches.endTouch(1, x, y);
    }
};

TEST_F(SwipeTestScreenTest, OnlyTheTestPrefixReachesIt) {
    EXPECT_TRUE(framework::ScreenFactory::isRegistered(framework::ScreenFactory::TEST_PACKAGE + "SwipeTestScreen"));
    EXPECT_FALSE(framework::ScreenFactory::isRegistered(framework::ScreenFactory::FRAMEWORK_PACKAGE + "SwipeTestScreen"));
}

TEST_F(SwipeTestScreenTest, EachRegionReportsItsOwnSwipes) {
    auto screen = make();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->gestures().size(), 2u);
    kit::Log::inst().clear();
    stroke(50, 6, 40);
    stroke(330, 6, 40);
    stroke(330, 2, 20);  // too short for a swipe
    EXPECT_EQ(fwtest::countLines("onGestureAchieved top "), 1);
    EXPECT_EQ(fwtest::countLines("onGestureAchieved bottom "), 1);
    screen->dispose();
    EXPECT_TRUE(screen->gestures().empty());
    kit::Log::inst().clear();
    stroke(50, 6, 40);
    EXPECT_EQ(fwtest::countLines("onGestureAchieved"), 0);
}

}  // namespace
