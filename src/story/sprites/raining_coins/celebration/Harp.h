#pragma once
// The parade's harp: slides in at one side until it touches the edge, stays 2 s, slides back out, rocking all
// the while; its sides come from a shuffled cycle of five lefts and five rights.
#include <memory>

#include "framework/motion/Wiggle.h"
#include "framework/utils/ItemList.h"
#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"
#include "story/sprites/raining_coins/celebration/ICelebratable.h"

namespace kit {
class Image;
class Juggler;
class Texture;
class Tween;
}  // namespace kit

namespace story {

class Harp : public kit::Sprite, public kit::IAnimatable, public ICelebratable {
public:
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 2;
    static constexpr double PERFORM_TIME = 2;
    static constexpr double MOVE_TIME = 0.5;

    static std::shared_ptr<Harp> create(std::shared_ptr<kit::Texture> texture, const std::shared_ptr<kit::Juggler>& clock,
                                        double screenW, double groundY);
    Harp(std::shared_ptr<kit::Texture> texture, const std::shared_ptr<kit::Juggler>& clock, double screenW, double groundY);

    void activate() override;
    void advanceTime(double time) override;
    void dispose() override;

    int currentSide() const { return _currPosition; }
    double groundY() const { return _groundY; }

private:
    void init();
    void move(bool on);
    void onOnStage();

    std::shared_ptr<kit::Image> _img;
    int _currPosition = LEFT;
    framework::ItemList<int> _startPositions;
    std::weak_ptr<kit::Juggler> _juggler;
    double _screenW;
    double _groundY;
    double _offStageLeft = 0, _offStageRight = 0, _onStageLeft = 0, _onStageRight = 0;
    std::shared_ptr<kit::Tween> _tweenMove, _tweenPerform;
    std::unique_ptr<framework::Wiggle> _wiggle;
};

}  // namespace story
