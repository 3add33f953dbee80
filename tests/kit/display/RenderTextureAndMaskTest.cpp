/*
 * Draws small quads into render textures and masked containers, then reads single pixels back to
 * see what remains. The render texture tests stamp a brush that never joins the stage and judge
 * the result through an Image in a screenshot or from the texture's own pixels. The mask tests
 * build a small tree on the stage and probe points inside and outside the mask. Direct texture
 * reads count pixels, two to a stage unit here.
 */
#include "kit/display/Image.h"
#include "kit/display/MaskedContainer.h"
#include "kit/display/Quad.h"
#include "kit/display/RenderTexture.h"
#include "kit/display/Sprite.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/render/Renderer.h"

using namespace kit;

using RenderTextureTest = HeadlessFixture;

TEST_F(RenderTextureTest, KeepsStampsUntilClearedUnlessNotPersistent) {
    struct Case {
        const char* what;
        bool persistent;
        bool firstKept;
    } cases[] = {{"persistent", true, true}, {"not persistent", false, false}};
    for (const Case& c : cases) {
        auto surface = RenderTexture::create(40, 20, c.persistent);  // at the content scale, 2
        ASSERT_FALSE(surface->isEmpty());
        EXPECT_DOUBLE_EQ(surface->width(), 40);
        auto brush = Quad::create(10, 10, 0xffff00);  // never on the stage
        surface->draw(*brush);
        // The brush stays at its origin and the matrix moves the second stamp to x 20..30 of the
        // surface. With the image at (10, 10) that is stage x 30..40, so 35 probes the second
        // stamp and 15 the first.
        Matrix right;
        right.translate(20, 0);
        surface->draw(*brush, &right);
        auto shown = Image::create(surface);
        shown->setPosition(10, 10);
        runtime->stage()->addChild(shown);
        Bitmap shot = runtime->screenshot();
        expectPixel(shot, 35, 15, {255, 255, 0, 255}, std::string(c.what) + ": second stamp");
        expectPixel(shot, 15, 15, c.firstKept ? Rgba{255, 255, 0, 255} : Rgba{0, 0, 0, 255},
                    std::string(c.what) + ": first stamp");
        // The image goes before the next case, or its first stamp could still show where the next
        // surface must have none.
        shown->removeFromParent(true);
    }
}

TEST_F(RenderTextureTest, EraseStampsCutHolesAndClearEmpties) {
    if (!runtime->painter().renderer()->supportsCustomBlends()) GTEST_SKIP();
    auto surface = RenderTexture::create(20, 20);
    surface->clear(0x00ff00, 1);
    auto rubber = Quad::create(6, 6);
    rubber->setPosition(7, 7);
    rubber->setBlendMode(BlendMode::Erase);
    surface->drawBundled([&] {
        // The hole spans units 7..13, which is pixels 14..26, so (20, 20) lies in it and (4, 4)
        // does not. Erasing the same place twice must still leave alpha 0.
        surface->draw(*rubber);
        surface->draw(*rubber);
    });
    Bitmap pixels = runtime->painter().readPixels(std::static_pointer_cast<Texture>(surface));
    EXPECT_EQ(pixels.pixel(20, 20).a, 0);    // stage unit 10 at scale 2
    EXPECT_EQ(pixels.pixel(4, 4).g, 255);
    surface->clear();
    EXPECT_EQ(runtime->painter().readPixels(std::static_pointer_cast<Texture>(surface)).pixel(4, 4).a, 0);
}

using MaskedContainerTest = HeadlessFixture;

TEST_F(MaskedContainerTest, ChildrenShowOnlyThroughTheMask) {
    if (!runtime->painter().renderer()->supportsCustomBlends()) GTEST_SKIP();
    runtime->stage()->setColor(0x000080);
    // Half opacity mixes the red child with the blue stage: 255 x 0.5 gives 128 red and 128 x 0.5
    // gives 64 blue.
    struct Case {
        const char* what;
        bool inverted;
        double alpha;
        Rgba inside, outside;
    } cases[] = {
        {"mask", false, 1, {255, 0, 0, 255}, {0, 0, 128, 255}},
        {"inverted", true, 1, {0, 0, 128, 255}, {255, 0, 0, 255}},
        {"half transparent container", false, 0.5, {128, 0, 64, 255}, {0, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        auto holder = Sprite::create();
        holder->setPosition(20, 10);
        holder->setScale(1.5);
        auto masked = MaskedContainer::create();
        masked->addChild(Quad::create(40, 40, 0xff0000));
        auto window = Quad::create(20, 20);
        window->setPosition(10, 10);
        masked->setMask(window);
        masked->setInverted(c.inverted);
        masked->setAlpha(c.alpha);
        holder->addChild(masked);
        runtime->stage()->addChild(holder);
        Bitmap shot = runtime->screenshot();
        // The mask covers container (10..30), i.e. stage 35..65 across and 25..55 down.
        expectPixel(shot, 50, 40, c.inside, std::string(c.what) + ": inside the mask");
        // (28, 18) is about (5.3, 5.3) in the container: on the 40 x 40 child, but before the mask
        // starts at 10.
        expectPixel(shot, 28, 18, c.outside, std::string(c.what) + ": outside the mask");
        // The scaled child ends at stage x 80, so 90 keeps the stage's blue even when the mask is
        // inverted.
        expectPixel(shot, 90, 70, {0, 0, 128, 255}, std::string(c.what) + ": beyond the children");
        holder->removeFromParent(true);
    }
}

TEST_F(MaskedContainerTest, WithoutAMaskItIsAPlainContainer) {
    auto masked = MaskedContainer::create();
    masked->addChild(Quad::create(10, 10, 0xffffff));
    runtime->stage()->addChild(masked);
    expectPixel(runtime->screenshot(), 5, 5, {255, 255, 255, 255}, "no mask");
    masked->dispose();
    masked->dispose();
}
