/*
 * Joins two rectangles by their outermost edges; an empty one still counts with its position.
 */
#include "kit/geom/Rectangle.h"

#include <algorithm>

namespace kit {

Rectangle Rectangle::united(const Rectangle& o) const {
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
}

}  // namespace kit
