/*
 * Checks the loading of an SVG whose top-level groups with ids are the frames of an animation, and
 * the rendering of single frames to bitmaps. load() takes a path and loadBytes() the text; both
 * give a false result on bad input. renderFrame() takes a frame index and a scale and returns a
 * trimmed bitmap with its offset from the origin, so frames of different sizes still line up.
 */
#include <gtest/gtest.h>

#include "kit/runtime/Log.h"
#include "kit/services/TempFolder.h"
#include "kit/services/VectorClip.h"

namespace kit {
namespace {

// Three frames; the other top-level elements are not frames.
const char* const CLIP = R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">
  <defs><linearGradient id="grad"><stop offset="0" stop-color="#fff"/></linearGradient></defs>
  <g id="walk_a"><rect x="10" y="5" width="20" height="10" fill="#ff0000" fill-opacity="0.5"/></g>
  <rect id="loose" x="0" y="0" width="5" height="5" fill="#000"/>
  <g><rect x="0" y="0" width="5" height="5" fill="#000"/></g>
  <g id="walk_b" transform="translate(40 20)">
    <rect x="0" y="0" width="30" height="20" fill="#3366cc"/>
    <g id="inner"><rect x="2" y="2" width="4" height="4" fill="#fff"/></g>
  </g>
  <g id="walk_c"><rect x="-6" y="-4" width="10" height="8" fill="#00ff00"/></g>
  <g id="blank"/>
</svg>)svg";

// Keeps expected load errors off the console and starts each test with an empty log.
class VectorClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
    }
    void TearDown() override { Log::inst().setEcho(true); }
};

TEST_F(VectorClipTest, FramesAreTheTopLevelGroupsWithIdsInDocumentOrder) {
    test::TempFolder dir;
    dir.write("walk.svg", CLIP);
    auto clip = VectorClip::load(dir / "walk.svg");
    ASSERT_TRUE(clip);
    // The loose rect is no group, the group around the next rect has no id and "inner" is nested,
    // so none of them counts. "blank" does count, although it draws nothing.
    EXPECT_EQ(clip->frameCount(), 4);
    EXPECT_EQ(clip->frameIds(), (std::vector<std::string>{"walk_a", "walk_b", "walk_c", "blank"}));
    EXPECT_EQ(clip->width(), 100);
    EXPECT_EQ(clip->height(), 50);
}

TEST_F(VectorClipTest, FramesAreTrimmedToTheirPixelsAndPlacedFromTheOrigin) {
    auto clip = VectorClip::loadBytes(CLIP);
    ASSERT_TRUE(clip);
    // Offsets and sizes are in scaled pixels, widened outwards to whole ones. Frame 1 at scale 4
    // turns the 30 x 20 rect moved to 40, 20 into 120 x 80 at 160, 80. Frame 0 at scale 0.5 spans
    // y from 2.5 to 7.5, which touches rows 2 to 7: y is 2 and the height 6.
    struct Case {
        int index;
        double scale;
        int x, y, w, h;
    } cases[] = {
        {0, 1, 10, 5, 20, 10},  {0, 2, 20, 10, 40, 20}, {0, 0.5, 5, 2, 10, 6},
        {1, 1, 40, 20, 30, 20}, {1, 4, 160, 80, 120, 80},
        {2, 1, -6, -4, 10, 8},  // left of and above the origin: kept, not clipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " at " + std::to_string(c.scale));
        const auto frame = clip->renderFrame(c.index, c.scale);
        EXPECT_EQ(frame.x, c.x);
        EXPECT_EQ(frame.y, c.y);
        EXPECT_EQ(frame.bitmap.width, c.w);
        EXPECT_EQ(frame.bitmap.height, c.h);
    }
}

// With premultiplied alpha the half-transparent red would read about 128, 0, 0, 128. The tolerance
// of 1 allows for rounding, as half of 255 is 127.5.
TEST_F(VectorClipTest, ColoursComeOutWithStraightAlpha) {
    auto clip = VectorClip::loadBytes(CLIP);
    ASSERT_TRUE(clip);
    struct Case {
        int frame;
        int x, y;  // inside the trimmed bitmap
        int r, g, b, a;
    } cases[] = {
        {0, 10, 5, 255, 0, 0, 128},     // half-transparent red stays full red
        {1, 20, 10, 0x33, 0x66, 0xcc, 255},
        {1, 4, 4, 255, 255, 255, 255},  // the nested group is drawn with its frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const auto frame = clip->renderFrame(c.frame);
        ASSERT_FALSE(frame.bitmap.empty());
        const auto* p = frame.bitmap.at(c.x, c.y);
        EXPECT_NEAR(p[0], c.r, 1);
        EXPECT_NEAR(p[1], c.g, 1);
        EXPECT_NEAR(p[2], c.b, 1);
        EXPECT_NEAR(p[3], c.a, 1);
    }
}

// Frame c differs from the others by one step of blue, 0x23 against 0x22, so the comparison has to
// look at the pixels and not just the sizes.
TEST_F(VectorClipTest, EqualFramesGiveEqualBitmaps) {
    const char* twins = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
      <g id="a"><circle cx="10" cy="10" r="6" fill="#884422"/></g>
      <g id="b"><circle cx="10" cy="10" r="6" fill="#884422"/></g>
      <g id="c"><circle cx="10" cy="10" r="6" fill="#884423"/></g></svg>)";
    auto clip = VectorClip::loadBytes(twins);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->renderFrame(0).bitmap, clip->renderFrame(1).bitmap);
    EXPECT_FALSE(clip->renderFrame(0).bitmap == clip->renderFrame(2).bitmap);
}

TEST_F(VectorClipTest, BadInputIsLoggedAndGivesNothing) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not XML", "this is no svg"},
        {"not SVG", "<html><g id=\"a\"/></html>"},
        {"truncated", std::string(CLIP).substr(0, 200)},
        {"no size", R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="a"/></svg>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case, so that the message must come from this load.
        Log::inst().clear();
        EXPECT_FALSE(VectorClip::loadBytes(c.bytes));
        EXPECT_TRUE(Log::inst().contains("VectorClip load > "));
    }
    EXPECT_FALSE(VectorClip::load("/nonexistent/clip.svg"));

    auto clip = VectorClip::loadBytes(CLIP);
    ASSERT_TRUE(clip);
    // The clip has four frames, so 4 is the first index past the end.
    for (int index : {-1, 4, 99}) EXPECT_TRUE(clip->renderFrame(index).bitmap.empty());
    EXPECT_TRUE(clip->renderFrame(0, 0).bitmap.empty());
    EXPECT_TRUE(clip->renderFrame(0, 1e6).bitmap.empty());  // far too big
    // A frame without pixels has nothing to trim to, so it yields an empty bitmap at offset 0 and
    // no error value.
    const auto blank = clip->renderFrame(3);
    EXPECT_TRUE(blank.bitmap.empty());
    EXPECT_EQ(blank.x, 0);
}

}  // namespace
}  // namespace kit
