/*
 * Draws small scenes and checks the painter through pixels read back, draw call counts and log
 * lines. Most tests put objects on the stage and take a screenshot, while the render target tests
 * push a target, draw into it, pop it and then read it or show it as an image. Tests that depend
 * on special blend modes skip themselves where the renderer lacks them, and one builds a software
 * renderer by hand to check what happens then.
 */
#include "kit/display/Image.h"
#include "kit/display/Quad.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"

using namespace kit;

using PainterTest = HeadlessFixture;

// Objects are drawn in the order they were added, so the later plain quads cannot join the first
// five across the images between them. Twelve objects end up in four calls.
TEST_F(PainterTest, BatchesBreakOnlyWhenTextureOrBlendChanges) {
    auto stage = runtime->stage();
    auto tex = runtime->textures().fromBitmap(Bitmap(4, 4, {255, 255, 255, 255}));
    auto addQuads = [&](int n, BlendMode mode) {
        for (int i = 0; i < n; ++i) {
            auto q = Quad::create(5, 5, 0x808080);
            q->setPosition(i * 6, 0);
            q->setBlendMode(mode);
            stage->addChild(q);
        }
    };
    addQuads(5, BlendMode::Auto);
    stage->addChild(Image::create(tex));
    stage->addChild(Image::create(tex));
    addQuads(3, BlendMode::Auto);
    addQuads(2, BlendMode::Add);
    runtime->stepFrame(0.04);
    // quads | two images of one texture | quads | added quads
    EXPECT_EQ(runtime->painter().drawCalls(), 4);
}

TEST_F(PainterTest, ContentScaleFollowsTheViewport) {
    EXPECT_DOUBLE_EQ(runtime->contentScaleFactor(), 2);
    // The viewport is 150 x 112.5 pixels for a 100 x 75 stage, which is 1.5 pixels per unit in
    // both directions.
    runtime->setViewport({50, 0, 150, 112.5});
    EXPECT_DOUBLE_EQ(runtime->contentScaleFactor(), 1.5);
    auto q = Quad::create(10, 10, 0xffffff);
    runtime->stage()->addChild(q);
    auto outside = Quad::create(10, 10, 0xffffff);  // left of the stage: clipped away
    outside->setX(-10);
    runtime->stage()->addChild(outside);
    Bitmap shot = runtime->screenshot();
    // Stage (5, 5) is at pixel 50 + 7.5 across, 7.5 down.
    EXPECT_EQ(shot.pixel(57, 7).r, 255);
    // The outside quad would cover pixels 35 to 50, so pixel 45 stays black only if drawing is
    // clipped to the viewport.
    EXPECT_EQ(shot.pixel(45, 7).r, 0);
}

