#pragma once
// A mascot that walks: it bobs on the spot in small quick hops above a base height, walks sideways by linear
// tweens and goes back to its start place on reset. Made as every mascot is: create() makes it shared, then
// runs the protected build() (see Pomkin).
#include <memory>
#include <string>

#include "kit/core/Tween.h"
#include "story/sprites/character/Pomkin.h"

namespace story {

class HarpPomkin : public Pomkin {
public:
    static std::shared_ptr<HarpPomkin> create(const DisplayTable& pictures, const std::string& prefix,
                                              const std::shared_ptr<kit::Juggler>& clock);
    HarpPomkin(std::string prefix, const std::shared_ptr<kit::Juggler>& clock);

    // true: bobs from a random phase in [0, pi); false: stops, leaving y where it is.
    void bob(bool on);
    bool bobbing() const { return _bobPhase >= 0; }
    double bobPhase() const { return _bobPhase; }
    void advanceTime(double seconds) override;
    void setBaseY(double y);
    double baseY() const { return _baseY; }
    void setStartX(double x);
    double startX() const { return _startX; }
    // A linear tween of x by distance on the mascot's clock.
    std::shared_ptr<kit::Tween> tweenX(double distance, double seconds = 2);
    // Drops the mascot's tweens and puts it at its start x and base y; bob, blink and gaze stay as they are.
    void reset();

private:
    double _bobPhase = -1;
    double _baseY = 0;
    double _startX = 0;
};

}  // namespace story
