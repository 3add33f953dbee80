/*
 * Drives a wrapped armature either directly or through a juggler and compares two views of it: the
 * bone pose inside the armature and the rotation of the display child built from it. Most tests
 * share the wrapper made in SetUp around the "box" armature; the last one builds its own through
 * the factory, whose result arrives with a later clock tick. Dropping the armature on dispose is
 * what turns the wrapper's later calls into no-ops.
 */
#include <gtest/gtest.h>

#include "framework/TestAssets.h"
#include "framework/app/BonesFactory.h"
#include "framework/screendata/SkeletonData.h"
#include "framework/sprites/ArmatureWrapper.h"
#include "kit/bones/Armature.h"
#include "kit/bones/ArmatureFixture.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"
#include "kit/xml/XmlDocument.h"

using namespace framework;

namespace {

class ArmatureWrapperTest : public testing::Test {
protected:
    void SetUp() override {
        kit::Log::inst().setEcho(false);
        kit::Log::inst().clear();
        auto data = std::make_shared<const kit::SkeletonData>(*kit::SkeletonData::fromPng(bones_test::boxPng()));
        wrapper = ArmatureWrapper::create(kit::Armature::create(data, "box", nullptr));
    }
    // Reads the pose, not the display, so a test can tell a stale picture from a stale pose. Index
    // 1 relies on the bone order of the fixture's skeleton.
    double armRotation() const { return wrapper->armature()->pose().bones[1].local.rotation; }
    double lidRotation() const { return wrapper->sp()->getChildByName("lid")->rotation(); }

    std::shared_ptr<ArmatureWrapper> wrapper;
};

TEST_F(ArmatureWrapperTest, StopRightAfterGotoAndPlayShowsTheNewMotionsStart) {
    wrapper->gotoAndPlay("idle");
    wrapper->advanceTime(0.25);
    EXPECT_NEAR(lidRotation(), 0.5, 1e-9);
    // The lid still stands at 0.5 from "idle" here. No time passes before stop(), so stop() must
    // leave both pose and display at the start of "open", or the old angle would stay visible.
    wrapper->gotoAndPlay("open");
    wrapper->stop();
    EXPECT_EQ(wrapper->movementID(), "open");
    EXPECT_NEAR(armRotation(), 0, 1e-12);
    EXPECT_NEAR(lidRotation(), 0, 1e-9);
    wrapper->advanceTime(0.25);
    EXPECT_NEAR(lidRotation(), 0, 1e-9);  // stopped
    wrapper->play();
    wrapper->advanceTime(0.25);
    EXPECT_NEAR(lidRotation(), -0.75, 1e-9);
}

// Forty steps of 1/60 s are about 0.67 s, enough for "open" to end once. After the end, stop() and
// play() run it afresh, which gives the second event.
TEST_F(ArmatureWrapperTest, OnAClockTheArmatureCompletesAndCallersHearIt) {
    auto clock = kit::Juggler::create();
    clock->add(wrapper);
    int completes = 0;
    wrapper->armature()->addEventListener(ArmatureWrapper::ANIM_COMPLETE, [&](kit::Event&) { ++completes; });
    wrapper->gotoAndPlay("open");
    for (int i = 0; i < 40; ++i) clock->advanceTime(1.0 / 60);
    EXPECT_EQ(completes, 1);
    wrapper->stop();
    wrapper->play();
    for (int i = 0; i < 40; ++i) clock->advanceTime(1.0 / 60);
    EXPECT_EQ(completes, 2);
}

TEST_F(ArmatureWrapperTest, PositionAndSizeAreTheDisplays) {
    wrapper->setX(30);
    wrapper->setY(-12);
    EXPECT_DOUBLE_EQ(wrapper->sp()->x(), 30);
    EXPECT_DOUBLE_EQ(wrapper->y(), -12);
    wrapper->sp()->setScale(0.5);
    wrapper->advanceTime(0);
    EXPECT_DOUBLE_EQ(wrapper->width(), wrapper->sp()->width());
    EXPECT_GT(wrapper->width(), 0);
    EXPECT_DOUBLE_EQ(wrapper->height(), wrapper->sp()->getBounds(wrapper->sp()->parent()).height);
}

TEST_F(ArmatureWrapperTest, ASecondDisposeDoesNothing) {
    // A sprite takes the display, disposes the wrapper; the screen disposes it again later.
    auto nest = kit::Sprite::create();
    nest->addChild(wrapper->sp());
    auto clock = kit::Juggler::create();
    clock->add(wrapper);
    // This extra reference keeps the armature alive after the wrapper lets go of it, so its
    // disposed state can still be read.
    auto armature = wrapper->armature();
    wrapper->dispose();
    EXPECT_EQ(nest->numChildren(), 0);
    EXPECT_TRUE(armature->isDisposed());
    EXPECT_FALSE(wrapper->armature());
    wrapper->dispose();
    // The clock was given the wrapper before the dispose, so a tick afterwards must be harmless
    // too.
    clock->advanceTime(0.1);
    wrapper->gotoAndPlay("open");
    wrapper->stop();
    wrapper->setX(3);
    EXPECT_EQ(wrapper->movementID(), "");
    EXPECT_EQ(wrapper->sp(), nullptr);
    EXPECT_DOUBLE_EQ(wrapper->width(), 0);
}

TEST_F(ArmatureWrapperTest, TheScreensFactoryTellsWhichItemItParsed) {
    kit::XmlDocument doc;
    ASSERT_TRUE(doc.parse(R"(<item id="box" motion="open">box.png</item>)"));
    auto item = std::make_shared<const SkeletonData>(doc.root());
    auto factory = BonesFactory::create(item);
    auto clock = kit::Juggler::create();
    std::shared_ptr<ArmatureWrapper> built;
    // The listener has to be in place before the clock advances, because parseData does not report
    // completion itself. It finds the factory through the event's target, and the item's id "box"
    // also names the armature to build.
    factory->addEventListener(kit::Event::COMPLETE, [&](kit::Event& e) {
        auto* f = static_cast<BonesFactory*>(e.target());
        built = ArmatureWrapper::create(f->buildArmature(f->bonesData()->id()));
    });
    const auto png = bones_test::boxPng();  // as the asset files hand it over
    factory->parseData(std::string(png.begin(), png.end()), *clock, item->texturePath());
    EXPECT_FALSE(built);
    clock->advanceTime(0.016);
    ASSERT_TRUE(built);
    EXPECT_EQ(factory->bonesData(), item);
    built->gotoAndPlay(item->motion());
    EXPECT_EQ(built->movementID(), "open");
}

}  // namespace
