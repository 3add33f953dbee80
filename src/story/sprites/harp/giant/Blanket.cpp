/*
 * Moves one picture between its resting pose and a slightly raised, tilted one. The constructor
 * fixes both poses from where the picture stands; move, lift and drop then go through moveTo,
 * which replaces a running tween. Breathing chains itself through reverseMove until another call
 * takes its tween away. Without a picture the motions do nothing.
 */
#include "story/sprites/harp/giant/Blanket.h"

#include <numbers>

#include "kit/core/Tween.h"
#include "kit/runtime/Log.h"

namespace story::harp {

Blanket::Blanket(std::shared_ptr<kit::DisplayObject> image, const std::shared_ptr<kit::Juggler>& clock)
    : _image(std::move(image)), _juggler(clock) {
    if (!_image) {
        kit::trace("Blanket > no picture");
        return;
    }
    _startY = _image->y();
    _startAngle = _image->rotation();
    _endY = _startY - MOVE_DIST;
    _endAngle = _startAngle - MOVE_ANGLE_DEG * std::numbers::pi / 180;
    // Stretched to the left edge, keeping its right edge.
    if (_image->x() > 0) {
        const double x = _image->x();
        _image->setX(0);
        _image->setWidth(_image->width() + x);
    }
}

void Blanket::move() {
    // Also ignored while a lift or drop runs, since both set _moving; once they have ended,
    // breathing starts over from the resting pose.
    if (_moving || !_image) return;
    _moving = true;
    _image->setY(_startY);
    _image->setRotation(_startAngle);
    moveTo(_endY, _endAngle, true);
}

void Blanket::lift() {
    if (!_image) return;
    _moving = true;
    moveTo(_endY, _endAngle, false, LIFT_TIME);
}

void Blanket::drop() {
    if (!_image) return;
    _moving = true;
    moveTo(_startY, _startAngle, false, DROP_TIME);
}

void Blanket::stopMove() {
    removeTween();
    _moving = false;
    if (!_image) return;
    _image->setY(_startY);
    _image->setRotation(_startAngle);
}

void Blanket::moveTo(double y, double rotation, bool loop, double time) {
    removeTween();
    auto clock = _juggler.lock();
    if (!clock) return;
    _moveTween = clock->tween(_image, time < 0 ? MOVE_TIME : time);
    _moveTween->animate("y", y);
    _moveTween->animate("rotation", rotation);
    std::weak_ptr<bool> alive = _alive;
    _moveTween->setOnComplete([this, alive, loop] {
        // The class has no destructor to unhook the tween, so _alive, which expires with the
        // blanket, keeps a late callback from using a dead object.
        if (alive.expired()) return;
        _moveTween = nullptr;
        if (loop)
            reverseMove();
        else
            _moving = false;
    });
}

void Blanket::reverseMove() {
    // The direction is read from the picture: exactly at the resting y it rises, anywhere else it
    // returns to rest.
    if (_image->y() == _startY)
        moveTo(_endY, _endAngle, true);
    else
        moveTo(_startY, _startAngle, true);
}

void Blanket::removeTween() {
    if (!_moveTween) return;
    _moveTween->setOnComplete(nullptr);
    if (auto clock = _juggler.lock()) clock->remove(_moveTween.get());
    _moveTween = nullptr;
}

void Blanket::dispose() {
    removeTween();
    _alive.reset();
    _image = nullptr;
    _juggler.reset();
}

}  // namespace story::harp
