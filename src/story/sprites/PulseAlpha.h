#pragma once
// An animation step that makes one picture's opacity rise and fall between 0 and 1 at a fixed rate (a glow
// that breathes); it runs only while its owner keeps it on a clock.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/core/Tween.h"
#include "kit/display/DisplayObject.h"

namespace kit {
class Juggler;
}

namespace story {

class PulseAlpha : public kit::IAnimatable {
public:
    // Rises first when the target is fully transparent, falls otherwise.
    explicit PulseAlpha(std::shared_ptr<kit::DisplayObject> target, double speed = 1.25);
    static std::shared_ptr<PulseAlpha> create(std::shared_ptr<kit::DisplayObject> target, double speed = 1.25) {
        return std::make_shared<PulseAlpha>(std::move(target), speed);
    }

    // Opacity 0, rising, visible, moved to (x, y).
    void init(double x, double y);
    void advanceTime(double seconds) override;
    // Fades the target out over twice its opacity in seconds on clock; take the pulse off its clock first.
    std::shared_ptr<kit::Tween> fadeOut(kit::Juggler& clock);
    // Forgets the target; the target itself is left as it is.
    void dispose();

    double change() const { return _change; }
    std::shared_ptr<kit::DisplayObject> target() const { return _target.lock(); }

private:
    std::weak_ptr<kit::DisplayObject> _target;
    double _speed;
    double _change;
};

}  // namespace story
