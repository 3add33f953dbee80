// A masked container keeps its masked picture between frames: drawn again when what the mask or the content
// draws changed (or the render targets were lost), and not before. The content's texture is repainted behind
// the kit's back, so the screen shows whether the picture was drawn again.
#include <SDL.h>

#include <functional>
#include <optional>

#include "kit/display/Image.h"
#include "kit/display/MaskedContainer.h"
#include "kit/display/Quad.h"
#include "kit/display/RenderTexture.h"
#include "kit/display/Sprite.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/render/Renderer.h"

using namespace kit;

namespace {

const Rgba RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, YELLOW{255, 255, 0, 255},
    BLACK{0, 0, 0, 255};

struct Scene {
    std::shared_ptr<Sprite> holder;
    std::shared_ptr<MaskedContainer> masked;
    std::shared_ptr<Image> mask;     // an image: drawn into a layer, never a clip
    std::shared_ptr<Image> picture;  // a red 20 x 20 picture at (10, 10)
    std::shared_ptr<RenderTexture> surface;  // a drawing surface shown at (40, 40), empty at first
    std::shared_ptr<Texture> yellow;
};

// Repaints the picture's texture without the kit knowing.
void repaintBehindTheBack(const Scene& s, Rgba colour) {
    const std::uint8_t px[4] = {colour.r, colour.g, colour.b, colour.a};
    SDL_UpdateTexture(s.picture->texture()->sdlTexture(), nullptr, px, 4);
}

void sendRenderEvent(Runtime& runtime, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    runtime.handleEvent(e);
}

}  // namespace

class MaskedPictureTest : public HeadlessFixture {
protected:
    Scene makeScene() {
        Scene s;
        s.holder = Sprite::create();
        s.masked = MaskedContainer::create();
        s.mask = Image::create(runtime->textures().fromBitmap(Bitmap(1, 1, {255, 255, 255, 255})));
        s.mask->setQuadSize(60, 60);
        s.masked->setMask(s.mask);
        s.picture = Image::create(runtime->textures().fromBitmap(Bitmap(1, 1, RED)));
        s.picture->setQuadSize(20, 20);
        s.picture->setPosition(10, 10);
        s.picture->setSmoothing(TextureSmoothing::NONE);
        s.masked->addChild(s.picture);
        s.surface = RenderTexture::create(20, 20);
        auto shown = Image::create(s.surface);
        shown->setPosition(40, 40);
        s.masked->addChild(shown);
        s.yellow = runtime->textures().fromBitmap(Bitmap(1, 1, YELLOW));
        s.holder->addChild(s.masked);
        runtime->stage()->addChild(s.holder);
        return s;
    }
};

