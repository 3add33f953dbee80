#include "story/sprites/harp/Wire.h"

#include "kit/core/Tween.h"

namespace story::harp {

Wire::Wire(int index, std::shared_ptr<kit::DisplayObject> image, const std::shared_ptr<kit::Juggler>& clock)
    : _image(std::move(image)), _index(index), _juggler(clock) {
    if (!_image) return;
    _startX = _image->x();
    const kit::Rectangle b = _image->getBounds(nullptr);
    _rect = {b.x - HIT_MARGIN, b.y, b.width + 2 * HIT_MARGIN, b.height};
}

Wire::~Wire() { dispose(); }

void Wire::pluck() {
    if (!_image) return;
    _wobbleCount = 0;
    _image->setX(_startX);
    step(_startX + MOVE_DIST / 2, MOVE_TIME / 2);
}

void Wire::step(double x, double time) {
    auto clock = _juggler.lock();
    if (!clock) return;
    if (_wireTween) {
        _wireTween->setOnComplete(nullptr);
        clock->remove(_wireTween.get());
    }
    _wireTween = clock->tween(_image, time);
    _wireTween->animate("x", x);
    _wireTween->setOnComplete([this] { onStep(); });
}

void Wire::onStep() {
    ++_wobbleCount;
    if (_wobbleCount > NUM_WOBBLES - 1) {
        _wireTween = nullptr;
        plucking = false;
        return;
    }
    if (_wobbleCount == NUM_WOBBLES - 1) {
        step(_startX, MOVE_TIME);
        return;
    }
    const double dist = MOVE_DIST / NUM_WOBBLES * (NUM_WOBBLES - _wobbleCount);
    // Across the rest place, a little less far each time.
    const double x = _image->x();
    step(x > _startX ? x - dist : x + dist, MOVE_TIME);
}

void Wire::dispose() {
    if (_wireTween) {
        _wireTween->setOnComplete(nullptr);
        if (auto clock = _juggler.lock()) clock->remove(_wireTween.get());
        _wireTween = nullptr;
    }
    _image = nullptr;
    _juggler.reset();
}

}  // namespace story::harp
