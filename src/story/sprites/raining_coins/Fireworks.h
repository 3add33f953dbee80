#pragma once
// The fireworks scheduler: by frames, bursts of three rockets (5 frames apart, 100 frames after a burst's
// third) and single extra rockets every 50 to 125 frames, from a pool of four; a rocket due while all four
// fly is skipped.
#include <memory>
#include <vector>

#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Rectangle.h"
#include "story/sprites/raining_coins/Firework.h"

namespace story {

class Fireworks : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr int POOL = 4;

    Fireworks(std::shared_ptr<kit::DisplayObjectContainer> container, const std::shared_ptr<kit::Juggler>& clock,
              const kit::Rectangle& startRect, const kit::Rectangle& endRect,
              std::shared_ptr<const FireworkTextures> textures);
    static std::shared_ptr<Fireworks> create(std::shared_ptr<kit::DisplayObjectContainer> container,
                                             const std::shared_ptr<kit::Juggler>& clock,
                                             const kit::Rectangle& startRect, const kit::Rectangle& endRect,
                                             std::shared_ptr<const FireworkTextures> textures);

    void advanceTime(double time) override;
    void dispose() override;

    const std::vector<std::shared_ptr<Firework>>& pool() const { return _fireworks; }
    int rocketsShown() const { return _shown; }
    int rocketsSkipped() const { return _skipped; }
    // 50 + round-half-up(r * 75).
    static int extraDelay(double r);

private:
    void init();
    void displayFirework();
    void onFireworkComplete(Firework& firework);

    int _delayCreateFireworkFast = 5;
    int _delayCreateFireworkSlow = 100;
    int _countCreateFirework = 5;
    int _fireworkCounter = 0;
    int _countRandomFirework = 0;
    std::vector<std::shared_ptr<Firework>> _fireworks;
    std::weak_ptr<kit::Juggler> _juggler;
    kit::Rectangle _startRect, _endRect;
    std::weak_ptr<kit::DisplayObjectContainer> _container;
    std::shared_ptr<const FireworkTextures> _textures;
    int _shown = 0, _skipped = 0;
};

}  // namespace story
