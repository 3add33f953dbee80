#pragma once
// An axis-aligned rectangle: top-left corner and size.
#include "kit/geom/Point.h"

namespace kit {

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Edges count as inside on the left and top, outside on the right and bottom.
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool contains(const Point& p) const { return contains(p.x, p.y); }
    bool intersects(const Rectangle& o) const {
        return o.x < right() && o.right() > x && o.y < bottom() && o.bottom() > y;
    }
    Rectangle united(const Rectangle& o) const;  // the smallest rectangle holding both
    bool operator==(const Rectangle&) const = default;
};

}  // namespace kit
