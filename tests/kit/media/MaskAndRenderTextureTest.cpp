/*
 * Compares masks, clips and render textures with known colours on a red stage. Each test builds a
 * small tree or stamps a texture, takes a screenshot and probes points whose colour tells which
 * rule was applied: red means that nothing covers the stage there. An upright rectangle as mask
 * clips by its shape alone, while a turned quad, an image or a sprite masks by the pixels it
 * draws. Render textures are also read directly, at two pixels per unit.
 */
#include <cmath>

#include "kit/display/Image.h"
#include "kit/display/MaskedContainer.h"
#include "kit/display/Quad.h"
#include "kit/display/RenderTexture.h"
#include "kit/display/Sprite.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/render/Renderer.h"
#include "kit/textures/Texture.h"

using namespace kit;

namespace {
const Rgba RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};

class MediaDrawing : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // Without a runtime there is no renderer to ask, so this must come before the blend check.
        // A skip in SetUp keeps the test body from running.
        if (!runtime) return;
        if (!runtime->painter().renderer()->supportsCustomBlends()) GTEST_SKIP() << "no custom blends here";
        runtime->stage()->setColor(0xff0000);
    }
    // A masked container over the whole stage holding one green 60 x 60 quad at the origin.
    std::shared_ptr<MaskedContainer> maskedGreen() {
        auto box = MaskedContainer::create();
        box->addChild(Quad::create(60, 60, 0x00ff00));
        // The box goes on the stage at once; a test that wants it elsewhere has to add it to
        // another parent afterwards.
        runtime->stage()->addChild(box);
        return box;
    }
    struct Probe {
        const char* what;
        double x, y;
        Rgba want;
    };
    // Checks one finished screenshot, so the probes of a group all see the same frame.
    void expectAll(const Bitmap& shot, std::initializer_list<Probe> probes) {
        for (const Probe& p : probes) expectPixel(shot, p.x, p.y, p.want, p.what);
    }
};
}  // namespace

TEST_F(MediaDrawing, PixelMaskShowsContentOnlyWhereTheMaskIsOpaque) {
    auto box = maskedGreen();
    // A 20 x 20 mask at (20, 20), opaque on its left half only, and hidden: that must not matter.
    Bitmap maskPixels(2, 1, {0, 0, 0, 255});
    // The second pixel is made clear. Stretched to 20 x 20 at (20, 20), the mask is opaque over x
    // 20..30 and clear over 30..40.
    maskPixels.setPixel(1, 0, {0, 0, 0, 0});
    auto mask = Image::create(runtime->textures().fromBitmap(maskPixels));
    // Without smoothing the two pixels do not blend into each other, and the edge at x 30 stays
    // sharp.
    mask->setSmoothing(TextureSmoothing::NONE);
    mask->setQuadSize(20, 20);
    mask->setPosition(20, 20);
    mask->setVisible(false);
    box->setMask(mask);
    expectAll(runtime->screenshot(), {
                                         {"opaque half of the mask", 25, 30, GREEN},
                                         {"clear half of the mask", 35, 30, RED},
                                         {"content outside the mask", 5, 5, RED},
                                         {"content below the mask", 30, 50, RED},
                                     });
}

TEST_F(MediaDrawing, PixelMaskMovesWithTheContainerAndKeepsItsOpacity) {
    auto box = maskedGreen();
    auto mask = Sprite::create();  // a mask made of two quads: their union shows
    auto a = Quad::create(10, 10);
    auto b = Quad::create(10, 10);
    b->setPosition(30, 30);
    mask->addChild(a);
    mask->addChild(b);
    box->setMask(mask);
    // The mask is not a child of the box, yet it must move with it: its quads land at (10, 5) and
    // (40, 35) on the stage. (30, 25) is (20, 20) in the box, which neither quad covers.
    box->setPosition(10, 5);
    // Half green over the red stage gives 128 in both channels.
    box->setAlpha(0.5);
    Bitmap shot = runtime->screenshot();
    expectAll(shot, {
                        {"first mask quad", 15, 10, {128, 128, 0, 255}},
                        {"second mask quad", 45, 40, {128, 128, 0, 255}},
                        {"between them", 30, 25, RED},
                    });
}

TEST_F(MediaDrawing, RectangleMaskClipsEvenAtOpacityZero) {
    auto box = maskedGreen();
    auto clip = Quad::create(20, 20);
    clip->setPosition(10, 10);
    // An upright quad is used only for its outline, so its opacity must not fade the content. It
    // covers 10..30 both ways.
    clip->setAlpha(0);
    box->setMask(clip);
    expectAll(runtime->screenshot(), {
                                         {"inside the rectangle", 15, 15, GREEN},
                                         {"right of it", 35, 15, RED},
                                         {"above it", 15, 5, RED},
                                     });
    // Turned, it is no longer a screen rectangle: drawn as a pixel mask (a diamond).
    clip->setAlpha(1);
    // With the pivot at the quad's own centre, the position below places that centre at (30, 30)
    // and the turn keeps it there.
    clip->setPivotX(10);
    clip->setPivotY(10);
    clip->setPosition(30, 30);
    // Half the diagonal of the 20 x 20 quad is about 14.1, so its bounds start near 15.9. (18, 18)
    // is inside those bounds, but 12 + 12 = 24 from the centre along the axes is well beyond 14.1,
    // so it is outside the diamond.
    clip->setRotation(M_PI / 4);
    expectAll(runtime->screenshot(), {
                                         {"centre of the diamond", 30, 30, GREEN},
                                         {"corner of its bounds", 18, 18, RED},
                                     });
}

