/*
 * Runs the emitter in steps of the clock. advanceTime() first ages and moves the living particles,
 * then emits those due in this step through initParticle(), and last sends COMPLETE when the
 * emission time is used up and no particle is left. initParticle() turns the description into
 * start values and per-second rates, which advanceParticle() adds up until the particle's time
 * runs out. start() and stop() send no event themselves; that waits for the next advanceTime().
 * render() and getBounds() read the particles without changing them.
 */
#include "kit/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kit/render/Painter.h"
#include "kit/render/QuadVertices.h"
#include "kit/textures/Texture.h"

namespace kit {

namespace {
constexpr double DEG = std::numbers::pi / 180;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// The clamp comes first because a colour can drift slightly past 0 or 1 while its rate is added
// up; 0.5 gives 128.
std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255)); }
}  // namespace

ParticleSystem::ParticleSystem(const EmitterDescription& description, std::shared_ptr<Texture> texture)
    : _description(description), _texture(std::move(texture)), _engine(std::random_device{}()) {
    _emitterX = _description.sourceX;
    _emitterY = _description.sourceY;
    setBlendMode(_description.blendMode);
    setTouchable(false);
    // The reservation is capped at 4096 so that a large maxParticles takes no memory up front; the
    // vector still grows past it when needed.
    _particles.reserve(static_cast<size_t>(std::min(_description.maxParticles, 4096)));
}

double ParticleSystem::random() {
    double v = _random ? _random() : std::uniform_real_distribution<double>(0.0, 1.0)(_engine);
    // A given source may return 1, a negative number or NaN; these become 0, so spread() stays
    // within [-1, 1).
    return v >= 0 && v < 1 ? v : 0.0;
}

double ParticleSystem::spread() { return random() * 2 - 1; }

void ParticleSystem::start(double duration) {
    // NaN and negative times become infinity, which the countdown in advanceTime() leaves alone. A
    // time of 0 emits nothing and completes in the next advanceTime() that finds no particles.
    if (std::isnan(duration) || duration < 0) duration = std::numeric_limits<double>::infinity();
    _emissionTime = duration;
    // Drops what was left of the last interval, so the first particle is born at the very start of
    // the new emission.
    _frameTime = 0;
    _completionDue = true;
}

// Leaves _completionDue alone, so a stopped run still sends COMPLETE once its last particle has
// gone.
void ParticleSystem::stop(bool clearParticles) {
    _emissionTime = 0;
    if (clearParticles) _particles.clear();
}

// Varying values are base + variance * spread(), drawn in a fixed order, so a random source that
// repeats its numbers repeats the particles. A lifespan of 1 with variance 0.5 gives 0.5 up to
// just under 1.5 seconds.
void ParticleSystem::initParticle(Particle& p) {
    const EmitterDescription& d = _description;
    double life = d.lifespan + d.lifespanVariance * spread();
    p.totalTime = p.timeLeft = std::max(0.0, life);
    p.x = _emitterX + d.sourceVarianceX * spread();
    p.y = _emitterY + d.sourceVarianceY * spread();
    // The emitter point at birth is kept, so the radial and tangential pulls stay centred on it
    // even when the emitter moves on.
    p.startX = _emitterX;
    p.startY = _emitterY;
    double angle = (d.angle + d.angleVariance * spread()) * DEG;
    double speed = d.speed + d.speedVariance * spread();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.radialAcceleration = d.radialAcceleration + d.radialAccelerationVariance * spread();
    p.tangentialAcceleration = d.tangentialAcceleration + d.tangentialAccelerationVariance * spread();

    double texWidth = _texture && _texture->width() > 0 ? _texture->width() : 1;
    double startSize = std::max(0.0, d.startSize + d.startSizeVariance * spread());
    double endSize = std::max(0.0, d.endSize + d.endSizeVariance * spread());
    // A particle without a lifetime divides by 1, so its rates stay finite; advanceTime() then
    // drops it.
    const double life0 = p.totalTime > 0 ? p.totalTime : 1;
    // Sizes become scales of the texture width: size 16 growing to 48 over 2 seconds on a texture
    // 32 wide starts at scale 0.5 and gains 0.5 a second.
    p.scale = startSize / texWidth;
    p.scaleDelta = (endSize - startSize) / texWidth / life0;

    auto pick = [&](const EmitterColor& base, const EmitterColor& var) {
        return EmitterColor{clamp01(base.red + var.red * spread()), clamp01(base.green + var.green * spread()),
                            clamp01(base.blue + var.blue * spread()), clamp01(base.alpha + var.alpha * spread())};
    };
    EmitterColor start = pick(d.startColor, d.startColorVariance);
    EmitterColor end = pick(d.endColor, d.endColorVariance);
    p.color = start;
    p.colorDelta = {(end.red - start.red) / life0, (end.green - start.green) / life0,
                    (end.blue - start.blue) / life0, (end.alpha - start.alpha) / life0};

    double rotStart = (d.startRotation + d.startRotationVariance * spread()) * DEG;
    double rotEnd = (d.endRotation + d.endRotationVariance * spread()) * DEG;
    p.rotation = rotStart;
    p.rotationDelta = (rotEnd - rotStart) / life0;
}

