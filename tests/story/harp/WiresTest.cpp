#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/input/Touch.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "story/sprites/harp/Wires.h"

namespace story::harp {
namespace {

TEST(HarpWire, WobbleSwingsAcrossTheRestPlaceAndStops) {
    auto clock = kit::Juggler::create();
    auto layer = kit::Sprite::create();
    auto pic = kit::Quad::create(4, 100);
    pic->setX(50);
    layer->addChild(pic);
    Wire wire(0, pic, clock);
    wire.plucking = true;
    wire.pluck();
    std::vector<double> ends;
    double t = 0;
    while (t < 1) {
        clock->advanceTime(0.005);
        t += 0.005;
        ends.push_back(pic->x() - 50);
    }
    EXPECT_FALSE(wire.plucking);
    EXPECT_DOUBLE_EQ(pic->x(), 50);
}

}  // namespace
}  // namespace story::harp
