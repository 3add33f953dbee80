#pragma once
// Removes an animation step from a clock only when both are given and the clock holds the step.
#include "kit/core/Juggler.h"

namespace framework {

class AnimationUtils {
public:
    static void safelyRemoveFromJuggler(const kit::IAnimatable* item, kit::Juggler* juggler) {
        if (item && juggler && juggler->contains(item)) juggler->remove(item);
    }
};

}  // namespace framework
