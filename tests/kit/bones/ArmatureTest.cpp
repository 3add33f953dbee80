/*
 * Runs an Armature through the box skeleton of ArmatureFixture.h, with no clock: each test calls
 * advanceTime itself and then reads the pose, the slot images or the event counts. SkeletonData is
 * parsed from PNG bytes and shared, while the motion and the display belong to the armature. Two
 * units meet here, as bones are placed in stage units and the display counts file pixels, twice as
 * many at the fixture's scale of 2.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kit/bones/Armature.h"
#include "kit/bones/ArmatureFixture.h"
#include "kit/display/Image.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"

using namespace kit;

namespace {

// SetUp gives each test a new armature and hooks up the counters before any motion starts, so
// completes and loops count from zero. Tests that add listeners of their own still have these two
// attached.
class ArmatureTest : public testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
        // The parse result is dereferenced unchecked, so the fixture's PNG must be a valid
        // skeleton.
        data = std::make_shared<const SkeletonData>(*SkeletonData::fromPng(bones_test::boxPng()));
        armature = Armature::create(data, "box", nullptr);
        ASSERT_TRUE(armature);
        armature->addEventListener(Event::COMPLETE, [this](Event&) { ++completes; });
        armature->addEventListener(Armature::LOOP_COMPLETE, [this](Event&) { ++loops; });
    }
    // Slot images are direct children of the display and carry the names of their slots.
    std::shared_ptr<DisplayObject> slot(const std::string& name) const {
        return armature->display()->getChildByName(name);
    }
    // Children are listed in drawing order, the rearmost first.
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const auto& c : armature->display()->children()) names.push_back(c->name());
        return names;
    }

    std::shared_ptr<const SkeletonData> data;
    std::shared_ptr<Armature> armature;
    int completes = 0, loops = 0;
};

// Where a point of a slot's picture (in the file's pixels from the region's top left) lands in the display.
Point slotPoint(const DisplayObject& image, double px, double py) {
    // The image's own coordinates are stage units, so pixels are halved on the way in. The matrix
    // then leads to the display, which counts pixels.
    return image.transformationMatrix().transformPoint(px / 2, py / 2);
}

// Works out each point twice, from the bone's world matrix and from the image's own matrix, and
// compares them. With no rotation, the base's top left pixel is (-4, -8) stage units from its
// pivot. The root at (100, 50) brings it to (96, 42), which is (192, 84) in the display.
TEST_F(ArmatureTest, SlotsFollowTheBoneWorldMatricesInFilePixels) {
    const double pi = std::acos(-1.0);
    // Rotations, mirrors and uneven scales on the parent make the child's matrix a skew.
    struct Case {
        double rootRotation, rootScaleX, rootScaleY, armRotation, armScaleX;
    } cases[] = {{0, 1, 1, 0, 1}, {pi / 2, 1, 1, 0, 1}, {0.3, 2, 0.5, 0.7, 1}, {0, -1, 1, 0.4, 1},
                 {2.5, 1, -2, -1.2, 3}};
    for (const Case& c : cases) {
        // Bone 0 is the root and bone 1 the arm, in the order of the fixture's JSON. The changes
        // go through the PNG and the parser like any other file.
        auto json = bones_test::boxJson();
        auto& bones = json["armatures"][0]["bones"];
        bones[0]["rotation"] = c.rootRotation;
        bones[0]["scaleX"] = c.rootScaleX;
        bones[0]["scaleY"] = c.rootScaleY;
        bones[1]["rotation"] = c.armRotation;
        bones[1]["scaleX"] = c.armScaleX;
        auto d = std::make_shared<const SkeletonData>(*SkeletonData::fromPng(bones_test::boxPng(json)));
        auto a = Armature::create(d, "box", nullptr);
        a->advanceTime(0);
        const auto& pose = a->pose();
        for (const auto& [slotName, px, py] : {std::tuple{"base", 8.0, 16.0}, {"base", 0.0, 0.0},
                                               {"lid", 0.0, 4.0}, {"lid", 16.0, 8.0}, {"flag", 8.0, 0.0}}) {
            const ArmatureData& ad = *d->armature("box");
            const SlotData& sd = ad.slots[std::size_t(ad.slotIndex(slotName))];
            const Affine2D& w = pose.bones[std::size_t(sd.bone)].world;
            // The pivot sits on the bone; pixels are half stage units; the display counts pixels.
            const double sx = (px - sd.pivotX) / 2, sy = (py - sd.pivotY) / 2;
            Point got = slotPoint(*a->display()->getChildByName(slotName), px, py);
            EXPECT_NEAR(got.x, 2 * w.transformX(sx, sy), 1e-9) << slotName << " rot " << c.rootRotation;
            EXPECT_NEAR(got.y, 2 * w.transformY(sx, sy), 1e-9) << slotName << " rot " << c.rootRotation;
        }
    }
}

TEST_F(ArmatureTest, ShowsTheRestPoseAndSizesBeforeAnyMotion) {
    EXPECT_EQ(armature->currentMotion(), "");
    // The cast is unchecked and relies on slot children being Image objects. quadWidth is in stage
    // units, while x and y below are in file pixels.
    auto base = std::static_pointer_cast<Image>(slot("base"));
    EXPECT_DOUBLE_EQ(base->quadWidth(), 8);  // 16 pixels at scale 2
    EXPECT_DOUBLE_EQ(base->x(), 200);        // the root at (100, 50) stage units is (200, 100) in pixels
    EXPECT_DOUBLE_EQ(base->y(), 100);
    EXPECT_DOUBLE_EQ(slot("flag")->alpha(), 0.5);
    // In the display's own coordinates (file pixels) the base's 16 x 16 pixels hang from its bottom middle:
    // 192..208 across, 84..100 down.
    Rectangle b = slot("base")->getBounds(armature->display().get());
    EXPECT_DOUBLE_EQ(b.x, 192);
    EXPECT_DOUBLE_EQ(b.width, 16);
    EXPECT_DOUBLE_EQ(b.y, 84);
}

TEST_F(ArmatureTest, AMotionThatEndsCompletesOncePerPass) {
    ASSERT_TRUE(armature->gotoAndPlay("open"));
    EXPECT_EQ(armature->currentMotion(), "open");
    armature->advanceTime(0.2);
    armature->advanceTime(0.2);
    EXPECT_EQ(completes, 0);
    // The time would reach 0.6 but is held at the motion's length of 0.5. This step sends the one
    // COMPLETE, and later steps send none.
    armature->advanceTime(0.2);
    EXPECT_EQ(completes, 1);
    EXPECT_DOUBLE_EQ(armature->currentTime(), 0.5);  // holds at the end
    EXPECT_FALSE(armature->isPlaying());
    EXPECT_NEAR(armature->pose().bones[1].local.rotation, -1.5, 1e-12);
    armature->advanceTime(1);
    EXPECT_EQ(completes, 1);

    // Played again after its end, or after a stop: it runs from the start and completes again.
    armature->stop();
    // The motion had reached its end, so play() starts again from 0. After 0.1 of 0.5 s the arm
    // has turned a fifth of -1.5, which is -0.3.
    armature->play();
    armature->advanceTime(0.1);
    EXPECT_NEAR(armature->pose().bones[1].local.rotation, -0.3, 1e-12);
    armature->advanceTime(0.4);
    EXPECT_EQ(completes, 2);
    armature->gotoAndPlay("open");
    armature->advanceTime(0.3);
    armature->stop();
    armature->advanceTime(5);  // stopped: time stands
    EXPECT_DOUBLE_EQ(armature->currentTime(), 0.3);
    // Stopped halfway, the motion goes on from 0.3 instead of starting over: another 0.2 s reaches
    // 0.5 and completes it.
    armature->play();
    armature->advanceTime(0.2);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(loops, 0);
}

// The arm turns from 0 to 1 in the first 0.5 s, so 0.25 s gives 0.5. One more second makes 1.25,
// which wraps to 0.25 and sends LOOP_COMPLETE once. COMPLETE is kept for motions that end.
TEST_F(ArmatureTest, ALoopingMotionWrapsWithoutCompleting) {
    armature->gotoAndPlay("idle");
    armature->advanceTime(0.25);
    EXPECT_NEAR(armature->pose().bones[1].local.rotation, 0.5, 1e-12);
    armature->advanceTime(1.0);
    EXPECT_EQ(loops, 1);
    EXPECT_NEAR(armature->currentTime(), 0.25, 1e-12);
    EXPECT_TRUE(armature->isPlaying());
    EXPECT_EQ(completes, 0);
}

// gotoAndPlay itself sends nothing, so a listener added right after it still hears the event. A
// step of 0 seconds is enough to send it.
TEST_F(ArmatureTest, AMotionOfNoLengthCompletesOnTheNextAdvance) {
    armature->gotoAndPlay("tick");
    EXPECT_EQ(completes, 0);
    armature->advanceTime(0);
    EXPECT_EQ(completes, 1);
}

TEST_F(ArmatureTest, DepthChangesReorderTheSlotImages) {
    EXPECT_EQ(order(), (std::vector<std::string>{"base", "lid", "flag"}));
    armature->gotoAndPlay("open");
    // The lid's key at 0.25 s has passed, so its z falls from 1 to -1 and it goes behind the base.
    armature->advanceTime(0.3);
    EXPECT_EQ(order(), (std::vector<std::string>{"lid", "base", "flag"}));
    armature->gotoAndPlay("open");
    // Back at time 0 the key is not reached yet, and the lid returns to the z of 1 given by its
    // slot.
    armature->advanceTime(0);
    EXPECT_EQ(order(), (std::vector<std::string>{"base", "lid", "flag"}));
    // Someone else shuffling the children is put right on request.
    armature->display()->swapChildrenAt(0, 2);
    armature->updateSlotOrder();
    EXPECT_EQ(order(), (std::vector<std::string>{"base", "lid", "flag"}));
}

// A failed gotoAndPlay returns false and leaves the running motion alone, so a wrong name does not
// stop the armature.
TEST_F(ArmatureTest, UnknownNamesLogAndChangeNothing) {
    EXPECT_FALSE(Armature::create(data, "crate", nullptr));
    EXPECT_TRUE(Log::inst().contains("Armature > no armature named crate"));
    armature->gotoAndPlay("idle");
    EXPECT_FALSE(armature->gotoAndPlay("dance"));
    EXPECT_TRUE(Log::inst().contains("Armature > box has no motion named dance"));
    EXPECT_EQ(armature->currentMotion(), "idle");
}

TEST_F(ArmatureTest, DisposeTakesTheDisplayAwayOnceAndSilencesTheArmature) {
    auto parent = Sprite::create();
    parent->addChild(armature->display());
    armature->gotoAndPlay("open");
    // display() still returns the object after dispose, which lets the test look at it. The second
    // dispose must do nothing, and the full second after it would otherwise have completed the 0.5
    // s motion.
    armature->dispose();
    EXPECT_EQ(armature->display()->parent(), nullptr);
    EXPECT_TRUE(armature->display()->isDisposed());
    armature->dispose();
    armature->advanceTime(1);
    armature->play();
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(parent->numChildren(), 0);
}

// Listeners run inside advanceTime, so whatever they change must survive the rest of that call.
// Here idle must still be current and playing after the step that ended open.
TEST_F(ArmatureTest, AListenerMaySwitchOrDisposeOnCompletion) {
    armature->addEventListener(Event::COMPLETE, [this](Event&) { armature->gotoAndPlay("idle"); });
    armature->gotoAndPlay("open");
    armature->advanceTime(1);
    EXPECT_EQ(armature->currentMotion(), "idle");
    EXPECT_TRUE(armature->isPlaying());

    auto other = Armature::create(data, "box", nullptr);
    // The armature stores this listener, so capturing a shared_ptr to it would form a cycle and
    // keep it alive for good.
    std::weak_ptr<Armature> weak = other;
    other->addEventListener(Event::COMPLETE, [weak](Event&) {
        if (auto a = weak.lock()) a->dispose();
    });
    other->gotoAndPlay("tick");
    other->advanceTime(0);
    EXPECT_TRUE(other->isDisposed());
}

}  // namespace
