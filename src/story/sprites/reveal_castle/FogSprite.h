#pragma once
// One puff of the castle game's fog: a picture that drifts about its home point, moves with a finger that
// passes strictly inside its box, fades out when told and fades back in on its home drift when restored.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"

namespace kit {
class Juggler;
}

namespace story {

class FogSprite : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr double DRIFT = 5;          // stage units either way, on each axis
    static constexpr double DRIFT_STEP = 0.05;  // radians per frame
    static constexpr double FADE_TIME = 0.5;

    // The home point lies within range of the cell centre across and within rangeY of it down; the picture
    // keeps its own place inside the puff (built centred on the origin).
    FogSprite(std::shared_ptr<kit::DisplayObject> picture, kit::Point cell, double range, double rangeY);
    FogSprite(std::shared_ptr<kit::DisplayObject> picture, kit::Point cell, double range)
        : FogSprite(std::move(picture), cell, range, range) {}
    static std::shared_ptr<FogSprite> create(std::shared_ptr<kit::DisplayObject> picture, kit::Point cell,
                                             double range, double rangeY) {
        return std::make_shared<FogSprite>(std::move(picture), cell, range, rangeY);
    }
    static std::shared_ptr<FogSprite> create(std::shared_ptr<kit::DisplayObject> picture, kit::Point cell,
                                             double range) {
        return create(std::move(picture), cell, range, range);
    }

    // Moves by delta and marks the puff moved when (px, py) lies strictly inside its box.
    bool moveFog(double px, double py, const kit::Point& delta);
    void fadeOut(kit::Juggler& clock, double seconds = FADE_TIME);
    void restore(kit::Juggler& clock, double seconds = FADE_TIME);
    void reset();  // at home, opaque, unmarked; leaves tweens to the caller

    void advanceTime(double elapsed) override;
    void dispose() override;

    bool hasMoved = false;
    bool isComplete = false;

    double startX() const { return _nStartX; }
    double startY() const { return _nStartY; }
    double boxW() const { return w; }
    double boxH() const { return h; }

private:
    std::shared_ptr<kit::DisplayObject> _picture;
    double _nCosCounter = 0, _nSinCounter = 0;
    double _nStartX = 0, _nStartY = 0;
    double w = 0, h = 0, halfW = 0, halfH = 0;
};

}  // namespace story
