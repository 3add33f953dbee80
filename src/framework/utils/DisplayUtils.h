#pragma once
// Removes a child from a container only when both are given and the container holds it; never disposes it.
#include "kit/display/DisplayObjectContainer.h"

namespace framework {

class DisplayUtils {
public:
    static void safelyRemoveChild(kit::DisplayObject* child, kit::DisplayObjectContainer* parent) {
        if (child && parent && child->parent() == parent) parent->removeChild(child, false);
    }
};

}  // namespace framework