void ParticleSystem::advanceParticle(Particle& p, double seconds) const {
    // Never steps past the end of life, so the rates stop at their end values instead of
    // overshooting.
    double dt = std::min(seconds, p.timeLeft);
    p.timeLeft -= dt;
    if (dt <= 0) return;
    double dx = p.x - p.startX, dy = p.y - p.startY;
    // The floor keeps the division below finite for a particle still on its start point, where
    // both directions come out as 0.
    double dist = std::max(std::hypot(dx, dy), 0.01);
    double radialX = dx / dist, radialY = dy / dist;
    // The tangent is the radial direction turned by 90 degrees, and must be taken before the next
    // two lines scale radialX and radialY.
    double tangentialX = -radialY * p.tangentialAcceleration, tangentialY = radialX * p.tangentialAcceleration;
    radialX *= p.radialAcceleration;
    radialY *= p.radialAcceleration;
    p.velocityX += dt * (_description.gravityX + radialX + tangentialX);
    p.velocityY += dt * (_description.gravityY + radialY + tangentialY);
    // Moves with the velocity just updated; swapping the two steps would change the paths.
    p.x += p.velocityX * dt;
    p.y += p.velocityY * dt;
    p.scale = std::max(0.0, p.scale + p.scaleDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.color.red += p.colorDelta.red * dt;
    p.color.green += p.colorDelta.green * dt;
    p.color.blue += p.colorDelta.blue * dt;
    p.color.alpha += p.colorDelta.alpha * dt;
}

void ParticleSystem::advanceTime(double seconds) {
    // The negated test also refuses NaN, which would spoil the positions for good.
    if (!(seconds > 0) || !std::isfinite(seconds) || isDisposed()) return;
    // The living move on; the dead make room.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        if (p.timeLeft > seconds) {
            advanceParticle(p, seconds);
            ++i;
        } else {
            // The last particle takes the free slot and i stays put, so that one is looked at
            // next. The order of the particles is not kept.
            p = _particles.back();
            _particles.pop_back();
        }
    }
    if (_emissionTime > 0) {
        const double rate = _description.rate();
        if (rate > 0) {
            const double between = 1.0 / rate;
            // Only this frame's share of the emission time emits.
            double span = std::min(seconds, _emissionTime);
            // _frameTime is the time owed to new particles. At 10 a second, a first step of 0.25 s
            // emits at ages 0.25, 0.15 and 0.05 and leaves -0.05, so the next birth comes 0.05 s
            // into the next step.
            _frameTime += span;
            while (_frameTime > 0) {
                // At capacity the birth is dropped, not put off: its interval is still used up
                // below.
                if (static_cast<int>(_particles.size()) < _description.maxParticles) {
                    Particle p;
                    initParticle(p);
                    if (p.timeLeft > 0) {
                        // Born part-way through the frame: it has already lived the rest of it.
                        advanceParticle(p, std::min(_frameTime, span));
                        if (p.timeLeft > 0) _particles.push_back(p);
                    }
                }
                _frameTime -= between;
            }
        }
        if (std::isfinite(_emissionTime)) _emissionTime = std::max(0.0, _emissionTime - seconds);
        if (_emissionTime <= 0) _frameTime = 0;
    }
    if (_completionDue && _emissionTime <= 0 && _particles.empty()) {
        // Cleared before the event goes out, so a listener that calls start() sets it again for
        // the new run.
        _completionDue = false;
        auto keep = weak_from_this().lock();  // a listener may drop the last hold on this system
        dispatchEventWith(Event::COMPLETE);
    }
}

