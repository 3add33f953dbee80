#pragma once
// One finger (or the mouse) on the stage: where it is and was in stage coordinates, its phase, and the object
// it hit when it began, which stays its target until it ends.
#include <memory>
#include <string>

#include "kit/geom/Point.h"
#include "kit/input/TouchPhase.h"

namespace kit {

class DisplayObject;

class Touch {
public:
    explicit Touch(int id) : _id(id) {}

    int id() const { return _id; }
    const std::string& phase() const { return _phase; }
    double globalX() const { return _globalX; }
    double globalY() const { return _globalY; }
    double previousGlobalX() const { return _previousGlobalX; }
    double previousGlobalY() const { return _previousGlobalY; }
    double timestamp() const { return _timestamp; }  // seconds
    int tapCount() const { return _tapCount; }
    // The object hit at the start (nullptr once it is gone).
    std::shared_ptr<DisplayObject> target() const { return _target.lock(); }
    // Whether target is the touch's target or one of its ancestors.
    bool isTouching(const DisplayObject* target) const;

    // The position in space's coordinates (nullptr: stage coordinates).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    Point getMovement(const DisplayObject* space) const;  // location minus previous location

    void setPhase(const std::string& phase) { _phase = phase; }
    void setPosition(double x, double y);  // keeps the old position as the previous one
    void setTimestamp(double t) { _timestamp = t; }
    void setTarget(const std::shared_ptr<DisplayObject>& target) { _target = target; }
    void setTapCount(int n) { _tapCount = n; }

private:
    int _id;
    std::string _phase = TouchPhase::BEGAN;
    double _globalX = 0, _globalY = 0, _previousGlobalX = 0, _previousGlobalY = 0;
    double _timestamp = 0;
    int _tapCount = 1;
    std::weak_ptr<DisplayObject> _target;
};

}  // namespace kit
