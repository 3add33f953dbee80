#pragma once
// One musical note of the harp: it flies in a straight line from where it is put to a point, wobbling and
// growing over its first 20 frames and fading over the last fifth of its flight. At its arrival it sends the
// remove-from-clock notice (its pool reports the arrival with the note's flag), then leaves its parent.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"

namespace kit {
class Juggler;
class Tween;
}  // namespace kit

namespace story::harp {

class Note : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr double UNITS_PER_3_SECS = 200;
    static constexpr double START_SCALE = 0.35, WOBBLE_SPEED = 0.75, BASE_AMOUNT = 5, DECAY = 0.25, GROWTH = 0.05;
    static constexpr double FADE_FROM = 0.8, FADE_STEP = 0.1;

    static std::shared_ptr<Note> create(std::shared_ptr<kit::DisplayObject> img);
    explicit Note(std::shared_ptr<kit::DisplayObject> img);

    bool unique = false;  // the flag of the present flight

    // A flight to pt on clock; time < 0: distance / 200 * 3 s. A flight still under way is dropped first.
    void flyTo(const kit::Point& pt, const std::shared_ptr<kit::Juggler>& clock, bool horizontal, double time = -1);
    void advanceTime(double time) override;  // counts frames: the seconds are not used
    void dispose() override;

    bool flying() const { return _tw != nullptr; }
    const std::shared_ptr<kit::Tween>& tween() const { return _tw; }
    const std::shared_ptr<kit::DisplayObject>& img() const { return _img; }
    double wobbleAmount() const { return _nAmount; }
    double baseScale() const { return _nScale; }

private:
    void arrive();
    void dropFlight();

    double _nCounter = 0;
    double _nScale = START_SCALE;
    double _nAmount = BASE_AMOUNT;
    bool _bHorizontal = false;
    std::shared_ptr<kit::DisplayObject> _img;
    std::shared_ptr<kit::Tween> _tw;
    std::weak_ptr<kit::Juggler> _juggler;
};

}  // namespace story::harp
