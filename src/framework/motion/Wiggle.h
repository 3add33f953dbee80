#pragma once
// A steady rotation wobble of a display object, stepped once per frame by its owner.
#include <memory>

#include "kit/core/EventDispatcher.h"
#include "kit/display/DisplayObject.h"

namespace framework {

class Wiggle : public kit::EventDispatcher {
public:
    explicit Wiggle(const std::shared_ptr<kit::DisplayObject>& img, double maxR = 0.15);
    double counter() const { return _nCounter; }
    int duration() const { return _nDuration; }
    virtual void dispose() { img.reset(); }
    void startWiggle() { _nCounter = 0; }
    virtual void wiggle();  // one step: the phase grows by 0.5, rotation = sin(phase) * amplitude

protected:
    void initVars();
    std::weak_ptr<kit::DisplayObject> img;
    double _nMaxR = 0;
    double _nSpeed = 0.5;
    double _nCounter = 0;
    int _nDuration = 25;
};

}  // namespace framework
