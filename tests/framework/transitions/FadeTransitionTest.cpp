/*
 * Checks the fade transition and its factory on a hand-driven juggler, so every fade time is exact
 * and no real time passes. A fade goes through play, a cover phase that ends in the activate
 * event, a wait of any length, completeTransition, and an uncover phase that ends in the complete
 * event. The tests advance the clock to fixed points in this order and compare the alpha and the
 * event counts there.
 */
#include <gtest/gtest.h>

#include "framework/TestAssets.h"
#include "framework/app/MainClock.h"
#include "framework/evt/Events.h"
#include "framework/screendata/TransitionData.h"
#include "framework/transitions/FadeTransition.h"
#include "framework/transitions/TransitionFactory.h"
#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/xml/XmlDocument.h"

using namespace framework;

namespace {

// A parse failure is reported without ending the test, since EXPECT_TRUE does not abort, so a bad
// string also shows up in the checks that follow.
std::shared_ptr<TransitionData> item(const std::string& xml) {
    kit::XmlDocument doc;
    EXPECT_TRUE(doc.parse(xml)) << xml;
    return std::make_shared<TransitionData>(doc.root());
}

// Both listeners capture this object's address, so it must stay in place for as long as the
// transition can still send events.
struct Counts {
    int activate = 0, complete = 0;
    void listen(kit::DisplayObject& t) {
        t.addEventListener(Events::EVT_ACTIVATE, [this](kit::Event&) { ++activate; });
        t.addEventListener(Events::EVT_COMPLETE, [this](kit::Event&) { ++complete; });
    }
};

TEST(FadeTransition, CoversThenUncoversInItsSpeedEach) {
    fwtest::setStage(512, 384);
    struct Case {
        const char* xml;
        std::uint32_t colour;
        double speed;
    } cases[] = {
        {R"(<t id="next_screen" type="fade"/>)", 0x000000, 0.2},
        {R"(<t id="w" type="fade" color="0xFFFFFF" speed="0.5"/>)", 0xFFFFFF, 0.5},
    };
    for (const auto& c : cases) {
        auto clock = kit::Juggler::create();
        auto t = FadeTransition::create(item(c.xml), clock);
        Counts n;
        n.listen(*t);
        ASSERT_EQ(t->numChildren(), 1) << c.xml;
        auto quad = std::dynamic_pointer_cast<kit::Quad>(t->getChildAt(0));
        ASSERT_TRUE(quad);
        EXPECT_EQ(quad->color(), c.colour) << c.xml;
        EXPECT_DOUBLE_EQ(quad->width(), 512);
        EXPECT_DOUBLE_EQ(quad->height(), 384);
        EXPECT_DOUBLE_EQ(t->alpha(), 0);
        t->play();
        // Half the speed must give half the cover: with the default of 0.2 s, 0.1 s brings alpha
        // to 0.5.
        clock->advanceTime(c.speed / 2);
        EXPECT_NEAR(t->alpha(), 0.5, 1e-9) << c.xml;
        EXPECT_EQ(n.activate, 0);
        clock->advanceTime(c.speed / 2);
        EXPECT_DOUBLE_EQ(t->alpha(), 1);
        EXPECT_EQ(n.activate, 1) << c.xml;
        clock->advanceTime(5);  // the cover stays while the next screen loads
        EXPECT_DOUBLE_EQ(t->alpha(), 1);
        t->completeTransition();
        clock->advanceTime(c.speed);
        EXPECT_DOUBLE_EQ(t->alpha(), 0);
        EXPECT_EQ(n.complete, 1) << c.xml;
        EXPECT_EQ(n.activate, 1);
    }
}

TEST(FadeTransition, SpeedZeroCoversAtTheNextAdvance) {
    auto clock = kit::Juggler::create();
    auto t = FadeTransition::create(item(R"(<t id="x" type="fade" speed="0"/>)"), clock);
    Counts n;
    n.listen(*t);
    t->play();
    // Even with no fade time, play sends nothing itself; the event waits for the next clock
    // advance, so a caller can finish its own work first.
    EXPECT_EQ(n.activate, 0);
    clock->advanceTime(0.04);
    EXPECT_EQ(n.activate, 1);
    t->completeTransition();
    clock->advanceTime(0.04);
    EXPECT_EQ(n.complete, 1);
}

TEST(FadeTransition, DisposedDuringTheFadeSendsNothingMore) {
    auto clock = kit::Juggler::create();
    auto holder = kit::Sprite::create();
    auto t = FadeTransition::create(item(R"(<t id="x" type="fade"/>)"), clock);
    holder->addChild(t);
    Counts n;
    n.listen(*t);
    t->play();
    // The default 0.2 s completes the cover, and the later 0.1 s stops halfway through the
    // uncovering, so dispose hits a running fade.
    clock->advanceTime(0.2);
    t->completeTransition();
    clock->advanceTime(0.1);
    t->dispose();
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_EQ(t->numChildren(), 0);
    clock->advanceTime(1);
    EXPECT_EQ(n.complete, 0);
    EXPECT_EQ(clock->size(), 0u);
    t->dispose();  // twice is harmless
}

TEST(TransitionFactory, MakesOnlyFades) {
    auto clock = kit::Juggler::create();
    // createTransition is given no clock, so the main clock has to be set before it is called.
    MainClock::set(clock);
    TransitionFactory factory;
    struct Case {
        const char* type;
        // Type names are matched by exact case: "Fade" gives null just as an unknown type does.
        bool made;
    } cases[] = {{"fade", true}, {"load", false}, {"frame", false}, {"Fade", false}};
    for (const auto& c : cases) {
        auto t = factory.createTransition(item(std::string(R"(<t id="x" type=")") + c.type + "\"/>"));
        EXPECT_EQ(t != nullptr, c.made) << c.type;
        if (t) {
            t->play();
            EXPECT_EQ(clock->size(), 1u) << "fades run on the main clock";
        }
    }
    // The main clock is shared by the whole process, so it is cleared to keep this test's juggler
    // from leaking into later ones.
    MainClock::set(nullptr);
}

}  // namespace
