/*
 * Flies a rocket with a trail to a point and bursts it there in a random colour. activate() starts
 * the trail and the movement tween and joins the clock; advanceTime() waits until the rocket is
 * near its end height, then swaps the trail for a spark and an explosion. When the explosion ends,
 * the firework turns inactive and sends its complete event. The trail and spark are kept between
 * flights, so one object can be activated again, while the explosion emitter is made anew for each
 * burst.
 */
#include "story/sprites/raining_coins/Firework.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/utils/RandomSource.h"
#include "kit/core/Event.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/display/Image.h"
#include "kit/runtime/Log.h"

namespace story {

namespace {
// Start and end colour differ only in alpha, so the yellow particles fade out without changing
// hue.
kit::EmitterDescription makeTrail() {
    kit::EmitterDescription d;
    d.speed = 135;
    d.speedVariance = 30;
    d.lifespan = 0.3;
    d.lifespanVariance = 0;
    d.angle = 90;  // downward in the rocket's space: behind it
    d.angleVariance = 8;
    d.gravityX = 0;
    d.gravityY = 125;
    d.startColor = {1, 1, 0.2, 1};
    d.startColorVariance = {0, 0, 0, 0};
    d.endColor = {1, 1, 0.2, 0};
    d.endColorVariance = {0, 0, 0, 0};
    d.maxParticles = 75;
    d.startSize = 5;
    d.startSizeVariance = 3;
    d.endSize = 4;
    d.endSizeVariance = 0;
    d.duration = -1;
    d.blendFuncSource = 770;
    d.blendFuncDestination = 1;
    d.blendMode = kit::EmitterDescription::blendModeFor(770, 1);
    // Emission rate: the most particles over their lifespan, each second (250 a second).
    d.emissionRate = d.maxParticles / d.lifespan;
    return d;
}

// The base recipe for a burst; startExplosion() works on a copy and replaces its colours and
// lifespan range.
kit::EmitterDescription makeExplosion() {
    kit::EmitterDescription d;
    d.speed = 130;
    d.speedVariance = 10;
    d.lifespan = 0.3;
    d.lifespanVariance = 0.5;
    d.angle = 0;
    d.angleVariance = 360;
    d.gravityX = 0;
    d.gravityY = 200;
    d.startColor = {1, 1, 0, 1};
    d.startColorVariance = {0, 0, 0, 0};
    d.endColor = {1, 1, 0, 0};
    d.endColorVariance = {0, 0, 0, 0};
    d.maxParticles = 400;
    d.startSize = 0;
    d.startSizeVariance = 0;
    d.endSize = 6;
    d.endSizeVariance = 0;
    d.duration = -1;
    d.blendFuncSource = 1;
    d.blendFuncDestination = 1;
    d.blendMode = kit::EmitterDescription::blendModeFor(1, 1);
    // Emission rate: the most particles over the mean lifespan, each second.
    d.emissionRate = d.maxParticles / d.lifespan;
    return d;
}
}  // namespace

const kit::EmitterDescription& Firework::trailDescription() {
    // Built at the first call and shared by all fireworks, hence const.
    static const kit::EmitterDescription d = makeTrail();
    return d;
}

const kit::EmitterDescription& Firework::explosionDescription() {
    static const kit::EmitterDescription d = makeExplosion();
    return d;
}

kit::EmitterColor Firework::colourFor(int draw) {
    switch (draw) {
        case 0: return {0, 1, 1, 1};  // cyan
        case 1: return {1, 0, 1, 1};  // magenta
        default: return {1, 1, 0, 1}; // yellow
    }
}

Firework::Firework(const std::shared_ptr<kit::Juggler>& clock, std::shared_ptr<const FireworkTextures> textures)
    : _textures(std::move(textures)), _juggler(clock) {
    setTouchable(false);
}

void Firework::activate(const kit::Point& start, const kit::Point& end) {
    auto c = clock();
    // The clock is held weakly and may be gone, which refuses the flight just as a missing texture
    // does.
    if (!_textures || !_textures->particle || !_textures->spark || !c) {
        kit::trace("ERROR : Firework : activate > static vars TEXTURE and SPARK_TEXTURE must be set before a "
                   "firework is created");
        return;  // this flight is refused; the clock stays for a later one
    }
    // Made at the first flight and reused, as is the trail below.
    if (!_sparkImg) {
        _sparkImg = kit::Image::create(_textures->spark);
        _sparkImg->setPivotX(_sparkImg->width() / 2);
        _sparkImg->setPivotY(_sparkImg->height() / 2);
    }
    if (!_trail) _trail = kit::ParticleSystem::create(trailDescription(), _textures->particle);
    active = true;
    _endY = end.y;
    setX(start.x);
    setY(start.y);
    // The quarter turn points the rocket's own upward direction along the flight, with the trail
    // behind. A flight straight up from (100, 600) to (100, 100) has an angle of -90 degrees and
    // so a rotation of 0.
    setRotation(std::atan2(end.y - start.y, end.x - start.x) + std::numbers::pi / 2);
    addChild(_trail);
    _trail->start();
    if (!c->contains(_trail.get())) c->add(_trail);
    auto me = std::static_pointer_cast<Firework>(sharedFromThis());
    // A movement left from an earlier flight would pull against the new one.
    c->removeTweens(this);
    _trailTween = c->tween(me, FLIGHT_TIME, kit::Transitions::EASE_OUT);
    _trailTween->moveTo(end.x, end.y);
    if (!c->contains(this)) c->add(me);
}

void Firework::advanceTime(double) {
    // Only the height is compared, so a start already within this distance of the end height
    // bursts on the first step. Bursting short of the end avoids waiting out the slow last part of
    // the ease-out.
    if (!active || std::abs(y() - _endY) >= EXPLODE_DISTANCE) return;
    // Leaving the clock first lets each flight burst only once.
    if (auto c = clock()) c->remove(this);
    resetTrail();
    startExplosion();
}

// Ends the flight as well as the trail: removing the tween stops the rocket where it is, so the
// burst does not drift. The trail object itself is kept for the next flight.
void Firework::resetTrail() {
    auto c = clock();
    if (_trail) {
        if (c) c->remove(_trail.get());
        _trail->stop(true);
        _trail->removeFromParent();
    }
    if (_trailTween && c) c->remove(_trailTween.get());
    _trailTween = nullptr;
}

void Firework::startExplosion() {
    auto c = clock();
    if (!c) return;
    // A draw of 0.5 gives 1, magenta. The clamp keeps a draw of 1.0, which would give 3, within
    // the three colours.
    _lastColour = std::clamp(static_cast<int>(framework::RandomSource::draw() * 3), 0, 2);
    kit::EmitterColor colour = colourFor(_lastColour);
    // The burst is a child of the rocket, so the flight's tilt would also tilt its gravity.
    setRotation(0);
    showSpark();
    // A fresh emitter each burst carries the drawn colour; the lifespan is kept above a small minimum.
    kit::EmitterDescription d = explosionDescription();
    d.startColor = colour;
    d.endColor = {colour.red, colour.green, colour.blue, 0};
    // 0.3 plus or minus 0.5 would run from -0.2 to 0.8. The lower end is raised to the minimum,
    // the upper end stays, and both fields are rebuilt from the new range; a minimum of 0.1, for
    // example, would give 0.45 plus or minus 0.35.
    if (d.lifespan - d.lifespanVariance < MIN_LIFESPAN) {
        const double lo = MIN_LIFESPAN, hi = d.lifespan + d.lifespanVariance;
        d.lifespan = (lo + hi) / 2;
        d.lifespanVariance = (hi - lo) / 2;
    }
    if (_explosion) {
        // The old emitter loses its listeners first, so it cannot report the end of the new burst.
        _explosion->removeEventListeners();
        c->remove(_explosion.get());
        _explosion->removeFromParent();
        _explosion->dispose();
    }
    _explosion = kit::ParticleSystem::create(d, _textures->particle);
    // The firework owns the emitter, so a strong pointer in the listener would keep both alive.
    std::weak_ptr<Firework> weak = std::static_pointer_cast<Firework>(sharedFromThis());
    _explosion->addEventListener(kit::Event::COMPLETE, [weak](kit::Event&) {
        if (auto f = weak.lock()) f->onExplosionComplete();
    });
    addChild(_explosion);
    _explosion->start(EXPLOSION_TIME);
    c->add(_explosion);
    // Sent last, when the colour and the emitter are already in place for listeners.
    dispatchEventWith(EXPLODE, true);
}

void Firework::showSpark() {
    auto c = clock();
    if (!_sparkImg || !c) return;
    // A fade still running from the last burst would lower the alpha that is set next.
    c->removeTweens(_sparkImg.get());
    _sparkImg->setAlpha(1);
    addChild(_sparkImg);
    c->tween(_sparkImg, SPARK_FADE)->fadeTo(0);
}

void Firework::onExplosionComplete() {
    // Cleared before the event, so a listener may call activate() again at once.
    active = false;
    dispatchEventWith(kit::Event::COMPLETE);
}

// Stops a flight or burst at any stage but keeps the objects, so activate() can follow.
void Firework::reset() {
    active = false;
    resetTrail();
    auto c = clock();
    if (_sparkImg) _sparkImg->removeFromParent();
    if (_explosion) {
        _explosion->stop(true);
        _explosion->removeFromParent();
        if (c) c->remove(_explosion.get());
    }
    if (c) c->remove(this);
}

void Firework::dispose() {
    auto c = clock();
    // Takes the trail off the clock and the display while its pointer is still set; the trail
    // itself is disposed further down.
    resetTrail();
    if (_sparkImg) {
        if (c) c->removeTweens(_sparkImg.get());
        _sparkImg->removeFromParent();
    }
    if (_explosion) {
        // Listeners go before the stop, so no completion reaches a firework that is being taken
        // down.
        _explosion->removeEventListeners();
        _explosion->stop(true);
        _explosion->removeFromParent();
        if (c) c->remove(_explosion.get());
        _explosion->dispose();
    }
    if (c) c->remove(this);
    if (_trail) _trail->dispose();
    _trail = _explosion = nullptr;
    _sparkImg = nullptr;
    kit::Sprite::dispose();
}

}  // namespace story
