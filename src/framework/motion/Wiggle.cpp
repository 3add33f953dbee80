/*
 * Sets an object's rotation from a sine of a growing phase, replacing the rotation it had.
 */
#include "framework/motion/Wiggle.h"

#include <cmath>

#include "framework/app/Statics.h"

namespace framework {

Wiggle::Wiggle(const std::shared_ptr<kit::DisplayObject>& object, double maxR) : img(object) {
    // maxR is a fraction of a half turn: 0.15 gives about 0.471 radians, or 27 degrees.
    _nMaxR = M_PI * maxR;
    initVars();
}

void Wiggle::initVars() {
    _nSpeed = 0.5;
    _nCounter = 0;
    _nDuration = Statics::FPS;
}

void Wiggle::wiggle() {
    _nCounter += _nSpeed;
    if (auto o = img.lock()) o->setRotation(std::sin(_nCounter) * _nMaxR);
}

}  // namespace framework
