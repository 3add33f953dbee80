/*
 * Checks that textures come back after the graphics device drops them. SetUp() fills a stage with
 * one picture for each way of making a texture and notes the reset events the runtime sends. A
 * test then empties the textures with lose() or leaves them as they are, pushes an SDL reset event
 * through send(), and compares a screenshot with the table of spots. Roots, which hold the actual
 * SDL texture, are reached through the registry, and their generation counter shows whether the
 * old contents are stale.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/core/Event.h"
#include "kit/display/Image.h"
#include "kit/display/Quad.h"
#include "kit/display/RenderTexture.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureRegistry.h"

using namespace kit;

namespace {

Bitmap filled(int w, int h, Rgba c) { return Bitmap(w, h, c); }

// The pictures of the stage have different colours, so a texture remade with the wrong contents
// shows up. BLACK is what a spot shows when nothing is drawn there.
const Rgba BLACK{0, 0, 0, 255};
const Rgba RED{255, 0, 0, 255};
const Rgba GREEN{0, 255, 0, 255};
const Rgba BLUE{0, 0, 255, 255};
const Rgba YELLOW{255, 255, 0, 255};
const Rgba MAGENTA{255, 0, 255, 255};
const Rgba CYAN{0, 255, 255, 255};
const Rgba ORANGE{255, 128, 0, 255};
const Rgba GREY{128, 128, 128, 255};

// A stage of pictures made every way the kit makes textures, each 10 x 10 stage units at 2 pixels per unit.
class TextureResetTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // If the base fixture could not set up a runtime there is nothing to fill.
        if (!runtime) return;
        std::filesystem::create_directories(folder());
        const std::string redFile = (folder() / "red.png").string();
        const std::string blueFile = (folder() / "blue.png").string();
        ASSERT_TRUE(filled(20, 20, RED).savePng(redFile));
        ASSERT_TRUE(filled(20, 20, BLUE).savePng(blueFile));
        const TextureFactory& f = runtime->textures();

        place(f.fromFile(redFile, 2), 5, 5);
        place(f.fromBitmap(filled(20, 20, GREEN), 2), 20, 5);
        place(f.fromDecoded(*Bitmap::load(blueFile), blueFile, 2), 35, 5);
        place(f.fromColor(10, 10, 0xffff00, 1, 2), 50, 5);
        auto quad = Quad::create(10, 10, 0xff00ff);  // drawn with the painter's own white texture
        quad->setPosition(65, 5);
        runtime->stage()->addChild(quad);

        // A render texture whose owner draws it again, and one whose drawing nobody remakes.
        redrawn = RenderTexture::create(f, 10, 10, true, 2);
        auto cyan = Quad::create(10, 10, 0x00ffff);
        redrawn->setRedraw([cyan](RenderTexture& t) { t.draw(*cyan); });
        redrawn->draw(*cyan);
        place(redrawn, 5, 30);
        lost = RenderTexture::create(f, 10, 10, true, 2);
        lost->draw(*Quad::create(10, 10, 0xff8000));
        place(lost, 20, 30);

        // A texture disposed before any reset, still shown through a sub-texture.
        auto disposed = f.fromBitmap(filled(20, 20, GREY), 2);
        // The root is kept so that the tests can check that a reset does not bring a disposed
        // texture back.
        disposedRoot = disposed->root();
        place(Texture::fromTexture(disposed, {0, 0, 10, 10}), 35, 30);
        disposed->dispose();
        // A texture nobody holds any more.
        freedRoot = f.fromFile(redFile, 2)->root();

        for (const std::string& type : {Event::CONTEXT3D_CREATE, Runtime::TARGETS_RESET})
            runtime->addEventListener(type, [this](Event& e) { notices.push_back(e.type()); });
    }

    // One per test: tests run side by side.
    static std::filesystem::path folder() {
        return std::filesystem::path(POMKINS_BINARY_DIR) / "texture_reset" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    void place(std::shared_ptr<Texture> texture, double x, double y) {
        auto image = Image::create(std::move(texture));
        image->setPosition(x, y);
        runtime->stage()->addChild(image);
    }

    TextureRegistry& registry() { return runtime->textures().renderer()->textureRegistry(); }

    // The event goes through SDL's real queue, and the one frame stepped afterwards lets the
    // runtime pick it up. SDL_PushEvent() returns 1 only if the event was queued; 0 means that a
    // filter dropped it.
    void send(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        runtime->stepFrames(1);
    }

    // Positions are the picture's corner plus half its size of 10: the bitmap placed at 20, 5 is
    // checked at 25, 10.
    struct Spot {
        const char* what;
        double x, y;
        Rgba afterReset;
    };
    // The middle of each picture and what it shows once the textures were made again.
    const std::vector<Spot> spots = {
        {"file", 10, 10, RED},
        {"bitmap", 25, 10, GREEN},
        {"decoded file", 40, 10, BLUE},
        {"colour", 55, 10, YELLOW},
        {"plain quad", 70, 10, MAGENTA},
        {"render texture with a redraw", 10, 35, CYAN},
        {"render texture without a redraw", 25, 35, BLACK},
        {"disposed texture", 40, 35, BLACK},
    };

    std::shared_ptr<RenderTexture> redrawn;
    std::shared_ptr<RenderTexture> lost;
    std::shared_ptr<TextureRoot> disposedRoot;
    std::weak_ptr<TextureRoot> freedRoot;
    // Types of the reset events in the order they arrived.
    std::vector<std::string> notices;
};

}  // namespace

TEST_F(TextureResetTest, ALostDeviceHasEveryLiveTextureMadeAgain) {
    Bitmap before = runtime->screenshot();
    expectPixel(before, 25, 35, ORANGE, "drawn into before the reset");
    expectPixel(before, 40, 35, BLACK, "disposed");

    auto live = registry().liveRoots();
    EXPECT_EQ(std::count(live.begin(), live.end(), disposedRoot), 0);
    EXPECT_TRUE(freedRoot.expired());
    // The list holds shared pointers taken before the loss, so its size can be compared with the
    // registry again after the reset.
    for (const auto& root : live) root->lose();  // what the device does to them
    Bitmap dropped = runtime->screenshot();
    // The plain quad turns black as well, so the painter's white texture is among the live roots
    // and must also be remade.
    for (const Spot& s : spots) expectPixel(dropped, s.x, s.y, BLACK, std::string(s.what) + ", dropped");

    send(SDL_RENDER_DEVICE_RESET);
    Bitmap after = runtime->screenshot();
    for (const Spot& s : spots) expectPixel(after, s.x, s.y, s.afterReset, std::string(s.what) + ", remade");
    EXPECT_EQ(registry().liveRoots().size(), live.size());  // nothing freed came back
    EXPECT_TRUE(disposedRoot->isReleased());
    EXPECT_EQ(disposedRoot->sdl(), nullptr);
    // A device reset sends both notices, yet the generation may rise by just one.
    EXPECT_EQ(lost->root()->generation(), 1u);
    std::vector<std::string> expected = {Event::CONTEXT3D_CREATE, Runtime::TARGETS_RESET};
    EXPECT_EQ(notices, expected);
}

TEST_F(TextureResetTest, ATargetResetEmptiesRenderTexturesAndRedrawsThoseThatCan) {
    auto live = registry().liveRoots();
    // Takes a root that is no render target, to show that this kind of reset leaves ordinary
    // pictures alone.
    const auto picture = *std::find_if(live.begin(), live.end(), [](const auto& r) { return !r->isRenderTarget(); });
    // Nothing is lost by hand here, so the black spot of the render texture without a redraw comes
    // from the handling of the event alone.
    send(SDL_RENDER_TARGETS_RESET);
    Bitmap after = runtime->screenshot();
    for (const Spot& s : spots) expectPixel(after, s.x, s.y, s.afterReset, s.what);
    EXPECT_EQ(lost->root()->generation(), 1u);     // its drawing is stale
    EXPECT_EQ(redrawn->root()->generation(), 1u);  // emptied, then drawn again
    EXPECT_EQ(picture->generation(), 0u);          // pictures keep theirs
    std::vector<std::string> expected = {Runtime::TARGETS_RESET};
    EXPECT_EQ(notices, expected);
}

TEST_F(TextureResetTest, ATextureWhoseFileWentAwayStaysEmptyAndSaysSo) {
    const std::string file = (folder() / "gone.png").string();
    ASSERT_TRUE(filled(20, 20, RED).savePng(file));
    auto texture = runtime->textures().fromFile(file, 2);
    place(texture, 80, 30);
    // The file is removed after loading, so the texture works at first but has no source left when
    // it must be made again.
    std::filesystem::remove(file);
    Log::inst().clear();
    for (const auto& root : registry().liveRoots()) root->lose();
    send(SDL_RENDER_DEVICE_RESET);
    EXPECT_TRUE(texture->isEmpty());
    // The message gives the size in pixels: 20 x 20 for a picture of 10 x 10 units at scale 2.
    EXPECT_TRUE(Log::inst().contains("TextureRoot > nothing to make a lost 20 x 20 texture again from"));
    // The count stays at 1, so the render texture without a redraw is not counted as a failure.
    EXPECT_TRUE(Log::inst().contains("1 could not be"));
    expectPixel(runtime->screenshot(), 10, 10, RED, "the others are made again");
}
