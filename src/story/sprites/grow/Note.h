#pragma once
// One flying note (the growing game's, and the harp's base): it flies in a straight line to a point, wobbling
// and growing as it leaves the bean's mouth and fading out near the end; it sends the remove-from-clock notice
// when it ends.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"

namespace kit {
class Juggler;
class Tween;
}  // namespace kit

namespace story {

class Note : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr double UNITS_PER_3_SECS = 200;  // flight speed: 200 units take 3 s
    static constexpr double START_SCALE = 0.35;
    static constexpr double WOBBLE_SPEED = 0.75;  // radians per frame
    static constexpr double BASE_AMOUNT = 5;
    static constexpr double DECAY = 0.25;
    static constexpr double GROWTH = 0.05;
    static constexpr double FADE_FROM = 0.8;  // share of the flight after which it fades
    static constexpr double FADE_STEP = 0.1;

    // The picture becomes the note's only child, centred on the note.
    static std::shared_ptr<Note> create(std::shared_ptr<kit::DisplayObject> img);
    explicit Note(std::shared_ptr<kit::DisplayObject> img);

    // A flight from where the note stands to pt on the clock juggler, lasting `time` seconds (below 0: the
    // distance at 200 units per 3 s). A flight still under way is dropped first, so the note never carries two
    // flights.
    void flyTo(const kit::Point& pt, const std::shared_ptr<kit::Juggler>& juggler, bool horizontal,
               double time = -1);
    // Ends a flight at once (also when none runs): the same notice as an arrival.
    void reset();
    void advanceTime(double time) override;
    void dispose() override;

    bool flying() const { return _tw != nullptr; }
    const std::shared_ptr<kit::Tween>& tween() const { return _tw; }
    const std::shared_ptr<kit::DisplayObject>& img() const { return _img; }
    double wobbleAmount() const { return _nAmount; }
    bool horizontal() const { return _bHorizontal; }
    double baseScale() const { return _nScale; }

    static double flightTime(double distance) { return distance / UNITS_PER_3_SECS * 3; }

protected:
    // The flight's end: the remove-from-clock notice, then the note leaves its parent.
    virtual void arrive();

private:
    void dropFlight();

    std::shared_ptr<kit::DisplayObject> _img;
    std::shared_ptr<kit::Tween> _tw;
    std::weak_ptr<kit::Juggler> _juggler;
    double _nCounter = 0;
    double _nSpeed = WOBBLE_SPEED;
    double _nBaseAmount = BASE_AMOUNT;
    double _nAmount = BASE_AMOUNT;
    double _nDecay = DECAY;
    bool _bHorizontal = false;
    double _nScale = START_SCALE;
    bool _bDisposed = false;
};

}  // namespace story
