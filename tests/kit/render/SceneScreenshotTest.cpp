/*
 * Draws a small scene without a visible window and checks single pixels of the result. The first
 * test builds two atlases, adds quads, nested sprites and atlas images to the stage, takes one
 * screenshot and probes it at points chosen so that a wrong turn, pivot, tint or region would show
 * another colour. The second test writes a screenshot to disk and loads it again. Both rely on the
 * fixture's runtime and its 200 x 150 pixel output.
 */
#include <numbers>

#include "kit/display/Image.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/textures/TextureAtlas.h"

using namespace kit;

namespace {
constexpr double PI = std::numbers::pi;

// 16 x 8 pixels: yellow left half, cyan right half.
const char* ATLAS_A = R"(<TextureAtlas imagePath="a.png">
  <SubTexture name="a_left" x="0" y="0" width="8" height="8"/>
  <SubTexture name="a_right" x="8" y="0" width="8" height="8"/>
</TextureAtlas>)";
// 16 x 16 pixels of magenta at scale 2, trimmed from a 32 x 32 picture with 8 pixels of margin.
const char* ATLAS_B = R"(<TextureAtlas imagePath="b@2x.png">
  <SubTexture name="b" x="0" y="0" width="16" height="16" frameX="-8" frameY="-8" frameWidth="32" frameHeight="32"/>
</TextureAtlas>)";
}  // namespace

using SceneScreenshot = HeadlessFixture;

TEST_F(SceneScreenshot, NestedTransformsAlphaTintAndAtlasesLandWhereExpected) {
    auto stage = runtime->stage();
    stage->setColor(0x000040);
    const TextureFactory& textures = runtime->textures();

    Bitmap aPixels(16, 8, {255, 255, 0, 255});
    aPixels.fillRect(8, 0, 8, 8, {0, 255, 255, 255});
    auto atlasA = TextureAtlas::create(textures.fromBitmap(aPixels, 1), ATLAS_A);
    auto atlasB = TextureAtlas::create(textures.fromBitmap(Bitmap(16, 16, {255, 0, 255, 255}), 2), ATLAS_B);
    ASSERT_TRUE(atlasA->getTexture("a_right"));
    ASSERT_TRUE(atlasB->getTexture("b"));
    // The width counts the untrimmed frame in points: 32 pixels at scale 2 give 16, not the 8
    // points of the stored region.
    EXPECT_DOUBLE_EQ(atlasB->getTexture("b")->width(), 16);

    auto red = Quad::create(20, 20, 0xff0000);
    red->setPosition(10, 10);
    stage->addChild(red);

    // Two quarter turns make a half turn about (60, 20): the quad ends up left of and above that point.
    auto outer = Sprite::create();
    outer->setPosition(60, 20);
    outer->setRotation(PI / 2);
    auto inner = Sprite::create();
    inner->setRotation(PI / 2);
    // Unturned, the quad would span x 60 to 70 and y 20 to 26. After the half turn it spans x 50
    // to 60 and y 14 to 20, so (55, 17) is green and (65, 23) is background.
    inner->addChild(Quad::create(10, 6, 0x00ff00));
    outer->addChild(inner);
    stage->addChild(outer);

    // Turned a quarter about its centre, half transparent.
    auto turned = Quad::create(20, 10, 0x00ffff);
    turned->setPivotX(10);
    turned->setPivotY(5);
    turned->setPosition(30, 50);
    turned->setRotation(PI / 2);
    // Upright, the quad spans x 25 to 35 and y 40 to 60. Half of cyan over half of the background
    // (0, 0, 64) gives green 127.5 and blue 127.5 + 32, hence the expected 128 and 160.
    turned->setAlpha(0.5);
    stage->addChild(turned);

    auto tinted = Image::create(atlasA->getTexture("a_left"));
    tinted->setColor(0x00ffff);  // yellow tinted cyan shows green
    tinted->setPosition(70, 40);
    stage->addChild(tinted);
    auto plain = Image::create(atlasA->getTexture("a_right"));
    plain->setPosition(80, 40);
    stage->addChild(plain);
    auto trimmed = Image::create(atlasB->getTexture("b"));
    // The 8 pixel margin is 4 points, so magenta starts at (74, 59) and ends at (82, 67). The
    // probe at (71, 56) falls inside the frame but outside the picture.
    trimmed->setPosition(70, 55);
    stage->addChild(trimmed);

    Bitmap shot = runtime->screenshot();
    ASSERT_EQ(shot.width(), 200);
    ASSERT_EQ(shot.height(), 150);
    struct Case {
        const char* what;
        double x, y;
        Rgba want;
    } cases[] = {
        {"background", 5, 70, {0, 0, 64, 255}},
        {"red quad", 20, 20, {255, 0, 0, 255}},
        {"nested half turn", 55, 17, {0, 255, 0, 255}},
        {"nothing where no turn would put it", 65, 23, {0, 0, 64, 255}},
        {"pivoted quarter turn, half alpha", 30, 43, {0, 128, 160, 255}},
        {"not where the unturned quad would be", 38, 50, {0, 0, 64, 255}},
        {"tinted atlas image", 74, 44, {0, 255, 0, 255}},
        {"second region of the atlas", 84, 44, {0, 255, 255, 255}},
        {"trimmed texture drawn inside its frame", 78, 63, {255, 0, 255, 255}},
        {"the trimmed margin stays empty", 71, 56, {0, 0, 64, 255}},
    };
    // Probe points use the same units as the positions set above, not the pixels of the
    // screenshot.
    for (const Case& c : cases) expectPixel(shot, c.x, c.y, c.want, c.what);
}

TEST_F(SceneScreenshot, ScreenshotFileIsWrittenAndReadable) {
    runtime->stage()->setColor(0x336699);
    std::string path = std::string(POMKINS_BINARY_DIR) + "/scene_screenshot_test.png";
    ASSERT_TRUE(runtime->saveScreenshot(path));
    auto back = Bitmap::load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 200);
    EXPECT_EQ(back->pixel(10, 10), (Rgba{0x33, 0x66, 0x99, 255}));
}
