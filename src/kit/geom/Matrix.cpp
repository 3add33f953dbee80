/*
 * Applies scaling, rotation and skewing to an affine transform and inverts it in place.
 */
#include "kit/geom/Matrix.h"

#include <cmath>

namespace kit {

// The offset is scaled too, because the step comes after the translation already held.
void Matrix::scale(double sx, double sy) {
    a *= sx; c *= sx; tx *= sx;
    b *= sy; d *= sy; ty *= sy;
}

void Matrix::rotate(double angle) {
    if (angle == 0) return;
    double cs = std::cos(angle), sn = std::sin(angle);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::skew(double skewX, double skewY) {
    if (skewX == 0 && skewY == 0) return;
    concat(Matrix(std::cos(skewY), std::sin(skewY), -std::sin(skewX), std::cos(skewX), 0, 0));
}

bool Matrix::invert() {
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) {
        identity();
        return false;
    }
    // Doubling with an offset of 10 has det 4 and inverts to a factor of 0.5 and an offset of -20
    // / 4 = -5.
    Matrix r(d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det);
    *this = r;
    return true;
}

}  // namespace kit
