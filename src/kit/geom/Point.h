#pragma once
// A 2D point or vector in some display object's coordinates.
#include <cmath>

namespace kit {

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}
    double length() const { return std::hypot(x, y); }
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Point&) const = default;
    static double distance(const Point& a, const Point& b) { return (a - b).length(); }
};

}  // namespace kit