TEST_F(MaskedPictureTest, IsDrawnAgainOnlyAfterWhatItShowsChanged) {
    if (!runtime->painter().renderer()->supportsCustomBlends()) GTEST_SKIP();
    runtime->stage()->setColor(0x000000);
    struct Probe {
        double x, y;
        Rgba colour;
    };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool drawnAgain;
        std::optional<Probe> probe;  // a point showing the change (the picture green once drawn again)
    } cases[] = {
        {"nothing changed", [](Scene&) {}, false, Probe{20, 20, RED}},
        {"the picture moved", [](Scene& s) { s.picture->setX(30); }, true, Probe{45, 20, GREEN}},
        // The mask did not change: its kept layer still masks the new content.
        {"the picture moved past the mask's edge", [](Scene& s) { s.picture->setX(50); }, true, Probe{65, 20, BLACK}},
        {"the picture scaled", [](Scene& s) { s.picture->setScale(1.5); }, true, Probe{20, 20, GREEN}},
        {"the picture turned", [](Scene& s) { s.picture->setRotation(0.1); }, true, Probe{20, 20, GREEN}},
        {"the picture faded", [](Scene& s) { s.picture->setAlpha(0.5); }, true, Probe{20, 20, {0, 128, 0, 255}}},
        {"the picture hidden", [](Scene& s) { s.picture->setVisible(false); }, true, Probe{20, 20, BLACK}},
        {"the picture removed", [](Scene& s) { s.picture->removeFromParent(); }, true, Probe{20, 20, BLACK}},
        {"another texture shown", [](Scene& s) { s.picture->setTexture(s.yellow); }, true, Probe{20, 20, YELLOW}},
        {"a child added",
         [](Scene& s) {
             auto blue = Quad::create(10, 10, 0x0000ff);
             blue->setPosition(5, 45);
             s.masked->addChild(blue);
         },
         true, Probe{10, 50, BLUE}},
        {"the drawing surface stamped",
         [](Scene& s) {
             auto brush = Quad::create(10, 10, 0x0000ff);
             s.surface->draw(*brush);
         },
         true, Probe{45, 45, BLUE}},
        {"the mask moved", [](Scene& s) { s.mask->setX(2); }, true, Probe{20, 20, GREEN}},
        {"the mask inverted", [](Scene& s) { s.masked->setInverted(true); }, true, Probe{20, 20, BLACK}},
        {"the container moved by part of a pixel", [](Scene& s) { s.masked->setX(0.25); }, true,
         Probe{20, 20, GREEN}},
        {"an ancestor scaled", [](Scene& s) { s.holder->setScale(1.1); }, true, Probe{20, 20, GREEN}},
        // Whole pixels (a stage unit is two): the kept picture is put down one unit further on.
        {"the container moved by whole pixels", [](Scene& s) { s.masked->setX(1); }, false, Probe{30.5, 20, RED}},
        // Its own opacity is applied when the kept picture is put down.
        {"the container faded", [](Scene& s) { s.masked->setAlpha(0.5); }, false, Probe{20, 20, {128, 0, 0, 255}}},
        {"the render targets were reset",
         [this](Scene&) { sendRenderEvent(*runtime, SDL_RENDER_TARGETS_RESET); }, true, Probe{20, 20, GREEN}},
        // The device reset may make every texture again, so only the drawing is checked.
        {"the render device was reset", [this](Scene&) { sendRenderEvent(*runtime, SDL_RENDER_DEVICE_RESET); },
         true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s = makeScene();
        expectPixel(runtime->screenshot(), 20, 20, RED, "first frame");
        repaintBehindTheBack(s, GREEN);
        expectPixel(runtime->screenshot(), 20, 20, RED, "kept while nothing changed");
        EXPECT_EQ(s.masked->layerDraws(), 1);
        c.change(s);
        Bitmap shot = runtime->screenshot();
        EXPECT_EQ(s.masked->layerDraws(), c.drawnAgain ? 2 : 1);
        if (c.probe) expectPixel(shot, c.probe->x, c.probe->y, c.probe->colour, "after the change");
        runtime->screenshot();
        EXPECT_EQ(s.masked->layerDraws(), c.drawnAgain ? 2 : 1) << "kept again on the next frame";
        s.holder->removeFromParent(true);
    }
}

TEST_F(MaskedPictureTest, AMaskInsideAMaskedContainerStillShows) {
    if (!runtime->painter().renderer()->supportsCustomBlends()) GTEST_SKIP();
    runtime->stage()->setColor(0x000000);
    Scene s = makeScene();
    // The inner container masks a blue quad to its left half; its own layers cannot be kept by the outer one.
    auto inner = MaskedContainer::create();
    inner->addChild(Quad::create(20, 10, 0x0000ff));
    auto half = Image::create(runtime->textures().fromBitmap(Bitmap(1, 1, {255, 255, 255, 255})));
    half->setQuadSize(10, 10);
    inner->setMask(half);
    inner->setPosition(5, 45);
    s.masked->addChild(inner);
    for (int frame = 0; frame < 2; ++frame) {
        Bitmap shot = runtime->screenshot();
        expectPixel(shot, 8, 50, BLUE, "inside the inner mask");
        expectPixel(shot, 20, 50, BLACK, "outside the inner mask");
        expectPixel(shot, 20, 20, RED, "the outer content");
    }
    EXPECT_EQ(s.masked->layerDraws(), 2);  // drawn every frame
}
