#include <gtest/gtest.h>

#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/render/HeadlessFixture.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "story/sprites/water/WaterTunnel.h"

using story::WaterTunnel;

namespace {

// A tunnel on the stage: the full picture spans (0, 10) to (100, 50); the tunnel is a strip 6 high along its
// top, its path a straight line through it, its water blue and its earth brown.
struct TunnelScene {
    std::shared_ptr<kit::Sprite> layer;
    std::shared_ptr<kit::Juggler> clock;
    std::shared_ptr<WaterTunnel> tunnel;
};

TunnelScene tunnelScene(kit::Runtime& runtime) {
    auto layer = kit::Sprite::create();
    runtime.stage()->addChild(layer);
    WaterTunnel::rect = kit::Rectangle(0, 10, 100, 40);
    story::DisplayTable images;
    auto add = [&](const std::string& id, double w, double h, std::uint32_t colour) {
        auto q = kit::Quad::create(w, h, colour);
        q->setName(id);
        layer->addChild(q);
        images[id] = q;
        return q;
    };
    add("tunnel_1", 100, 6, 0xffffff);
    add("water_1", 16, 16, 0x0000ff);
    add("earth_1", 16, 16, 0x804000);
    add("bean_water_1", 10, 10, 0x00ff00)->setAlpha(0);
    std::vector<kit::Point> path;
    for (int i = 0; i < 149; ++i) path.emplace_back(10 + 80.0 * i / 148, 3);
    auto clock = kit::Juggler::create();
    auto tunnel = WaterTunnel::create(images, path, 0, clock);
    return {layer, clock, tunnel};
}

}  // namespace

// Drawn for real: water shows along the path only as far as it has run and only inside the tunnel's shape,
// and the drain covers it with earth.
using WaterTunnelDrawing = HeadlessFixture;

TEST_F(WaterTunnelDrawing, WaterShowsOnlyInsideTheTunnelShapeAndTheDrainCoversIt) {
    if (!runtime->painter().renderer()->supportsCustomBlends()) GTEST_SKIP();
    kit::Log::inst().setEcho(false);
    runtime->stage()->setColor(0x000000);
    auto [layer, clock, tunnel] = tunnelScene(*runtime);

    tunnel->move(1.5);  // half way: up to x 50
    kit::Bitmap shot = runtime->screenshot();
    expectPixel(shot, 30, 13, {0, 0, 255, 255}, "water behind its head");
    expectPixel(shot, 80, 13, {0, 0, 0, 255}, "no water beyond its head");
    expectPixel(shot, 30, 19, {0, 0, 0, 255}, "a stamp shows only inside the tunnel");

    tunnel->move(1.5);
    tunnel->drain();
    for (int i = 0; i < 60; ++i) clock->advanceTime(0.04);
    shot = runtime->screenshot();
    for (double x : {12.0, 50.0, 88.0}) expectPixel(shot, x, 13, {128, 64, 0, 255}, "drained at " + std::to_string(x));

    tunnel->reset();
    shot = runtime->screenshot();
    expectPixel(shot, 50, 13, {0, 0, 0, 255}, "reset empties the surface");
    tunnel->dispose();
    WaterTunnel::rect.reset();
}

// A reset of the render targets (or of the whole device) empties the surface; the tunnel draws it again.
TEST_F(WaterTunnelDrawing, TheSurfaceIsDrawnAgainAfterAReset) {
    if (!runtime->painter().renderer()->supportsCustomBlends()) GTEST_SKIP();
    kit::Log::inst().setEcho(false);
    runtime->stage()->setColor(0x000000);
    for (Uint32 type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        auto [layer, clock, tunnel] = tunnelScene(*runtime);
        SDL_Event reset{};
        reset.type = type;

        tunnel->move(1.5);
        runtime->handleEvent(reset);
        kit::Bitmap shot = runtime->screenshot();
        expectPixel(shot, 30, 13, {0, 0, 255, 255}, "water behind its head, after " + std::to_string(type));
        expectPixel(shot, 80, 13, {0, 0, 0, 255}, "no water beyond its head, after " + std::to_string(type));

        tunnel->move(1.5);
        tunnel->drain();
        for (int i = 0; i < 25; ++i) clock->advanceTime(0.04);  // half drained
        runtime->handleEvent(reset);
        shot = runtime->screenshot();
        expectPixel(shot, 12, 13, {128, 64, 0, 255}, "earth stamped before, after " + std::to_string(type));
        expectPixel(shot, 88, 13, {0, 0, 255, 255}, "water not yet drained, after " + std::to_string(type));
        tunnel->dispose();
        layer->removeFromParent();
        WaterTunnel::rect.reset();
    }
}
