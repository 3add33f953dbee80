// Objects that wire themselves up after construction can be made only through create(): a plain
// constructor call would give one that never listens, or fails later on its first weak self.
#include <gtest/gtest.h>

#include <type_traits>

#include "framework/gestures/SwipeGesture.h"
#include "framework/motion/BounceX.h"
#include "framework/motion/Jiggler.h"
#include "framework/motion/Twanger.h"
#include "framework/sprites/LayoutTool.h"

namespace {

using Obj = std::shared_ptr<kit::DisplayObject>;
using Clock = std::shared_ptr<kit::Juggler>;
using framework::LayoutTool;

static_assert(!std::is_constructible_v<framework::SwipeGesture, std::int32_t, double, double, Obj, Obj, Clock>);
static_assert(!std::is_constructible_v<framework::BounceX, Obj, Clock, double, double>);
static_assert(!std::is_constructible_v<framework::Jiggler, Obj>);
static_assert(!std::is_constructible_v<framework::Twanger, Obj, Clock, double, double>);
static_assert(!std::is_constructible_v<LayoutTool, LayoutTool::Table, LayoutTool::Table, LayoutTool::Table,
                                       LayoutTool::Table, std::shared_ptr<framework::ScreenData>>);

TEST(CreateOnly, MotionsAndGesturesComeFromCreate) {
    auto item = kit::Sprite::create();
    auto clock = kit::Juggler::create();
    EXPECT_TRUE(framework::BounceX::create(item, clock));
    EXPECT_TRUE(framework::Jiggler::create(item));
    EXPECT_TRUE(framework::Twanger::create(item, clock));
}

}  // namespace