TEST_F(PainterTest, EraseAndMaskWorkInRenderTargets) {
    // Without custom blends these modes fall back to normal drawing, and the alpha checks below
    // could not hold.
    if (!runtime->painter().renderer()->supportsCustomBlends()) GTEST_SKIP() << "no custom blends here";
    Painter& painter = runtime->painter();
    const TextureFactory& textures = runtime->textures();

    auto layer = textures.createRenderTarget(16, 16);
    ASSERT_TRUE(painter.pushRenderTarget(layer));
    painter.clear(0xff0000, 1);
    auto hole = Quad::create(8, 8, 0xffffff);
    hole->setPosition(4, 4);
    hole->setBlendMode(BlendMode::Erase);
    // Objects can be drawn straight into the pushed target without being on the stage. The hole
    // covers 4 to 12, so (8, 8) is erased and (1, 1) keeps its red.
    painter.drawObject(*hole);
    painter.popRenderTarget();
    Bitmap erased = painter.readPixels(layer);
    EXPECT_EQ(erased.pixel(8, 8).a, 0);
    EXPECT_EQ(erased.pixel(1, 1), (Rgba{255, 0, 0, 255}));

    // A mask opaque on its left half keeps the left half of the target only.
    Bitmap maskPixels(2, 1, {0, 0, 0, 255});
    maskPixels.setPixel(1, 0, {0, 0, 0, 0});
    auto mask = Image::create(textures.fromBitmap(maskPixels));
    // The two mask pixels are stretched to eight columns each. Smoothing would blend their alpha
    // across the middle and soften the edge.
    mask->setSmoothing(TextureSmoothing::NONE);
    mask->setQuadSize(16, 16);
    mask->setBlendMode(BlendMode::Mask);
    auto content = textures.createRenderTarget(16, 16);
    painter.pushRenderTarget(content);
    painter.clear(0x00ff00, 1);
    painter.drawObject(*mask);
    painter.popRenderTarget();
    Bitmap masked = painter.readPixels(content);
    // The mask is black, yet the kept half stays pure green: only the mask's alpha matters.
    EXPECT_EQ(masked.pixel(3, 8), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(masked.pixel(12, 8).a, 0);
}

TEST_F(PainterTest, RenderTargetKeepsWhatIsDrawnAndDrawsAsATexture) {
    Painter& painter = runtime->painter();
    // The last argument is the target's scale: 20 units at scale 2 make 40 pixels, while drawing
    // and placing still use units.
    auto target = runtime->textures().createRenderTarget(20, 20, 2);
    EXPECT_EQ(target->root()->pixelWidth(), 40);
    auto blob = Quad::create(10, 10, 0x0000ff);
    painter.pushRenderTarget(target);
    painter.drawObject(*blob);
    painter.popRenderTarget();
    auto image = Image::create(target);
    image->setPosition(50, 30);
    runtime->stage()->addChild(image);
    Bitmap shot = runtime->screenshot();
    expectPixel(shot, 55, 35, {0, 0, 255, 255}, "drawn into the target");
    // The image spans 50 to 70 across and 30 to 50 down, but the blob fills only its first 10
    // units, so the black stage shows through here.
    expectPixel(shot, 65, 45, {0, 0, 0, 255}, "the target's empty part is transparent");
}

TEST_F(PainterTest, HiddenAndTransparentObjectsAreNotDrawnButVertexAlphaIs) {
    auto stage = runtime->stage();
    auto hidden = Quad::create(10, 10, 0xffffff);
    hidden->setVisible(false);
    auto clear = Quad::create(10, 10, 0xffffff);
    clear->setPosition(20, 0);
    clear->setAlpha(0);
    auto fade = Quad::create(10, 10, 0xffffff);
    fade->setPosition(40, 0);
    fade->setVertexAlpha(1, 0);
    fade->setVertexAlpha(3, 0);  // fades out to the right
    stage->addChild(hidden);
    stage->addChild(clear);
    stage->addChild(fade);
    Bitmap shot = runtime->screenshot();
    expectPixel(shot, 5, 5, {0, 0, 0, 255}, "hidden");
    expectPixel(shot, 25, 5, {0, 0, 0, 255}, "alpha 0");
    // The quad spans pixels 80 to 100. Near its left edge alpha is about 0.88, giving roughly 223,
    // and at pixel 98 about 0.08, giving roughly 19.
    EXPECT_GT(shot.pixel(82, 10).r, 200);
    EXPECT_LT(shot.pixel(98, 10).r, 40);
}

TEST_F(PainterTest, BlendModesCombineWithWhatIsBelow) {
    if (!runtime->painter().renderer()->supportsCustomBlends()) GTEST_SKIP() << "no custom blends here";
    runtime->stage()->setColor(0xc86440);  // 200, 100, 64
    // The red channel, with 128 drawn over 200, shows each rule: Normal at half alpha gives 164,
    // Add gives 200 + 64 capped at 255, Multiply gives 128 * 200 / 255 = 100, and Screen gives 200
    // + 128 - 100 = 228. None writes 128 whatever the alpha.
    struct Case {
        BlendMode mode;
        double alpha;
        Rgba want;
    } cases[] = {
        {BlendMode::Normal, 0.5, {164, 114, 96, 255}},
        {BlendMode::Add, 0.5, {255, 164, 128, 255}},
        {BlendMode::Multiply, 1, {100, 50, 32, 255}},
        {BlendMode::Screen, 1, {228, 178, 160, 255}},
        {BlendMode::None, 0.5, {128, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        auto q = Quad::create(20, 20, 0x808080);
        q->setAlpha(c.alpha);
        q->setBlendMode(c.mode);
        runtime->stage()->addChild(q);
        Bitmap shot = runtime->screenshot();
        expectPixel(shot, 10, 10, c.want, blendModeName(c.mode), 3);
        // Each quad has to go before the next round, or the next mode would blend with it instead
        // of the stage colour.
        q->removeFromParent(true);
    }
}

TEST(PainterSoftware, ARendererWithoutCustomBlendsIsReportedOnceAndDrawsNormally) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(sdl);
    Log::inst().clear();
    {
        // The inner scope ends the painter and the renderer object before the surface they draw
        // into is freed.
        auto renderer = std::make_shared<Renderer>(sdl);
        EXPECT_FALSE(renderer->supportsCustomBlends());
        Painter painter(renderer);
        painter.setStageSize(32, 32);
        auto root = Quad::create(16, 16, 0xffffff);
        root->setBlendMode(BlendMode::Erase);
        painter.renderFrame(*root, 0x000000);
        // A second frame with the same mode shows that the report is not repeated.
        painter.renderFrame(*root, 0x000000);
        EXPECT_EQ(painter.readPixels().pixel(4, 4), (Rgba{255, 255, 255, 255}));
    }
    int reports = 0;
    for (const auto& line : Log::inst().lines()) reports += line.find("no custom blend modes") != std::string::npos;
    EXPECT_EQ(reports, 1);
    SDL_FreeSurface(surface);
}

TEST_F(PainterTest, ADisposedObjectPutBackOnTheStageStillDraws) {
    auto q = Quad::create(10, 10, 0xffffff);
    runtime->stage()->addChild(q);
    // This disposes the quad as well as removing it; the local pointer keeps the object alive for
    // reuse.
    q->removeFromParent(true);
    runtime->stage()->addChild(q);  // reused after its dispose
    expectPixel(runtime->screenshot(), 5, 5, {255, 255, 255, 255}, "reused quad");
}
