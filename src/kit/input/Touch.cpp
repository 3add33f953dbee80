/*
 * Converts a touch's stored stage positions into an object's coordinates and tells which objects
 * it belongs to.
 */
#include "kit/input/Touch.h"

#include "kit/display/DisplayObjectContainer.h"

namespace kit {

// Climbs from the target through its parents; a target that is gone matches nothing.
bool Touch::isTouching(const DisplayObject* target) const {
    auto t = _target.lock();
    for (const DisplayObject* o = t.get(); o; o = o->parent())
        if (o == target) return true;
    return false;
}

void Touch::setPosition(double x, double y) {
    _previousGlobalX = _globalX;
    _previousGlobalY = _globalY;
    _globalX = x;
    _globalY = y;
}

Point Touch::getLocation(const DisplayObject* space) const {
    Point p(_globalX, _globalY);
    return space ? space->globalToLocal(p) : p;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    Point p(_previousGlobalX, _previousGlobalY);
    return space ? space->globalToLocal(p) : p;
}

// Both positions are converted with the space's present transform, so movement of the space itself
// is not counted.
Point Touch::getMovement(const DisplayObject* space) const {
    return getLocation(space) - getPreviousLocation(space);
}

}  // namespace kit
