/*
 * Lays frames out on a sheet and reads the result back from its XML description. Sheet sides are
 * powers of two, frames with equal pixels share one place, and every frame that fits still gets
 * its own entry with its offset inside a common frame. When the frames do not fit the largest
 * sheet, layout() says so through its complete flag.
 */
#include <gtest/gtest.h>

#include "framework/spritesheet/SpritesheetMaker.h"
#include "kit/xml/XmlDocument.h"

using namespace framework;

namespace {
// The shade fills the whole bitmap, so two frames of equal size count as the same picture unless
// their shades differ. The bounds place the picture inside the animation's common frame.
FrameData frame(int index, int w, int h, std::uint8_t shade = 200, double bx = 0, double by = 0) {
    FrameData f(index, "stars");
    f.bmp = kit::Bitmap(w, h, kit::Rgba{shade, shade, shade, 255});
    f.bounds = kit::Rectangle{bx, by, static_cast<double>(w), static_cast<double>(h)};
    return f;
}
// The caller supplies the document, so it outlives the nodes returned from it.
std::vector<kit::XmlNode> subTextures(const SpritesheetMaker::Sheet& sheet, kit::XmlDocument& doc) {
    doc.parse(sheet.xml);
    return doc.root().children("SubTexture");
}
}  // namespace

// Two 300 wide pictures need 600 side by side, more than 512, hence 1024 x 512. Two 40 x 40
// pictures would not fit a 64 x 64 sheet, so that size proves the three identical frames were
// packed as one.
TEST(SpritesheetMaker, SheetSizes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sizes;
        bool distinct;
        int binW, binH;
    } cases[] = {
        {"one 100 x 50 frame", {{100, 50}}, true, 128, 128},
        {"two different 300 x 300 frames", {{300, 300}, {300, 300}}, true, 1024, 512},
        {"three identical frames pack one picture", {{40, 40}, {40, 40}, {40, 40}}, false, 64, 64},
    };
    for (const auto& c : cases) {
        std::vector<FrameData> frames;
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            frames.push_back(frame(static_cast<int>(i), c.sizes[i].first, c.sizes[i].second,
                                   c.distinct ? static_cast<std::uint8_t>(10 + 40 * i) : 200));
        auto sheet = SpritesheetMaker::layout(frames);
        EXPECT_TRUE(sheet.complete) << c.name;
        EXPECT_EQ(sheet.binWidth, c.binW) << c.name;
        EXPECT_EQ(sheet.binHeight, c.binH) << c.name;
        kit::XmlDocument doc;
        auto subs = subTextures(sheet, doc);
        ASSERT_EQ(subs.size(), c.sizes.size()) << c.name;  // duplicates keep their own entry
        if (!c.distinct) {
            for (const auto& s : subs) EXPECT_EQ(s.attribute("x"), subs[0].attribute("x"));
        }
    }
}

TEST(SpritesheetMaker, DescriptionOfOneFrame) {
    std::vector<FrameData> frames{frame(0, 100, 50)};
    auto sheet = SpritesheetMaker::layout(frames);
    kit::XmlDocument doc;
    auto subs = subTextures(sheet, doc);
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(doc.root().attribute("imagePath"), "atlas.png");
    // Names count from one: index 0 becomes 0001.
    EXPECT_EQ(subs[0].attribute("name"), "stars0001");
    EXPECT_EQ(subs[0].attribute("width"), "100");
    EXPECT_EQ(subs[0].attribute("frameX"), "0");
    EXPECT_EQ(subs[0].attribute("frameWidth"), "100");
    EXPECT_EQ(subs[0].attribute("frameHeight"), "50");
}

// The common frame is the union of the bounds, here 200 x 100, because the second picture (30 to
// 80 across, 40 to 60 down) lies within the first. Offsets are stored negated, so a picture at 30,
// 40 gets -30, -40.
TEST(SpritesheetMaker, FrameOffsetsKeepTheirPlaceInACommonFrame) {
    std::vector<FrameData> frames{frame(0, 200, 100, 10), frame(1, 50, 20, 90, 30, 40)};
    auto sheet = SpritesheetMaker::layout(frames);
    kit::XmlDocument doc;
    auto subs = subTextures(sheet, doc);
    EXPECT_EQ(subs[1].attribute("frameX"), "-30");
    EXPECT_EQ(subs[1].attribute("frameY"), "-40");
    EXPECT_EQ(subs[1].attribute("frameWidth"), "200");
    EXPECT_EQ(subs[1].attribute("frameHeight"), "100");
}

TEST(SpritesheetMaker, OversizedFramesStopAtTheLargestSheet) {
    std::vector<FrameData> frames{frame(0, 2100, 10)};
    auto sheet = SpritesheetMaker::layout(frames);
    EXPECT_FALSE(sheet.complete);
    EXPECT_EQ(sheet.binWidth, SpritesheetMaker::MAX_SIZE);
    kit::XmlDocument doc;
    EXPECT_TRUE(subTextures(sheet, doc).empty());
}

// Padding adds zeros by size class and at least one zero, so 1000 becomes 01000 and not 1000. An
// exact power of two is kept, 128 staying 128, and zero gives 1.
TEST(SpritesheetMaker, NamesAndPowersOfTwo) {
    struct Case { int n; const char* padded; } names[] = {{1, "0001"}, {10, "0010"}, {100, "0100"}, {999, "0999"}, {1000, "01000"}};
    for (const auto& c : names) EXPECT_EQ(FrameData::padded(c.n), c.padded);
    struct P { double n; int p; } pows[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {71, 128}, {128, 128}, {425, 512}};
    for (const auto& c : pows) EXPECT_EQ(SpritesheetMaker::getNextPowerOfTwo(c.n), c.p) << c.n;
}
