#pragma once
// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty (y grows downwards, so a positive
// rotation turns clockwise on screen).
#include "kit/geom/Point.h"

namespace kit {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
        : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

    void identity() { *this = Matrix(); }
    // Each of these applies its step after the transform held so far.
    void concat(const Matrix& m) {
        *this = Matrix(a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
                       tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty);
    }
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    void scale(double sx, double sy);
    void rotate(double angle);
    void skew(double skewX, double skewY);
    bool invert();  // false (and identity) when singular
    Matrix inverted() const { Matrix m = *this; m.invert(); return m; }
    Point transformPoint(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transformPoint(const Point& p) const { return transformPoint(p.x, p.y); }
    bool operator==(const Matrix&) const = default;
};

}  // namespace kit
