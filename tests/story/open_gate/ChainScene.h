#pragma once
// A gate chain on its own clock, made from plain pictures of the shipped sizes (a 28 x 730 strip, a 38-wide
// mask, a 38 x 34 cover), with every event it sends written down together with the position and speed the
// listeners read at that moment.
#include <memory>
#include <string>
#include <vector>

#include "framework/sprites/ClickImg.h"
#include "framework/sprites/RegionSprite.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/textures/Texture.h"
#include "story/sprites/open_gate/ChainPull.h"

namespace gatetest {

struct Heard {
    std::string type;
    double position;
    double speed;
};

class ChainScene {
public:
    static constexpr double PICTURE_W = 28, PICTURE_H = 730, MASK_W = 38, STAGE_H = 384;

    ChainScene() {
        clock = kit::Juggler::create();
        layer = kit::Sprite::create();
        picture = framework::ClickImg::create(kit::Texture::empty(PICTURE_W, PICTURE_H));
        picture->setName("chain");
        cover = framework::ClickImg::create(kit::Texture::empty(MASK_W, 34));
        cover->setName("hole_fade");
        region = framework::RegionSprite::create();
        region->setQuadW(MASK_W);
        region->setQuadH(10);
        region->setHeight(STAGE_H);
        layer->addChild(picture);
        layer->addChild(cover);
        layer->addChild(region);
        chain = story::ChainPull::create(picture, region, cover, clock);
        layer->addChild(chain);
        for (const std::string& type :
             {story::ChainLoop::UPDATE_POSITION, story::ChainLoop::CHAIN_START, story::ChainPull::CHAIN_END})
            chain->addEventListener(type, this, "scene", [this, type](kit::Event&) {
                heard.push_back({type, chain->yPos(), chain->speed()});
            });
    }
    ~ChainScene() {
        if (chain) chain->dispose();
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) clock->advanceTime(0.04);
    }
    // Frames until the chain lands (at most limit); the number of frames, or -1.
    int framesToLanding(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            const std::size_t before = heard.size();
            frame();
            for (std::size_t k = before; k < heard.size(); ++k)
                if (heard[k].type == story::ChainLoop::CHAIN_START) return i;
        }
        return -1;
    }
    // A stroke in the chain's coordinates: down at y0, one move per entry (y, time stamp), released at `end`.
    void stroke(double y0, const std::vector<std::pair<double, double>>& moves, double end) {
        chain->beginMove(y0);
        for (const auto& [y, t] : moves) chain->moveTo(y, t);
        chain->endMove(end);
    }
    const Heard* last(const std::string& type) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }

    std::shared_ptr<kit::Juggler> clock;
    std::shared_ptr<kit::Sprite> layer;
    std::shared_ptr<framework::ClickImg> picture, cover;
    std::shared_ptr<framework::RegionSprite> region;
    std::shared_ptr<story::ChainPull> chain;
    std::vector<Heard> heard;
};

}  // namespace gatetest
