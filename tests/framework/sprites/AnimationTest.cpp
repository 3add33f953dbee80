/*
 * Steps an animation by hand and checks the frame shown, the time kept and the number of end
 * events. Frame i starts at i / fps and a pass ends on reaching the last frame, so five frames at
 * 10 fps make a pass of 0.4 s, not 0.5. Time comes in through advanceTime, so no result depends on
 * the real clock.
 */
#include <gtest/gtest.h>

#include "framework/evt/Events.h"
#include "framework/sprites/Animation.h"
#include "kit/textures/Texture.h"

using namespace framework;

namespace {
std::shared_ptr<Animation> fiveFramesAt10() {
    auto anim = std::make_shared<Animation>();
    std::vector<std::shared_ptr<kit::Texture>> frames;
    for (int i = 0; i < 5; ++i) frames.push_back(kit::Texture::empty(10 + i, 10));
    anim->initWithFrames(frames);
    anim->setFps(10);
    return anim;
}
}  // namespace

TEST(Animation, FramesShownAtGivenTimes) {
    struct Case {
        const char* name;
        bool loop, reverse;
        std::vector<double> steps;
        std::vector<int> frames;
        int doneEvents;
    } cases[] = {
        {"forward once, 0.15 s steps", false, false, {0.15, 0.15, 0.15}, {1, 3, 4}, 1},
        {"short steps add up", false, false, {0.03, 0.03, 0.03, 0.03}, {0, 0, 0, 1}, 0},
        {"reversed from the end", false, true, {0.2, 0.25}, {2, 0}, 1},
    };
    for (const auto& c : cases) {
        auto anim = fiveFramesAt10();
        anim->loop = c.loop;
        anim->reverse = c.reverse;
        // The direction must be set before reset(), which picks the end to start from. Reversed,
        // 0.4 - 0.2 = 0.2 shows frame 2; 0.25 more runs below zero, so the pass ends on frame 0.
        anim->reset();
        int done = 0;
        anim->addEventListener(Events::EVT_ANIM_DONE, [&](kit::Event&) { ++done; });
        anim->play();
        std::vector<int> seen;
        for (double s : c.steps) {
            anim->advanceTime(s);
            seen.push_back(anim->currentFrame);
        }
        EXPECT_EQ(seen, c.frames) << c.name;
        EXPECT_EQ(done, c.doneEvents) << c.name;
    }
}

// Forwards, 0.38 + 0.05 = 0.43 passes 0.4 and leaves 0.03. Backwards from 0, a step of 0.02 gives
// -0.02, which wraps to 0.38, still in frame 3.
TEST(Animation, LoopingWrapsKeepingTheOvershoot) {
    auto anim = fiveFramesAt10();
    anim->loop = true;
    anim->play();
    anim->advanceTime(0.38);
    anim->advanceTime(0.05);
    EXPECT_NEAR(anim->currentTime(), 0.03, 1e-9);
    EXPECT_EQ(anim->currentFrame, 0);

    anim->reverse = true;
    anim->gotoFrame(0);
    anim->advanceTime(0.02);
    EXPECT_NEAR(anim->currentTime(), 0.38, 1e-9);
    EXPECT_EQ(anim->currentFrame, 3);
}

// play() does not rewind: the time is still at the end, so even 0.01 s finishes the pass again.
TEST(Animation, FinishedPassEndsAgainWhenRestartedWithoutRewind) {
    auto anim = fiveFramesAt10();
    int done = 0;
    anim->addEventListener(Events::EVT_ANIM_DONE, [&](kit::Event&) { ++done; });
    anim->play();
    anim->advanceTime(1);
    EXPECT_FALSE(anim->playing);
    anim->play();
    anim->advanceTime(0.01);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(anim->currentFrame, 4);
}

TEST(Animation, JumpsAndIdlePicture) {
    auto anim = fiveFramesAt10();
    anim->gotoFrame(5);
    EXPECT_EQ(anim->currentFrame, 0);
    anim->gotoFrame(2);
    EXPECT_NEAR(anim->currentTime(), 0.2, 1e-12);
    anim->play();
    auto idle = kit::Texture::empty(3, 3);
    anim->setTx(idle);
    EXPECT_FALSE(anim->playing);
    EXPECT_EQ(anim->img()->texture(), idle);
    // Nothing is expected of these calls except that they return: a disposed animation tolerates
    // both.
    anim->dispose();
    anim->dispose();
    anim->advanceTime(1);
}
