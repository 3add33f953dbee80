#pragma once
// One rocket of the fireworks: it rises from a start point to an end point trailing sparks, then bursts in
// cyan, magenta or yellow with a short flash and says so with "onExplode" (bubbling); "complete" follows when
// the burst's last particle is gone. Both emitters are its children, so their particles move with it.
#include <memory>
#include <string>

#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"
#include "kit/particles/EmitterDescription.h"
#include "kit/particles/ParticleSystem.h"

namespace kit {
class Juggler;
class Texture;
class Tween;
class Image;
}  // namespace kit

namespace story {

// The textures every rocket draws with; the screen sets them before making rockets and clears them at its end.
struct FireworkTextures {
    std::shared_ptr<kit::Texture> particle;  // "circle"
    std::shared_ptr<kit::Texture> spark;     // "spark"
};

class Firework : public kit::Sprite, public kit::IAnimatable {
public:
    static inline const std::string EXPLODE = "onExplode";
    static constexpr double FLIGHT_TIME = 1.8;
    static constexpr double EXPLOSION_TIME = 0.5;
    static constexpr double SPARK_FADE = 0.1;
    static constexpr double EXPLODE_DISTANCE = 8;
    // Shortest life of an explosion particle: the description's variance would give some a negative one.
    static constexpr double MIN_LIFESPAN = 0.02;

    static const kit::EmitterDescription& trailDescription();
    static const kit::EmitterDescription& explosionDescription();
    // Cyan, magenta or yellow for a draw of 0, 1 or 2.
    static kit::EmitterColor colourFor(int draw);

    Firework(const std::shared_ptr<kit::Juggler>& clock, std::shared_ptr<const FireworkTextures> textures);
    static std::shared_ptr<Firework> create(const std::shared_ptr<kit::Juggler>& clock,
                                            std::shared_ptr<const FireworkTextures> textures) {
        return std::make_shared<Firework>(clock, std::move(textures));
    }

    bool active = false;

    void activate(const kit::Point& start, const kit::Point& end);
    void reset();
    void advanceTime(double time) override;
    void dispose() override;

    const std::shared_ptr<kit::ParticleSystem>& explosion() const { return _explosion; }
    const std::shared_ptr<kit::ParticleSystem>& trail() const { return _trail; }
    int lastColour() const { return _lastColour; }

private:
    void resetTrail();
    void startExplosion();
    void showSpark();
    void onExplosionComplete();
    std::shared_ptr<kit::Juggler> clock() const { return _juggler.lock(); }

    std::shared_ptr<const FireworkTextures> _textures;
    std::shared_ptr<kit::Image> _sparkImg;
    std::weak_ptr<kit::Juggler> _juggler;
    double _endY = 0;
    std::shared_ptr<kit::ParticleSystem> _trail;
    std::shared_ptr<kit::ParticleSystem> _explosion;
    std::shared_ptr<kit::Tween> _trailTween;
    int _lastColour = -1;
};

}  // namespace story