TEST_F(MediaDrawing, NestedClipsIntersect) {
    auto outer = MaskedContainer::create();
    auto outerClip = Quad::create(30, 30);
    outer->setMask(outerClip);
    auto inner = maskedGreen();
    auto innerClip = Quad::create(30, 30);
    // The outer clip covers 0..30 and the inner 15..45, which leaves 15..30 in common.
    innerClip->setPosition(15, 15);
    inner->setMask(innerClip);
    // maskedGreen already put this box on the stage. It has to leave there when it joins the outer
    // one, or (40, 40) would show green.
    outer->addChild(inner);
    runtime->stage()->addChild(outer);
    expectAll(runtime->screenshot(), {
                                         {"inside both", 20, 20, GREEN},
                                         {"inside the inner only", 40, 40, RED},
                                         {"inside the outer only", 5, 5, RED},
                                     });
}

TEST_F(MediaDrawing, EraseMakesHolesInARenderTexture) {
    auto rt = RenderTexture::create(runtime->textures(), 40, 40, true, 2);
    ASSERT_TRUE(rt->isValid());
    rt->clear(0x0000ff, 1);
    auto brush = Quad::create(10, 10);
    // The hole covers 15..25 in the texture. The layer sits at (10, 10), so it shows at 25..35 on
    // the stage, and (20, 20) in the texture is pixel (40, 40).
    brush->setPosition(15, 15);
    brush->setBlendMode(BlendMode::Erase);
    rt->draw(*brush);
    auto layer = Image::create(rt);
    layer->setPosition(10, 10);
    runtime->stage()->addChild(layer);
    expectAll(runtime->screenshot(), {
                                         {"the hole shows the stage", 30, 30, RED},
                                         {"the layer around it", 14, 14, BLUE},
                                     });
    EXPECT_EQ(rt->readPixels().pixel(40, 40).a, 0);
}

TEST_F(MediaDrawing, RenderTextureKeepsItsDrawingAcrossFrames) {
    auto rt = RenderTexture::create(runtime->textures(), 50, 50, true, 2);
    auto canvas = Image::create(rt);
    runtime->stage()->addChild(canvas);
    auto stamp = Quad::create(10, 10, 0x00ff00);
    stamp->setPosition(5, 5);
    rt->draw(*stamp);
    // Frames are drawn between the stamps, so the texture has to keep its content while other
    // drawing goes on.
    for (int i = 0; i < 3; ++i) runtime->stepFrame(0.04);
    stamp->setPosition(30, 5);
    stamp->setColor(0x0000ff);
    rt->draw(*stamp);
    runtime->stepFrame(0.04);
    Matrix m;
    m.translate(5, 30);
    // The matrix takes the place of the stamp's own position. Were the two added, the stamp would
    // land at (35, 35) and colour the probe at (40, 40), which must stay red.
    rt->draw(*stamp, &m, 0.5);  // at another place and half opaque
    expectAll(runtime->screenshot(), {
                                         {"first stamp", 10, 10, GREEN},
                                         {"second stamp", 35, 10, BLUE},
                                         {"matrix stamp", 10, 35, {128, 0, 128, 255}},
                                         {"nothing drawn here", 40, 40, RED},
                                     });

    // One that is not persistent starts every draw (or bundle) from clear.
    auto fresh = RenderTexture::create(runtime->textures(), 50, 50, false, 2);
    // The stamps cover units 5..15 and 30..40, so pixels (20, 20) and (70, 20) are inside the
    // first and the second. After two separate draws just the second is left.
    stamp->setPosition(5, 5);
    fresh->draw(*stamp);
    stamp->setPosition(30, 5);
    fresh->draw(*stamp);
    Bitmap px = fresh->readPixels();
    EXPECT_EQ(px.pixel(20, 20).a, 0);
    EXPECT_EQ(px.pixel(70, 20).a, 255);
    // In a bundle the texture is cleared once at the start, so both stamps remain. The brush may
    // be moved between draws, since each draw uses the position it has at that moment.
    fresh->drawBundled([&] {
        stamp->setPosition(5, 5);
        fresh->draw(*stamp);
        stamp->setPosition(30, 5);
        fresh->draw(*stamp);
    });
    px = fresh->readPixels();
    EXPECT_EQ(px.pixel(20, 20).a, 255);
    EXPECT_EQ(px.pixel(70, 20).a, 255);
}

TEST_F(MediaDrawing, PixelMaskInsideAClipIsClippedToo) {
    auto outer = MaskedContainer::create();
    auto clip = Quad::create(25, 75);  // the left quarter of the stage
    outer->setMask(clip);
    auto inner = MaskedContainer::create();
    inner->addChild(Quad::create(60, 60, 0x00ff00));
    auto round = Sprite::create();
    round->addChild(Quad::create(40, 40));  // a sprite: drawn as a pixel mask
    inner->setMask(round);
    outer->addChild(inner);
    runtime->stage()->addChild(outer);
    // The content reaches 60, the mask 40 and the clip 25. (30, 10) fails only the clip, and (10,
    // 50) fails only the mask.
    expectAll(runtime->screenshot(), {
                                         {"inside both", 10, 10, GREEN},
                                         {"inside the mask, outside the clip", 30, 10, RED},
                                         {"outside the mask", 10, 50, RED},
                                     });
    // Touches outside the mask pass through to what is below.
    EXPECT_EQ(inner->hitTest({10, 10}), inner->getChildAt(0).get());
    // (50, 50) is still on the 60 x 60 child, so a null result can only come from the mask. Asking
    // the inner container directly keeps the outer clip out of this.
    EXPECT_EQ(inner->hitTest({50, 50}), nullptr);
}
