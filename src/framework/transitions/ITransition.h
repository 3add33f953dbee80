#pragma once
// What the screen manager needs of a transition: a display object on its transition layer that covers the
// stage (play, ending in "onActivate"), waits, and uncovers it (completeTransition, ending in "onComplete").
#include "kit/core/IAnimatable.h"

namespace kit {
class DisplayObject;
}

namespace framework {

class ITransition : public kit::IAnimatable {
public:
    ~ITransition() override = default;
    virtual void play() = 0;
    virtual void completeTransition() = 0;
    virtual void dispose() = 0;
    // The display object itself; it also carries the transition's events.
    virtual kit::DisplayObject& display() = 0;
};

}  // namespace framework
