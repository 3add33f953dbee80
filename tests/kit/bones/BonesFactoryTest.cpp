/*
 * Follows a BonesFactory from PNG bytes to armatures. parseData only marks the work as pending;
 * the next advanceTime, called by hand or by a Juggler, makes the data available and sends
 * COMPLETE once. That event comes for unreadable files too, so hasData tells success from failure.
 * Most tests step the factory by hand, and the last one draws on a headless runtime for its
 * textures.
 */
#include <gtest/gtest.h>

#include "kit/bones/Armature.h"
#include "kit/bones/ArmatureFixture.h"
#include "kit/bones/BonesFactory.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"

using namespace kit;

namespace {

// The factory is held by a shared_ptr because joining a clock requires it.
class BonesFactoryTest : public testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
        factory = std::make_shared<BonesFactory>();
        factory->addEventListener(Event::COMPLETE, [this](Event&) { ++completes; });
    }
    std::shared_ptr<BonesFactory> factory;
    int completes = 0;
};

// The delay lets a caller add its listener after parseData and still hear the event. Until the
// step, buildArmature gives null even though the bytes were good.
TEST_F(BonesFactoryTest, ReportsOnTheNextStepNotDuringParseData) {
    factory->parseData(bones_test::boxPng(), "animation/box.png");
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(factory->isPending());
    EXPECT_FALSE(factory->buildArmature("box"));
    factory->advanceTime(0.016);
    EXPECT_EQ(completes, 1);
    ASSERT_TRUE(factory->hasData());
    EXPECT_DOUBLE_EQ(factory->texture()->width(), 32);  // 64 pixels at scale 2
    factory->advanceTime(0.016);
    EXPECT_EQ(completes, 1);

    auto a = factory->buildArmature("box");
    ASSERT_TRUE(a);
    auto b = factory->buildArmature("box");
    EXPECT_NE(a->display(), b->display());  // every armature has its own display
    EXPECT_EQ(a->display()->numChildren(), 3);
    EXPECT_FALSE(factory->buildArmature("crate"));
    EXPECT_TRUE(Log::inst().contains("Armature > no armature named crate"));
}

// The factory adds itself to the clock and leaves after reporting, so the caller has nothing to
// remove. A clock used for many files does not fill up with finished factories.
TEST_F(BonesFactoryTest, OnAClockItReportsOnItsNextAdvanceAndLeaves) {
    auto clock = Juggler::create();
    factory->parseData(bones_test::boxPng(), *clock);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(clock->size(), 1u);
    clock->advanceTime(0.016);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clock->size(), 0u);

    // Asked from inside a step of the clock, it reports on the advance after.
    auto again = std::make_shared<BonesFactory>();
    int later = 0;
    again->addEventListener(Event::COMPLETE, [&](Event&) { ++later; });
    // The call falls due at 0.01 s, within the first step of 0.016 s. A factory that joins during
    // a step is not advanced in that same step, so COMPLETE waits for the second.
    clock->delayCall([&] { again->parseData(bones_test::boxPng(), *clock); }, 0.01);
    clock->advanceTime(0.016);
    EXPECT_EQ(later, 0);
    clock->advanceTime(0.016);
    EXPECT_EQ(later, 1);
}

// A factory on the stack has no shared_ptr for the clock to hold. The bytes are still accepted,
// and only the stepping is left to the caller.
TEST_F(BonesFactoryTest, AFactoryNotHeldBySharedPtrSaysWhyItCannotJoinAClock) {
    auto clock = Juggler::create();
    BonesFactory local;
    local.parseData(bones_test::boxPng(), *clock, "box.png");
    EXPECT_EQ(clock->size(), 0u);
    EXPECT_TRUE(Log::inst().contains("BonesFactory > not held by a shared_ptr, so it cannot join a clock: box.png"));
    local.advanceTime(0);  // still works when stepped by hand
    EXPECT_TRUE(local.hasData());
}

// Each file fails at another stage, from no bytes at all to JSON that parses but is not valid. All
// of them must end in COMPLETE without data, or a caller waiting for the event would hang.
TEST_F(BonesFactoryTest, BadFilesStillReportWithNoData) {
    auto noJson = bones_test::boxJson();
    // No bone is called tail, so the PNG and its JSON are well formed and only the reference is
    // wrong.
    noJson["armatures"][0]["slots"][0]["bone"] = "tail";
    auto png = bones_test::boxPng();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o'}},
        {"a png without skeleton", bones_test::makePng(8, 8)},
        {"a bad skeleton", bones_test::boxPng(noJson)},
        {"a cut-off file", std::vector<std::uint8_t>(png.begin(), png.begin() + 60)},
    };
    for (auto& c : cases) {
        // A new factory for each case keeps data and events from one file out of the next.
        auto f = std::make_shared<BonesFactory>();
        int done = 0;
        f->addEventListener(Event::COMPLETE, [&](Event&) { ++done; });
        Log::inst().clear();
        f->parseData(c.bytes, c.what);
        f->advanceTime(0.016);
        EXPECT_EQ(done, 1) << c.what;
        EXPECT_FALSE(f->hasData()) << c.what;
        EXPECT_TRUE(Log::inst().contains(std::string("BonesFactory > cannot read the skeleton of ") + c.what))
            << c.what;
        EXPECT_FALSE(f->buildArmature("box")) << c.what;
    }
}

// Disposing takes the waiting factory off the clock at once, and neither the clock nor a step by
// hand brings the event back. A later parseData is ignored, as isPending shows.
TEST_F(BonesFactoryTest, DisposedBeforeItsStepItNeverReports) {
    auto clock = Juggler::create();
    factory->parseData(bones_test::boxPng(), *clock);
    factory->dispose();
    factory->dispose();
    EXPECT_EQ(clock->size(), 0u);
    clock->advanceTime(0.016);
    factory->advanceTime(0.016);
    EXPECT_EQ(completes, 0);
    factory->parseData(bones_test::boxPng());
    EXPECT_FALSE(factory->isPending());
}

// The armature keeps what it needs for itself. After the factory is disposed and released, open
// still runs to its end and turns the arm to -1.5.
TEST_F(BonesFactoryTest, ArmaturesOutliveTheirFactory) {
    factory->parseData(bones_test::boxPng());
    factory->advanceTime(0);
    auto a = factory->buildArmature("box");
    factory->dispose();
    factory.reset();
    a->gotoAndPlay("open");
    a->advanceTime(1);
    EXPECT_EQ(a->currentMotion(), "open");
    EXPECT_NEAR(a->pose().bones[1].local.rotation, -1.5, 1e-12);
}

}  // namespace

#include "kit/render/HeadlessFixture.h"
#include "kit/runtime/Runtime.h"

namespace {

// Adds nothing to HeadlessFixture, but gives these tests a suite name of their own.
class BonesFactoryDrawingTest : public HeadlessFixture {};

TEST_F(BonesFactoryDrawingTest, TheTextureIsUploadedAtTheFileScale) {
    Log::inst().setEcho(false);
    // This factory is given the runtime's textures. The 64-pixel picture must report a width of
    // 32, since the skeleton's scale of 2 is passed on to the texture.
    auto factory = std::make_shared<BonesFactory>(runtime->textures());
    factory->parseData(bones_test::boxPng());
    factory->advanceTime(0);
    ASSERT_TRUE(factory->texture());
    EXPECT_FALSE(factory->texture()->isEmpty());
    EXPECT_DOUBLE_EQ(factory->texture()->scale(), 2);
    EXPECT_DOUBLE_EQ(factory->texture()->width(), 32);
}

}  // namespace
