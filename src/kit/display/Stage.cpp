/*
 * Touch lookup for the root: children are asked first, even outside the stage rectangle, whose
 * edges count as inside.
 */
#include "kit/display/Stage.h"

namespace kit {

DisplayObject* Stage::hitTest(const Point& localPoint) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(localPoint)) return hit;
    if (localPoint.x < 0 || localPoint.y < 0 || localPoint.x > _stageWidth || localPoint.y > _stageHeight)
        return nullptr;
    return this;
}

}  // namespace kit
