#pragma once
// A 2D affine matrix of the skeletal kit: x' = a*x + c*y + tx, y' = b*x + d*y + ty (y grows downwards).
namespace kit {

struct Affine2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // This matrix after other: (this * other) applied to p is this applied to (other applied to p).
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double transformX(double x, double y) const { return a * x + c * y + tx; }
    double transformY(double x, double y) const { return b * x + d * y + ty; }
};

}  // namespace kit
