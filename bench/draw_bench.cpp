// Draws 2,000 turning atlas images through the kit, and the same quads through one raw SDL_RenderGeometry call
// per frame, on the offscreen driver: once at 64 x 64 pixels each (mostly the rasterizer's blending) and once
// as tiny quads (no fill: what the kit itself costs over the raw calls). The two sides run in interleaved
// rounds (each side first in every other round), each timed to the end of its drawing; the ratio printed is
// the median of the rounds' ratios of wall time (and, beside it, of the CPU time of all threads).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "kit/display/Image.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/render/Painter.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Runtime.h"
#include "kit/textures/TextureAtlas.h"
#include "kit/textures/TextureFactory.h"

using namespace kit;

namespace {
constexpr int COUNT = 2000;
constexpr int ROUNDS = 31;

struct Placement {
    double x, y, angle, spin;
};

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Waits for the GPU to finish by reading one pixel back.
void sync(SDL_Renderer* r) {
    std::uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
}

// The CPU time of every thread of the process (the driver's rasterizer threads too), in seconds.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Result {
    double kitMs, rawMs, ratio, cpuRatio;
    int calls;
};

// One variant: images of size x size stage units.
Result measure(Runtime& runtime, const std::shared_ptr<Texture>& tex, double size, int frames) {
    SDL_Renderer* sdl = runtime.painter().renderer()->sdl();
    std::vector<Placement> places;
    std::srand(7);
    for (int i = 0; i < COUNT; ++i)
        places.push_back({std::rand() % 512 * 1.0, std::rand() % 384 * 1.0, (std::rand() % 628) / 100.0,
                          (std::rand() % 200 - 100) / 100.0});

    // Through the kit.
    auto layer = Sprite::create();
    std::vector<std::shared_ptr<Image>> images;
    for (const Placement& p : places) {
        auto img = Image::create(tex);
        img->setQuadSize(size, size);
        img->setPivotX(size / 2);
        img->setPivotY(size / 2);
        img->setPosition(p.x, p.y);
        img->setRotation(p.angle);
        img->setColor(0xff8040);
        layer->addChild(img);
        images.push_back(img);
    }
    runtime.stage()->addChild(layer);
    auto kitFrame = [&] {
        for (size_t i = 0; i < images.size(); ++i) images[i]->setRotation(images[i]->rotation() + places[i].spin * 0.04);
        runtime.stepFrame(0.04);
    };

    // Raw SDL: the same quads, transformed by hand into one vertex array, one SDL_RenderGeometry call.
    SDL_Texture* raw = tex->sdlTexture();
    Rectangle uv = tex->uvRect();
    const double scale = runtime.contentScaleFactor();
    std::vector<SDL_Vertex> verts(static_cast<size_t>(COUNT) * 4);
    std::vector<int> indices;
    for (int i = 0; i < COUNT; ++i)
        for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(i * 4 + k);
    std::vector<double> angles;
    for (const Placement& p : places) angles.push_back(p.angle);
    auto rawFrame = [&] {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (int i = 0; i < COUNT; ++i) {
            angles[i] += places[i].spin * 0.04;
            double c = std::cos(angles[i]), s = std::sin(angles[i]);
            const double lx[4] = {-size / 2, size / 2, -size / 2, size / 2};
            const double ly[4] = {-size / 2, -size / 2, size / 2, size / 2};
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex& v = verts[static_cast<size_t>(i * 4 + k)];
                v.position = {static_cast<float>((places[i].x + c * lx[k] - s * ly[k]) * scale),
                              static_cast<float>((places[i].y + s * lx[k] + c * ly[k]) * scale)};
                v.color = {255, 128, 64, 255};
                v.tex_coord = {static_cast<float>(k % 2 ? uv.right() : uv.x),
                               static_cast<float>(k / 2 ? uv.bottom() : uv.y)};
            }
        }
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, raw, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(sdl);
    };

    struct Time {
        double wall, cpu;
    };
    auto timed = [&](const std::function<void()>& frame) {
        sync(sdl);
        const double w0 = seconds(), c0 = cpuSeconds();
        for (int f = 0; f < frames; ++f) frame();
        sync(sdl);
        return Time{(seconds() - w0) / frames, (cpuSeconds() - c0) / frames};
    };
    timed(kitFrame);  // warm up both
    timed(rawFrame);
    std::vector<double> kitTimes, rawTimes, ratios, cpuRatios;
    for (int r = 0; r < ROUNDS; ++r) {
        Time k{}, w{};
        if (r % 2 == 0) {
            k = timed(kitFrame);
            w = timed(rawFrame);
        } else {
            w = timed(rawFrame);
            k = timed(kitFrame);
        }
        kitTimes.push_back(k.wall);
        rawTimes.push_back(w.wall);
        ratios.push_back(k.wall / w.wall);
        cpuRatios.push_back(k.cpu / w.cpu);
    }

    int calls = runtime.painter().drawCalls();
    layer->removeFromParent(true);
    return {median(kitTimes) * 1000, median(rawTimes) * 1000, median(ratios), median(cpuRatios), calls};
}
}  // namespace

int main(int argc, char** argv) {
    // draw_bench [FRAMES [fill|nofill]]: frames a side in each round; one variant alone (for profiling).
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string only = argc > 2 ? argv[2] : "";
    RuntimeConfig config;
    config.headless = true;
    config.title = "draw_bench";
    auto runtime = Runtime::create(config);
    if (!runtime) {
        std::fprintf(stderr, "draw_bench: no renderer\n");
        return 1;
    }
    std::printf("renderer: %s, %d images, %d rounds of %d frames a side\n",
                runtime->painter().renderer()->name().c_str(), COUNT, ROUNDS, frames);

    Bitmap pixels(128, 64, {255, 255, 255, 255});
    pixels.fillRect(64, 0, 64, 64, {255, 200, 80, 200});
    auto atlas = TextureAtlas::create(runtime->textures().fromBitmap(pixels, 2),
                                      R"(<TextureAtlas imagePath="bench.png">
                                           <SubTexture name="a" x="0" y="0" width="64" height="64"/>
                                           <SubTexture name="b" x="64" y="0" width="64" height="64"/>
                                         </TextureAtlas>)");
    auto tex = atlas->getTexture("b");

    struct Variant {
        const char* name;
        double size;  // stage units: 2 pixels each at content scale 2
        const char* line;
        const char* key;
    } variants[] = {{"64 x 64 pixels", 32, "draw ratio kit/raw", "fill"},
                    {"1 x 1 pixel", 0.5, "draw ratio kit/raw (no fill)", "nofill"}};
    for (const Variant& v : variants) {
        if (!only.empty() && only != v.key) continue;
        Result r = measure(*runtime, tex, v.size, frames);
        std::printf("%s: kit %.3f ms/frame (%d draw calls), raw %.3f ms/frame (1 draw call)\n", v.name, r.kitMs,
                    r.calls, r.rawMs);
        std::printf("%s: CPU time of all threads, kit/raw %.3f\n", v.name, r.cpuRatio);
        std::printf("%s: %.3f\n", v.line, r.ratio);
    }
    return 0;
}
