/*
 * Runs two independent countdowns, one for bursts and one for extra rockets, which share one small
 * pool of reusable rockets. create builds the object and then calls init, which fills the pool and
 * joins the clock; from there advanceTime launches through displayFirework. A rocket's COMPLETE
 * event leads to onFireworkComplete, which hands the rocket back for reuse.
 */
#include "story/sprites/raining_coins/Fireworks.h"

#include <cmath>

#include "framework/utils/RandomSource.h"
#include "kit/core/Event.h"
#include "kit/core/Juggler.h"

namespace story {

Fireworks::Fireworks(std::shared_ptr<kit::DisplayObjectContainer> container, const std::shared_ptr<kit::Juggler>& clock,
                     const kit::Rectangle& startRect, const kit::Rectangle& endRect,
                     std::shared_ptr<const FireworkTextures> textures)
    : _juggler(clock), _startRect(startRect), _endRect(endRect), _container(container), _textures(std::move(textures)) {}

std::shared_ptr<Fireworks> Fireworks::create(std::shared_ptr<kit::DisplayObjectContainer> container,
                                             const std::shared_ptr<kit::Juggler>& clock,
                                             const kit::Rectangle& startRect, const kit::Rectangle& endRect,
                                             std::shared_ptr<const FireworkTextures> textures) {
    auto f = std::make_shared<Fireworks>(std::move(container), clock, startRect, endRect, std::move(textures));
    f->init();
    return f;
}

// Adding 0.5 before the floor rounds halves up: r = 0 gives 50, r = 0.5 gives 37.5, rounded to 38,
// so 88, and r just under 1 gives 125.
int Fireworks::extraDelay(double r) { return 50 + static_cast<int>(std::floor(r * 75 + 0.5)); }

void Fireworks::init() {
    auto c = _juggler.lock();
    std::weak_ptr<Fireworks> weak = std::static_pointer_cast<Fireworks>(sharedFromThis());
    for (int i = 0; i < POOL; ++i) {
        auto f = Firework::create(c, _textures);
        // The handler is kept by the rocket itself, so it takes a raw pointer; a shared one would
        // make the rocket keep itself alive.
        Firework* raw = f.get();
        f->addEventListener(kit::Event::COMPLETE, this, "fireworks", [weak, raw](kit::Event&) {
            if (auto s = weak.lock()) s->onFireworkComplete(*raw);
        });
        _fireworks.push_back(f);
    }
    _countRandomFirework = extraDelay(framework::RandomSource::draw());
    if (c) c->add(std::static_pointer_cast<Fireworks>(sharedFromThis()));
}

void Fireworks::advanceTime(double) {
    if (_countCreateFirework == 0) {
        // The counter rises before the launch is tried, so a skipped rocket still uses up one of
        // its burst's three places.
        ++_fireworkCounter;
        displayFirework();
        if (_fireworkCounter >= 3) {
            _fireworkCounter = 0;
            _countCreateFirework = _delayCreateFireworkSlow;
        } else {
            _countCreateFirework = _delayCreateFireworkFast;
        }
    }
    if (_countRandomFirework == 0) {
        displayFirework();
        _countRandomFirework = extraDelay(framework::RandomSource::draw());
    }
    // The decrement also runs in the call that reloads a counter: 5 becomes 4 at once, which puts
    // the next launch exactly 5 calls later.
    --_countCreateFirework;
    --_countRandomFirework;
}

void Fireworks::displayFirework() {
    std::shared_ptr<Firework> free;
    for (const auto& f : _fireworks)
        if (!f->active) {
            free = f;
            break;
        }
    if (!free) {
        ++_skipped;
        return;
    }
    const double sx = _startRect.x + framework::RandomSource::draw() * _startRect.width;
    const double sy = _startRect.y;
    const double ex = _endRect.x + framework::RandomSource::draw() * _endRect.width;
    const double ey = _endRect.y + framework::RandomSource::draw() * _endRect.height;
    if (auto container = _container.lock()) container->addChild(free);
    free->activate({sx, sy}, {ex, ey});
    // A rocket that activate leaves inactive is not counted and comes off the container again,
    // still free for the next launch.
    if (free->active) ++_shown;
    else free->removeFromParent();
}

void Fireworks::onFireworkComplete(Firework& firework) {
    // Called from inside the rocket's emitter step: the reset only takes it off the clock and the container.
    firework.reset();
    firework.removeFromParent();
}

void Fireworks::dispose() {
    for (const auto& f : _fireworks) {
        f->removeListenersOf(this);
        f->removeFromParent();
        f->dispose();
    }
    _fireworks.clear();
    if (auto c = _juggler.lock()) c->remove(this);
    kit::Sprite::dispose();
}

}  // namespace story
