#pragma once
// A gravity particle emitter on the display tree: emits textured particles from its emitter point for a time
// on start(), moves, grows, turns and recolours them on the clock it is added to, and sends "complete" once
// the emission time is over and the last particle has gone (once per start).
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "kit/core/IAnimatable.h"
#include "kit/display/DisplayObject.h"
#include "kit/particles/EmitterDescription.h"

namespace kit {

class Texture;

class ParticleSystem : public DisplayObject, public IAnimatable {
public:
    struct Particle {
        double x = 0, y = 0, startX = 0, startY = 0;
        double velocityX = 0, velocityY = 0;
        double radialAcceleration = 0, tangentialAcceleration = 0;
        double scale = 1, scaleDelta = 0;
        double rotation = 0, rotationDelta = 0;  // radians
        EmitterColor color, colorDelta;
        double timeLeft = 0, totalTime = 0;
    };

    ParticleSystem(const EmitterDescription& description, std::shared_ptr<Texture> texture);
    static std::shared_ptr<ParticleSystem> create(const EmitterDescription& description,
                                                  std::shared_ptr<Texture> texture) {
        return std::make_shared<ParticleSystem>(description, std::move(texture));
    }

    // Emits for duration seconds (infinite or < 0: until stop()). A start while emitting begins the time
    // again; particles already out live on.
    void start(double duration = std::numeric_limits<double>::infinity());
    // Ends the emission; clearParticles also takes away the particles that are out.
    void stop(bool clearParticles = false);
    bool isEmitting() const { return _emissionTime > 0; }
    void advanceTime(double seconds) override;

    double emitterX() const { return _emitterX; }
    void setEmitterX(double x) { _emitterX = x; }
    double emitterY() const { return _emitterY; }
    void setEmitterY(double y) { _emitterY = y; }
    int numParticles() const { return static_cast<int>(_particles.size()); }
    int capacity() const { return _description.maxParticles; }
    const std::vector<Particle>& particles() const { return _particles; }
    const EmitterDescription& description() const { return _description; }
    // The launch speed of the particles emitted from now on; those already out keep theirs.
    void setSpeed(double speed) { _description.speed = speed; }
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    // Uniform in [0, 1); each system has its own seeded generator unless given one.
    void setRandomSource(std::function<double()> source) { _random = std::move(source); }

    // The box around the particles out now (the emitter point when there are none).
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;
    void dispose() override;

private:
    double random();
    double spread();  // uniform in [-1, 1)
    void initParticle(Particle& p);
    void advanceParticle(Particle& p, double seconds) const;

    EmitterDescription _description;
    std::shared_ptr<Texture> _texture;
    std::vector<Particle> _particles;
    double _emitterX = 0, _emitterY = 0;
    double _emissionTime = 0;
    double _frameTime = 0;
    bool _completionDue = false;
    std::mt19937 _engine;
    std::function<double()> _random;
};

}  // namespace kit
