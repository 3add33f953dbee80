#pragma once
// A headless runtime for drawing tests: a 200 x 150 pixel surface showing a 100 x 75 stage (content scale 2).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "kit/display/Stage.h"
#include "kit/render/Painter.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/Bitmap.h"
#include "kit/textures/TextureFactory.h"

class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kit::RuntimeConfig config;
        config.headless = true;
        config.windowWidth = 200;
        config.windowHeight = 150;
        config.stageWidth = 100;
        config.stageHeight = 75;
        config.resizable = false;
        runtime = kit::Runtime::create(config);
        ASSERT_TRUE(runtime) << "no headless renderer";
    }
    void TearDown() override { runtime.reset(); }

    // Checks the pixel under a stage point of a screenshot, within tolerance per channel.
    static void expectPixel(const kit::Bitmap& shot, double stageX, double stageY, kit::Rgba want,
                            const std::string& what, int tolerance = 6) {
        kit::Rgba got = shot.pixel(static_cast<int>(stageX * 2), static_cast<int>(stageY * 2));
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }

    std::shared_ptr<kit::Runtime> runtime;
};
