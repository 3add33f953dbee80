#pragma once
// The parade's egg: its running animation crosses the ground line from one side to the other in 4 s, never
// mirrored.
#include <memory>

#include "story/sprites/raining_coins/celebration/ICelebratable.h"

namespace framework {
class Animation;
}
namespace kit {
class Juggler;
}

namespace story {

class EggRun : public ICelebratable {
public:
    static constexpr double RUN_TIME = 4;
    EggRun(std::shared_ptr<framework::Animation> anim, const std::shared_ptr<kit::Juggler>& clock, double screenW);

    void activate() override;
    void dispose() override;
    const std::shared_ptr<framework::Animation>& animation() const { return _anim; }

private:
    std::shared_ptr<framework::Animation> _anim;
    std::weak_ptr<kit::Juggler> _juggler;
    double _screenW;
    double _offR;
    double _offL = -60;
};

}  // namespace story
