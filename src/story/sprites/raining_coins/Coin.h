#pragma once
// A falling coin or bean of the rain: a bouncing body with its picture, a face that smiles while it falls and
// giggles while it rises, a spin that follows its sideways speed, a leave at either side of the stage (sent
// as the remove-from-clock event) and a hit test for touch points.
#include <memory>

#include "kit/geom/Rectangle.h"
#include "story/sprites/raining_coins/Bouncer.h"

namespace story {

class Coin : public Bouncer {
public:
    static constexpr int TYPE_COIN = 1;
    static constexpr int TYPE_BEAN = 2;

    Coin(int type, std::shared_ptr<kit::DisplayObject> image, std::shared_ptr<kit::DisplayObject> smile,
         std::shared_ptr<kit::DisplayObject> giggle, const std::shared_ptr<kit::Juggler>& clock, double screenW);
    static std::shared_ptr<Coin> create(int type, std::shared_ptr<kit::DisplayObject> image,
                                        std::shared_ptr<kit::DisplayObject> smile,
                                        std::shared_ptr<kit::DisplayObject> giggle,
                                        const std::shared_ptr<kit::Juggler>& clock, double screenW) {
        return std::make_shared<Coin>(type, std::move(image), std::move(smile), std::move(giggle), clock, screenW);
    }

    double slowestVelX = 0.5;
    double fastestVelX = 2;

    // Sets the spin from the signed sideways speed and joins the clock.
    void activate();
    // Whether a stage point lies on the coin's picture, its rotation undone.
    bool isHit(const kit::Point& stagePoint);
    void advanceTime(double time) override;
    void dispose() override;

    int type() const { return _type; }
    double spinDegrees() const;
    bool smiling() const;
    // The spin in degrees a frame for a sideways speed.
    static double spinFor(double velocityX, double slowest = 0.5, double fastest = 2);

private:
    std::shared_ptr<kit::DisplayObject> _faceSmileImg, _faceGiggleImg;
    int _type;
    double _halfCoinW = 0;
    double _screenW;
    double _rotationPerFrame = 0;
    kit::Rectangle _rect;
};

}  // namespace story
