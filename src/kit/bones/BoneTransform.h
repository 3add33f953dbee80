#pragma once
// A bone's placement in its parent: position, rotation (radians, clockwise on screen) and scale.
#include <cmath>

#include "kit/bones/Affine2D.h"

namespace kit {

struct BoneTransform {
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    // Scale first, then rotation, then translation.
    Affine2D matrix() const {
        const double cs = std::cos(rotation), sn = std::sin(rotation);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
};

}  // namespace kit
