/*
 * Moves a chip by its speed at each clock step and removes it below the ground. fire() draws new
 * speeds and a new size, so one chip can be thrown repeatedly.
 */
#include "story/sprites/chop/ChopFragment.h"

#include "framework/utils/RandomSource.h"
#include "kit/core/Event.h"

namespace story {

ChopFragment::ChopFragment(std::shared_ptr<kit::Texture> texture, int ground)
    : kit::Image(std::move(texture)), _ground(ground) {
    setTouchable(false);
}

void ChopFragment::fire(double direction) {
    using framework::RandomSource;
    // With draws of 0.5, a direction of 100 gives 200 sideways and -130 vertically.
    _speedX = direction * (1.4 + 1.2 * RandomSource::draw());
    _speedY = -150 + 40 * RandomSource::draw();
    const double scale = 0.5 + 0.5 * RandomSource::draw();
    setScaleX(scale);
    setScaleY(scale);
}

void ChopFragment::advanceTime(double time) {
    setX(x() + _speedX * time);
    setY(y() + _speedY * time);
    _speedY += _gravity;
    if (y() > _ground) {
        // The parent may hold the last reference, and the event still needs the object.
        auto keep = sharedFromThis();
        removeFromParent();
        dispatchEventWith(kit::Event::REMOVE_FROM_JUGGLER);
    }
}

}  // namespace story
