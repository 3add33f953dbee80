#pragma once
// The castle game's big bird: a body and two wings from the screen's pictures that wait unseen beyond an edge,
// then fly in for 6 s towards a point near the castle, flapping, bobbing and shrinking to a tenth of their
// size. "onAnimDone" (not bubbling) tells the screen that a flight has ended.
#include <memory>

#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"

namespace kit {
class Juggler;
class Tween;
}  // namespace kit

namespace story {

class BirdFly : public kit::Sprite {
public:
    static constexpr double DELAY = 0.5;
    static constexpr double FLIGHT_TIME = 6;
    static constexpr double END_SCALE = 0.1;
    static constexpr double FLAP_STEP = 0.75;  // radians per update
    static constexpr double BOB = 5;

    // Takes "wing_r", "bird_body" and "wing_l" out of the table's containers; stageW is the stage's width.
    BirdFly(const DisplayTable& images, std::shared_ptr<kit::Juggler> clock, int stageW);
    static std::shared_ptr<BirdFly> create(const DisplayTable& images, std::shared_ptr<kit::Juggler> clock,
                                           int stageW) {
        return std::make_shared<BirdFly>(images, std::move(clock), stageW);
    }

    // Sets off from the edge away from x (mirrored when x is right of the middle) to the point.
    void flyTo(double x, double y);
    void reset();  // full size, unmirrored, one width beyond the right edge; y and visibility kept
    void dispose() override;

    double maxAngle() const { return _nMaxR; }
    const std::shared_ptr<kit::Sprite>& nested() const { return _nested; }
    const std::shared_ptr<kit::DisplayObject>& wingLeft() const { return _wingL; }
    const std::shared_ptr<kit::DisplayObject>& wingRight() const { return _wingR; }

private:
    void addImg(const std::shared_ptr<kit::DisplayObject>& picture);
    void flapWings();
    void startFlight();
    void onFlown();

    std::shared_ptr<kit::Sprite> _nested;
    std::shared_ptr<kit::DisplayObject> _wingL, _wingR;
    std::shared_ptr<kit::Juggler> _juggler;
    int _stageW = 0;
    double _nFlap = 0;
    double _nMaxR = 0;
};

}  // namespace story
