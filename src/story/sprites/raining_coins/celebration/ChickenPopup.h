#pragma once
// The parade's chicken: pops up from below one bottom corner, squawks, and goes back down once its squawk
// motion ends.
#include <memory>
#include <string>

#include "framework/utils/RandomList.h"
#include "kit/display/Sprite.h"
#include "story/sprites/raining_coins/celebration/ICelebratable.h"

namespace framework {
class ArmatureWrapper;
}
namespace kit {
class Juggler;
}

namespace story {

class ChickenPopup : public ICelebratable {
public:
    static inline const std::string SQUAWK = "chicken_squawk";
    static constexpr double MOVE_TIME = 1;

    ChickenPopup(std::shared_ptr<framework::ArmatureWrapper> anim, const std::shared_ptr<kit::Juggler>& clock,
                 double screenW, double screenH);

    void activate() override;
    void dispose() override;
    const std::shared_ptr<kit::Sprite>& sp() const { return _sp; }
    // Between the squawk's start and the return: a motion's end then sends the chicken back.
    bool squawking() const { return _squawking; }
    void onMotionComplete();

private:
    void onArrived();

    std::shared_ptr<framework::ArmatureWrapper> _anim;
    std::weak_ptr<kit::Juggler> _juggler;
    std::shared_ptr<kit::Sprite> _sp;
    framework::RandomList<std::string> _squawks;
    double _screenW, _screenH;
    double _startX = 0;
    bool _squawking = false;
};

}  // namespace story
