#include "story/sprites/harp/Wire.h"

#include <algorithm>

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
    auto clock = _juggler.lock();
    if (!_image || !clock) return;
    removeWobble();
    _wobbleCount = 0;
    _image->setX(_startX);
    // The places the picture passes: half a swing out, then across the rest place a little less far each
    // step, and back to rest; the first step takes half a step's time.
    _wobbleX.assign(1, _startX);
    double x = _startX + MOVE_DIST / 2;
    _wobbleX.push_back(x);
    for (int count = 1; count < NUM_WOBBLES - 1; ++count) {
        const double dist = MOVE_DIST / NUM_WOBBLES * (NUM_WOBBLES - count);
        x = x > _startX ? x - dist : x + dist;
        _wobbleX.push_back(x);
    }
    _wobbleX.push_back(_startX);
    // One timer drives every step, so the wobble keeps its length whatever the frame rate.
    _wireTween = clock->tween(nullptr, MOVE_TIME / 2 + (NUM_WOBBLES - 1) * MOVE_TIME);
    _wireTween->setOnUpdate([this] { onStep(); });
    _wireTween->setOnComplete([this] {
        _wireTween = nullptr;
        plucking = false;
    });
}

void Wire::onStep() {
    if (!_wireTween || !_image) return;
    const double t = _wireTween->currentTime();
    // Step k runs from start(k) to start(k + 1): start(0) = 0, start(k) = MOVE_TIME * (k - 0.5) after that.
    const double half = MOVE_TIME / 2;
    int k = t < half ? 0 : 1 + static_cast<int>((t - half) / MOVE_TIME);
    k = std::min(k, NUM_WOBBLES - 1);
    const double from = k == 0 ? 0 : half + (k - 1) * MOVE_TIME;
    const double length = k == 0 ? half : MOVE_TIME;
    const double ratio = std::clamp((t - from) / length, 0.0, 1.0);
    const double a = _wobbleX[static_cast<std::size_t>(k)], b = _wobbleX[static_cast<std::size_t>(k) + 1];
    _wobbleCount = k;
    _image->setX(ratio >= 1 ? b : a + (b - a) * ratio);
}

void Wire::removeWobble() {
    if (!_wireTween) return;
    _wireTween->setOnUpdate(nullptr);
    _wireTween->setOnComplete(nullptr);
    if (auto clock = _juggler.lock()) clock->remove(_wireTween.get());
    _wireTween = nullptr;
}

void Wire::dispose() {
    removeWobble();
    _image = nullptr;
    _juggler.reset();
}

}  // namespace story::harp
