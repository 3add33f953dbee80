#pragma once
// The growing game's sprout: a group holding the small sprout and the hidden mega sprout, lifted a step out
// of the ground per tap and, at the end, swapped for the mega sprout that shoots up.
#include <memory>

#include "kit/display/Sprite.h"

namespace kit {
class Tween;
}

namespace story {

class Sprout {
public:
    static constexpr double MOVE_SHARE = 0.8;    // of the sprout's height, over all the steps
    static constexpr double STEP_SECS = 0.25;
    static constexpr double MEGA_X = -23;
    static constexpr double MEGA_RISE = 0.4;     // of the group's height

    // The group takes the sprout picture's place and depth in its parent; the mega sprout joins it, hidden.
    Sprout(std::shared_ptr<kit::DisplayObject> sprout, std::shared_ptr<kit::DisplayObject> megaSprout, int totalSteps);
    Sprout(const Sprout&) = delete;
    Sprout& operator=(const Sprout&) = delete;

    const std::shared_ptr<kit::Sprite>& sprout() const { return _spSprout; }
    const std::shared_ptr<kit::DisplayObject>& img() const { return _img; }
    const std::shared_ptr<kit::DisplayObject>& megaImg() const { return _megaImg; }
    double startY() const { return _nStartY; }
    double stepY() const { return _nStepY; }

    // A tween, not started, to the height for `left` taps left (0.25 s, linear).
    std::shared_ptr<kit::Tween> step(int left) const;
    // A tween, not started, raising the group by 0.4 of its height over time seconds; the pictures swap now.
    std::shared_ptr<kit::Tween> megaSprout(double time);
    // Back to the start; tweens on the group are the caller's to remove.
    void reset();
    void dispose();

private:
    double megaRestY() const;

    std::shared_ptr<kit::DisplayObject> _img, _megaImg;
    std::shared_ptr<kit::Sprite> _spSprout;
    int _totalSteps;
    double _nStartY = 0, _nTotalMoveY = 0, _nStepY = 0;
};

}  // namespace story
