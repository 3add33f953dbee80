#pragma once
// A wood chip thrown by an axe blow: it flies the way of the stroke, rises a little, falls under a pull added
// at every step and, once below the ground, takes itself off its parent and its clock (it is kept for reuse).
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/display/Image.h"

namespace story {

class ChopFragment : public kit::Image, public kit::IAnimatable {
public:
    static constexpr double GRAVITY = 40;  // added to the vertical speed at every step, whatever its length

    ChopFragment(std::shared_ptr<kit::Texture> texture, int ground);
    static std::shared_ptr<ChopFragment> create(std::shared_ptr<kit::Texture> texture, int ground) {
        return std::make_shared<ChopFragment>(std::move(texture), ground);
    }

    // direction: the signed stroke distance in px; the thrower places the chip first.
    void fire(double direction);
    void advanceTime(double time) override;

    double speedX() const { return _speedX; }
    double speedY() const { return _speedY; }
    int ground() const { return _ground; }

private:
    double _speedX = 0;
    double _speedY = 0;
    double _gravity = GRAVITY;
    int _ground;
};

}  // namespace story
