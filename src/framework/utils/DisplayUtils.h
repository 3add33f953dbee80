#pragma once
// Removes a child from a container only when both are given and the container holds it (never disposing it),
// and brings a child to the front of its parent.
#include "kit/display/DisplayObjectContainer.h"

namespace framework {

class DisplayUtils {
public:
    static void safelyRemoveChild(kit::DisplayObject* child, kit::DisplayObjectContainer* parent) {
        if (child && parent && child->parent() == parent) parent->removeChild(child, false);
    }
    static void bringToFront(kit::DisplayObject& child) {
        auto* parent = child.parent();
        if (!parent) return;
        if (auto self = child.sharedFromThis()) parent->setChildIndex(self, parent->numChildren() - 1);
    }
};

}  // namespace framework
