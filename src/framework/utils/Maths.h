#pragma once
// Static 2-D vector arithmetic on separate x and y reals; angles in radians.
#include <cmath>

namespace framework {

class Maths {
public:
    struct Vec { double x = 0, y = 0; };
    static double vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }
    static double distance(double x1, double y1, double x2, double y2) { return vectorLength(x1 - x2, y1 - y2); }
    static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
    // The unsigned angle between two vectors, 0 to pi.
    static double angleBetween(double x1, double y1, double x2, double y2) {
        return std::acos(dotProduct(x1, y1, x2, y2) / (vectorLength(x1, y1) * vectorLength(x2, y2)));
    }
    // The direction from the first point to the second, -pi to pi.
    static double getAngleBetween(double x1, double y1, double x2, double y2) { return std::atan2(y2 - y1, x2 - x1); }
    static double scalarProjection(double x1, double y1, double x2, double y2) {
        return dotProduct(x1, y1, x2, y2) / vectorLength(x2, y2);
    }
    static Vec vectorProjection(double x1, double y1, double x2, double y2) {
        double len = vectorLength(x2, y2);
        double k = dotProduct(x1, y1, x2, y2) / (len * len);
        return {x2 * k, y2 * k};
    }
    static double degToRad(double degrees) { return degrees * 0.017453292519943295; }
    static double radToDeg(double radians) { return radians * 57.29577951308232; }
};

}  // namespace framework