Rectangle ParticleSystem::getBounds(const DisplayObject* targetSpace) const {
    Matrix m = getTransformationMatrix(targetSpace);
    if (_particles.empty()) {
        Point p = m.transformPoint(_emitterX, _emitterY);
        return {p.x, p.y, 0, 0};
    }
    double inf = std::numeric_limits<double>::infinity();
    double l = inf, t = inf, r = -inf, b = -inf;
    double texW = _texture ? _texture->width() : 1, texH = _texture ? _texture->height() : 1;
    for (const Particle& p : _particles) {
        // Half the diagonal of a square is about 0.71 of its side, so 0.75 of the longer side is
        // enough.
        double half = std::max(texW, texH) * p.scale * 0.75;  // covers any turn
        // All four corners are needed because the matrix may turn the box.
        for (Point c : {m.transformPoint(p.x - half, p.y - half), m.transformPoint(p.x + half, p.y + half),
                        m.transformPoint(p.x - half, p.y + half), m.transformPoint(p.x + half, p.y - half)}) {
            l = std::min(l, c.x);
            t = std::min(t, c.y);
            r = std::max(r, c.x);
            b = std::max(b, c.y);
        }
    }
    return {l, t, r - l, b - t};
}

void ParticleSystem::render(Painter& painter) {
    if (_particles.empty()) return;
    const Texture* tex = _texture && !_texture->isEmpty() ? _texture.get() : nullptr;
    double w = _texture && _texture->width() > 0 ? _texture->width() : 1;
    double h = _texture && _texture->height() > 0 ? _texture->height() : 1;
    QuadVertices base;
    if (tex && !Painter::layoutTexturedQuad(*tex, w, h, base)) return;
    // With no texture set the quad is 1 by 1, and initParticle() divides by 1 as well, so scale is
    // then the particle's size itself.
    if (!tex) {
        base.x = {0, w, 0, w};
        base.y = {0, 0, h, h};
    }
    for (const Particle& p : _particles) {
        if (p.color.alpha <= 0 || p.scale <= 0) continue;
        QuadVertices q = base;
        // The cosine and sine already carry the scale, so the loop turns, scales and places a
        // corner in one step.
        double c = std::cos(p.rotation) * p.scale, s = std::sin(p.rotation) * p.scale;
        for (size_t i = 0; i < 4; ++i) {
            double lx = base.x[i] - w / 2, ly = base.y[i] - h / 2;  // about the particle's centre
            q.x[i] = p.x + lx * c - ly * s;
            q.y[i] = p.y + lx * s + ly * c;
        }
        std::uint32_t rgb = static_cast<std::uint32_t>(byte(p.color.red)) << 16 |
                            static_cast<std::uint32_t>(byte(p.color.green)) << 8 | byte(p.color.blue);
        q.color.fill(rgb);
        q.alpha.fill(clamp01(p.color.alpha));
        painter.drawQuad(q, tex, true);
    }
}

void ParticleSystem::dispose() {
    if (isDisposed()) return;
    _particles.clear();
    _emissionTime = 0;
    // A disposed system owes no COMPLETE, and advanceTime() returns early from here on.
    _completionDue = false;
    DisplayObject::dispose();
}

}  // namespace kit
