#pragma once
// One coin of the coin-sack game: a spinning coin picture over its shadow that falls under gravity from the
// top edge, bounces off two side walls and the floor with a fixed rebound and clinks at every floor bounce.
// A finger picks it up and drags it; it reports the pick-up, every move and the let-go to its screen.
#include <memory>
#include <string>

#include "framework/utils/RandomList.h"
#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"

namespace story {

class CoinSprite : public kit::Sprite, public kit::IAnimatable {
public:
    using SoundList = framework::RandomList<std::string>;

    static constexpr double INDENT = 30;     // between the stage edges and the walls and floor
    static constexpr double GRAVITY = 100;   // px/s²
    static constexpr double REBOUND = -240;  // vertical speed after every floor bounce, px/s
    static constexpr double START_SPEED = 60;
    // The highest a rebound lifts a coin's centre: clear of the settings button. A full rebound from the floor
    // of a 384-high stage just reaches it; on a shorter stage the rebound is softened to reach no higher.
    static constexpr double CEILING = 66;

    // Walls and floor come from the stage size given (the stage of the screen).
    CoinSprite(std::shared_ptr<SoundList> bounceSounds, double stageW, double stageH);
    static std::shared_ptr<CoinSprite> create(std::shared_ptr<SoundList> bounceSounds, double stageW, double stageH) {
        return std::make_shared<CoinSprite>(std::move(bounceSounds), stageW, stageH);
    }

    // The shadow, then the coin picture centred on its description place; draws a start and listens.
    void addImages(std::shared_ptr<kit::DisplayObject> shadow, std::shared_ptr<kit::DisplayObject> coin);
    // Back on the top edge at a new random place, velocity and angle; a hold stays as it is.
    void reset();
    // Ends a hold at once; the rest of that finger's touch is ignored (no moves, no let-go).
    void dropHold();
    void advanceTime(double time) override;
    void enableTouch(bool enable);
    void dispose() override;

    bool dragging() const { return _dragging; }
    double vx() const { return _vx; }
    double vy() const { return _vy; }
    void setVelocity(double vx, double vy) { _vx = vx; _vy = vy; }
    double minX() const { return _minX; }
    double maxX() const { return _maxX; }
    double maxY() const { return _maxY; }
    double rebound() const { return _rebound; }
    const std::shared_ptr<kit::DisplayObject>& coin() const { return _coin; }

private:
    void randomStart();
    void onTouch(kit::Event& event);

    double _minX, _maxX, _minY, _maxY;
    std::shared_ptr<SoundList> _sfx;
    bool _dragging = false;
    int _touchId = -1;    // the finger that holds the coin
    int _ignoredId = -1;  // a finger whose hold was ended from outside
    std::shared_ptr<kit::DisplayObject> _coin;
    double _vx = 0, _vy = 0;
    double _rebound;  // vertical speed after a floor bounce
};

}  // namespace story
