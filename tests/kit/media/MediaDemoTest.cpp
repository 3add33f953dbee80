/*
 * Runs the built demo program without a window for five frames, lets it save a screenshot and
 * compares chosen pixels with the expected colours. The demo is a separate process, so it has to
 * be built first, and its exit code and the picture file are the only results that come back. A
 * hole or a masked-off area is recognised by the sky showing through.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/textures/Bitmap.h"

using namespace kit;

// The demo's media pieces as they show after a few headless frames.
TEST(MediaDemo, MasksClipsCanvasAndButtonsShow) {
    std::string exe = std::string(POMKINS_BINARY_DIR) + "/apps/pomkins-demo/pomkins-demo";
    ASSERT_TRUE(std::filesystem::exists(exe)) << "build the pomkins-demo target first: " << exe;
    std::string shot = std::string(POMKINS_BINARY_DIR) + "/media_demo_test.png";
    // A picture left by an earlier run would otherwise let the test pass even if the demo saved
    // nothing.
    std::filesystem::remove(shot);
    std::string cmd = exe + " --headless --frames 5 --shot " + shot;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto bmp = Bitmap::load(shot);
    ASSERT_TRUE(bmp);
    // The sky is judged by its hue, blue at least 41 above red, so its exact shade may vary from
    // place to place.
    auto isSky = [](Rgba c) { return c.b > c.r + 40; };
    struct Case {
        const char* what;
        int x, y;  // pixels (stage units x 2)
        bool sky;
        Rgba want;
    } cases[] = {
        {"a red stripe through the round mask", 110, 180, false, {0xe0, 0x20, 0x20, 255}},
        {"outside the round mask", 52, 236, true, {}},
        {"a yellow stripe inside the clip", 250, 150, false, {0xff, 0xe0, 0x00, 255}},
        {"outside the clip", 230, 130, true, {}},
        {"a painted dot on the canvas", 440, 150, false, {0x80, 0xff, 0x80, 255}},
        {"the canvas", 480, 200, false, {0x30, 0x50, 0x70, 255}},
        {"the hole rubbed out of the canvas", 540, 212, true, {}},
        {"the promo button", 300, 92, false, {0xa0, 0xe0, 0xff, 255}},
    };
    for (const Case& c : cases) {
        Rgba got = bmp->pixel(c.x, c.y);
        if (c.sky) {
            EXPECT_TRUE(isSky(got)) << c.what << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
            // Sky rows carry an empty colour, which must not be compared.
            continue;
        }
        EXPECT_NEAR(got.r, c.want.r, 8) << c.what;
        EXPECT_NEAR(got.g, c.want.g, 8) << c.what;
        EXPECT_NEAR(got.b, c.want.b, 8) << c.what;
    }
}
