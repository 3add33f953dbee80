/*
 * Runs the built demo program as a separate process and checks the picture it leaves behind. The
 * demo must already be built, must exit with 0 and must write a 1024 x 768 image before any colour
 * is compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/textures/Bitmap.h"

using namespace kit;

// The demo app steps its scene headless and saves a screenshot; the scene's fixed parts must be in it.
TEST(DemoApp, StepsFramesAndSavesAScreenshot) {
    std::string exe = std::string(POMKINS_BINARY_DIR) + "/apps/pomkins-demo/pomkins-demo";
    ASSERT_TRUE(std::filesystem::exists(exe)) << "build the pomkins-demo target first: " << exe;
    std::string shot = std::string(POMKINS_BINARY_DIR) + "/demo_screenshot_test.png";
    // A picture left by an earlier run would otherwise let the test pass even if the demo wrote
    // nothing.
    std::filesystem::remove(shot);
    std::string cmd = exe + " --headless --frames 5 --shot " + shot;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto bmp = Bitmap::load(shot);
    ASSERT_TRUE(bmp);
    ASSERT_EQ(bmp->width(), 1024);
    ASSERT_EQ(bmp->height(), 768);
    struct Case {
        const char* what;
        int x, y;
        Rgba want;
    } cases[] = {
        {"sky at the top", 20, 4, {0x4f, 0xa3, 0xe0, 255}},
        {"ground", 20, 740, {0x3c, 0x9a, 0x3c, 255}},
        {"the draggable box", 600, 600, {0xff, 0x90, 0x30, 255}},
        {"the sun", 760, 220, {0xff, 0xd2, 0x3c, 255}},
    };
    for (const Case& c : cases) {
        Rgba got = bmp->pixel(c.x, c.y);
        // Each channel may differ by up to 8, so the sky's red of 79 passes from 71 to 87.
        EXPECT_NEAR(got.r, c.want.r, 8) << c.what;
        EXPECT_NEAR(got.g, c.want.g, 8) << c.what;
        EXPECT_NEAR(got.b, c.want.b, 8) << c.what;
    }
}
