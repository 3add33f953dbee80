/*
 * Drives one tunnel through filling, draining, reset and disposal, and checks which path points
 * get stamped and when its events come. Two kinds of time are kept apart: move and waterX pour for
 * the seconds they are given, while the clock runs the cavity's fade and the drain. Filling takes
 * 3 seconds of pouring over path points 0 to 148, then the cavity fades in and EVT_COMPLETE
 * follows; a drain takes 2 seconds and ends in EVT_STOP. The tunnels' bounds are static, so each
 * scene sets them and clears them again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "story/StoryTestSupport.h"
#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/display/MaskedContainer.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"
#include "story/sprites/water/TunnelData.h"
#include "story/sprites/water/WaterTunnel.h"

using story::WaterTunnel;

namespace {

// A tunnel that notes which path points it stamps, and with which picture.
class RecordingTunnel : public WaterTunnel {
public:
    using WaterTunnel::WaterTunnel;
    std::vector<int> water, earth;
    void clearStamps() { water.clear(); earth.clear(); }

protected:
    // The picture's name decides the list: a name starting with water_ goes to water, any other to
    // earth. The base method is not called, so nothing is drawn and only the indices are kept.
    void stamp(kit::DisplayObject& picture, int index) override {
        (picture.name().rfind("water_", 0) == 0 ? water : earth).push_back(index);
    }
};

// The images layer of a watering screen holding one tunnel's pictures, the tunnels' bounds set.
struct TunnelScene {
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    story::DisplayTable images;
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    std::shared_ptr<RecordingTunnel> tunnel;
    int completes = 0, stops = 0;

    explicit TunnelScene(int id = 0, double tunnelX = 20) {
        kit::Log::inst().setEcho(false);
        // Set before the tunnel is made, because its container takes its y from these bounds and
        // its surface is placed by their x.
        WaterTunnel::rect = kit::Rectangle(tunnelX, 150, 512, 232);
        const std::string k = std::to_string(id + 1);
        auto add = [&](const std::string& name, double x, double y, double w, double h) {
            auto img = storytest::picture(name, x, y, w, h);
            layer->addChild(img);
            images[name] = img;
            return img;
        };
        add("tunnels", tunnelX, 150, 512, 232);
        add("tunnel_" + k, tunnelX, 170, 360, 220);  // its y is not used
        add("water_" + k, 5, 5, 16, 16)->setVisible(false);
        add("earth_" + k, 5, 5, 18, 18);
        add("bean_water_" + k, 300, 240, 54, 38)->setAlpha(0);
        // Built by hand because WaterTunnel::create would make a plain tunnel without the
        // recording; build then has to be called before the tunnel is used.
        tunnel = std::make_shared<RecordingTunnel>(*story::TunnelData::getTunnelData(id), id, clock);
        tunnel->build(images);
        // The listeners keep a pointer to this scene, so it must not be copied or moved while the
        // tunnel can still send events.
        tunnel->addEventListener(framework::Events::EVT_COMPLETE, [this](kit::Event&) { ++completes; });
        tunnel->addEventListener(framework::Events::EVT_STOP, [this](kit::Event&) { ++stops; });
    }
    ~TunnelScene() { WaterTunnel::rect.reset(); }
    // Advances the fade and the drain but pours nothing. The default step makes 25 frames one
    // second.
    void frames(int n, double dt = 0.04) {
        for (int i = 0; i < n; ++i) clock->advanceTime(dt);
    }
    // Reads the first tunnel's cavity, so it works only in a scene made with id 0; at throws for
    // the others.
    double cavityAlpha() const { return images.at("bean_water_1")->alpha(); }
};

}  // namespace

TEST(WaterTunnel, LiesBeneathEveryPictureWithItsSurfaceOverTheWholeTunnelsPicture) {
    TunnelScene s(0, 20);
    auto container = s.tunnel->container();
    ASSERT_TRUE(container);
    EXPECT_EQ(s.layer->getChildIndex(container.get()), 0);
    EXPECT_DOUBLE_EQ(container->x(), 20);   // the tunnel picture's described x
    EXPECT_DOUBLE_EQ(container->y(), 150);  // the full picture's top, not the described y
    EXPECT_EQ(container->mask(), s.images["tunnel_1"]);
    EXPECT_DOUBLE_EQ(s.images["tunnel_1"]->x(), 0);
    EXPECT_DOUBLE_EQ(s.images["tunnel_1"]->y(), 0);
    ASSERT_EQ(container->numChildren(), 1);
    EXPECT_DOUBLE_EQ(container->getChildAt(0)->x(), 0);  // rect.x - offset
    for (const char* stamp : {"water_1", "earth_1"}) {
        EXPECT_EQ(s.images[stamp]->parent(), nullptr) << stamp;
        // A pivot at half the width centres each stamp across its path point.
        EXPECT_DOUBLE_EQ(s.images[stamp]->pivotX(), s.images[stamp]->width() / 2) << stamp;
    }
    EXPECT_EQ(s.images["tunnel_1"]->parent(), nullptr);  // a mask, not a child
}

TEST(WaterTunnel, PouringStampsEachNewlyReachedPointOnceFromTheHeadDown) {
    struct Case {
        const char* what;
        std::vector<double> bouts;
        int head;
        std::vector<int> lastStamps;
    } cases[] = {
        {"a first frame of 0.1 s", {0.1}, 4, {4, 3, 2, 1}},
        {"then 0.001 s more", {0.1, 0.001}, 4, {4, 3, 2, 1}},
        {"then 0.03 s more", {0.1, 0.03}, 6, {6, 5}},
        {"too short to reach point 1", {0.02}, 0, {}},
    };
    for (const Case& c : cases) {
        TunnelScene s;
        for (double t : c.bouts) s.tunnel->move(t);
        EXPECT_EQ(s.tunnel->waterPos(), c.head) << c.what;
        // Takes as many stamps from the end as are expected, or all of them if there are fewer, so
        // the range cannot start before the vector does. A bout that stamps nothing leaves the
        // previous bout's stamps at the end.
        std::vector<int> tail(s.tunnel->water.end() - std::min(s.tunnel->water.size(), c.lastStamps.size()),
                              s.tunnel->water.end());
        EXPECT_EQ(tail, c.lastStamps) << c.what;
        EXPECT_EQ(static_cast<int>(s.tunnel->water.size()), c.head) << c.what;  // each point once, never 0
    }
}

TEST(WaterTunnel, ThreeSecondsOfPouringInAnyBoutsFillsAndTheCavityFollowsHalfASecondLater) {
    for (double dt : {0.04, 0.1, 1.0 / 60}) {
        SCOPED_TRACE(dt);
        TunnelScene s;
        // Rounded, because 3 / dt can land just under a whole number and cutting it would lose the
        // last frame. The three steps give 75, 30 and 180 frames.
        const int frames = static_cast<int>(std::lround(3 / dt));
        for (int i = 0; i < frames; ++i) {
            s.tunnel->move(dt);
            if (i == frames / 2) s.frames(10);  // a pause keeps the water where it is
        }
        ASSERT_TRUE(s.tunnel->isFull());
        EXPECT_EQ(s.tunnel->waterPos(), 148);
        EXPECT_EQ(s.tunnel->water.size(), 148u);
        EXPECT_EQ(s.completes, 0);
        s.frames(12);  // 0.48 s: still fading in, already full
        EXPECT_EQ(s.completes, 0);
        EXPECT_LT(s.cavityAlpha(), 1);
        s.tunnel->move(dt);  // pouring on a full tunnel does nothing
        // The thirteenth frame brings the fade to 0.52 s, past its half second, so the event comes
        // in this step.
        s.frames(1);
        EXPECT_EQ(s.completes, 1);
        EXPECT_DOUBLE_EQ(s.cavityAlpha(), 1);
        s.frames(20);
        EXPECT_EQ(s.completes, 1);
    }
}

TEST(WaterTunnel, OnlyASplashWithinTwentyUnitsOfTheHoleWaters) {
    struct Case {
        double fromHole;
        bool waters;
    } cases[] = {{0, true}, {19.9, true}, {-19.9, true}, {20, false}, {-20, false}, {45, false}};
    for (const Case& c : cases) {
        TunnelScene s(1, 20);
        // waterX takes a place on the stage, while the path starts at the picture's edge, so the
        // bounds' x of 20 is added. The limit itself is outside: 19.9 waters and 20 does not.
        const double hole = 20 + story::TunnelData::getTunnelData(1)->front().x;
        s.tunnel->waterX(hole + c.fromHole, 0.5);
        EXPECT_EQ(s.tunnel->fillTime() > 0, c.waters) << c.fromHole;
    }
}

// The expected points fit stops at 0.33, 0.66 and the whole of the way, cut to whole numbers. From
// 10 to 13 these are 10.99, 11.98 and 13, so 10, 11 and 13; exact thirds would give 11, 12 and 13.
TEST(WaterTunnel, EachDrainWriteStampsEarthThreeTimes) {
    struct Case {
        int from;
        double to;
        std::vector<int> stamps;
    } cases[] = {
        {10, 13, {10, 11, 13}},
        {10, 12, {10, 11, 12}},
        {10, 10.7, {10, 10, 10}},
        {0, 2.96, {0, 1, 2}},
        {140, 148, {142, 145, 148}},
    };
    for (const Case& c : cases) {
        TunnelScene s;
        s.tunnel->setPos(c.from);
        // Moving to the start stamps earth as well, so those stamps are dropped before the write
        // under test.
        s.tunnel->clearStamps();
        s.tunnel->setPos(c.to);
        EXPECT_EQ(s.tunnel->earth, c.stamps) << c.from << " -> " << c.to;
        EXPECT_EQ(s.tunnel->pos(), static_cast<int>(c.to));
    }
}

TEST(WaterTunnel, DrainRunsTheEarthDownInTwoSecondsWhileTheCavityDriesThenStops) {
    TunnelScene s;
    s.tunnel->move(3);
    // 0.52 s lets the cavity finish fading in, so the drain starts from an alpha of 1 and its
    // halfway value is 0.5.
    s.frames(13);
    ASSERT_EQ(s.completes, 1);
    s.tunnel->drain();
    s.frames(25);  // 1 s
    EXPECT_NEAR(s.tunnel->pos(), 74, 1);
    EXPECT_NEAR(s.cavityAlpha(), 0.5, 0.03);
    EXPECT_EQ(s.stops, 0);
    s.frames(25);
    EXPECT_EQ(s.stops, 1);
    EXPECT_EQ(s.tunnel->pos(), 148);
    EXPECT_EQ(s.tunnel->earth.back(), 148);
    EXPECT_DOUBLE_EQ(s.cavityAlpha(), 0);
}

TEST(WaterTunnel, ResetStopsAFillOrDrainUnderWayWithoutItsEvent) {
    {
        TunnelScene s;
        s.tunnel->move(3);
        // 0.2 s into the half-second fade. The 30 frames after the reset would be enough for the
        // event if the fade were still running.
        s.frames(5);
        s.tunnel->reset();
        s.frames(30);
        EXPECT_EQ(s.completes, 0);
        EXPECT_DOUBLE_EQ(s.cavityAlpha(), 0);
        EXPECT_FALSE(s.tunnel->isFull());
        EXPECT_EQ(s.tunnel->waterPos(), 0);
        // Drops the 148 stamps of the first fill. The same four points as in a new scene then show
        // that the poured time went back to 0 too.
        s.tunnel->clearStamps();
        s.tunnel->move(0.1);  // fills again from empty
        EXPECT_EQ(s.tunnel->water, (std::vector<int>{4, 3, 2, 1}));
    }
    {
        TunnelScene s;
        s.tunnel->drain();
        // 0.8 s into the drain; the 60 frames after the reset outlast the 1.2 s that were left.
        s.frames(20);
        s.tunnel->reset();
        s.frames(60);
        EXPECT_EQ(s.stops, 0);
        EXPECT_EQ(s.tunnel->pos(), 0);
        EXPECT_DOUBLE_EQ(s.cavityAlpha(), 0);
    }
}

TEST(WaterTunnel, DisposeTwiceIsHarmlessAndStopsItsTweens) {
    TunnelScene s;
    s.tunnel->drain();
    s.tunnel->dispose();
    s.tunnel->dispose();
    s.frames(60);
    EXPECT_EQ(s.stops, 0);
    // Nothing is expected of these two calls except that they return on a disposed tunnel.
    s.tunnel->reset();
    s.tunnel->waterX(0, 1);
}
