#pragma once
// The cat's pictures placed as the shipped description places them on a 512 x 384 stage (the head's parts as
// if the head picture stood at the origin), in a layer of a stage, with the screen's clock and a touch
// processor.
#include <memory>
#include <string>
#include <vector>

#include "framework/sprites/ClickImg.h"
#include "framework/utils/RandomSource.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/cat/Cat.h"

namespace cattest {

struct Placed {
    const char* id;
    double x, y, w, h;
};

inline const Placed CAT_ITEMS[] = {
    {"body", 196, 260, 120, 110},   {"h_leg_l", 174, 337.5, 44, 40}, {"h_leg_r", 294, 337.5, 44, 40},
    {"iris_l", 22, 36, 28, 28},     {"pupil_l", 30, 44, 12, 12},     {"lid_l", 20, 34, 32, 32},
    {"iris_r", 70, 36, 28, 28},     {"pupil_r", 78, 44, 12, 12},     {"lid_r", 68, 34, 32, 32},
    {"head", 0, 0, 120, 100},       {"tongue", 52, 72, 16, 22},      {"fang_l", 48, 76, 7, 18},
    {"fang_r", 65, 76, 7, 18},      {"nose", 25, 66, 70, 32},
};
constexpr int FPS = 25;

// Random draws taken from values in turn (then 0.5 each); an empty list gives the default generator back.
inline void scriptDraws(std::vector<double> values) {
    if (values.empty()) {
        framework::RandomSource::set({});
        return;
    }
    auto queue = std::make_shared<std::vector<double>>(std::move(values));
    auto next = std::make_shared<std::size_t>(0);
    framework::RandomSource::set([queue, next] { return *next < queue->size() ? (*queue)[(*next)++] : 0.5; });
}

struct CatScene {
    std::shared_ptr<kit::Stage> stage = kit::Stage::create(512, 384);
    std::shared_ptr<kit::Sprite> layer = kit::Sprite::create();
    std::shared_ptr<kit::Juggler> clock = kit::Juggler::create();
    kit::TouchProcessor touches{stage};
    story::DisplayTable images;
    std::shared_ptr<framework::ClickImg> tail = framework::ClickImg::create(kit::Texture::empty(80, 28));

    CatScene() {
        kit::Log::inst().setEcho(false);
        stage->addChild(layer);
        for (const auto& p : CAT_ITEMS) {
            auto img = framework::ClickImg::create(kit::Texture::empty(p.w, p.h));
            img->setName(p.id);
            img->setPosition(p.x, p.y);
            layer->addChild(img);
            images[p.id] = img;
        }
        tail->setPosition(-44, -18);
        layer->addChild(tail);
    }
    // A cat in its seat on the stage, on the clock.
    std::shared_ptr<story::Cat> seatedCat() {
        auto cat = story::Cat::create(images, tail, clock, FPS);
        stage->addChild(cat);
        clock->add(cat);
        return cat;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) clock->advanceTime(1.0 / FPS);
    }
};

}  // namespace cattest
