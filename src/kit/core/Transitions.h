#pragma once
// Easing curves for tweens, known by name: each maps a time ratio 0..1 to a progress ratio (0 -> 0, 1 -> 1).
#include <functional>
#include <string>
#include <vector>

namespace kit {

using TransitionFunc = std::function<double(double)>;

class Transitions {
public:
    static inline const std::string LINEAR = "linear";
    static inline const std::string EASE_IN = "easeIn";
    static inline const std::string EASE_OUT = "easeOut";
    static inline const std::string EASE_IN_OUT = "easeInOut";
    static inline const std::string EASE_IN_BACK = "easeInBack";
    static inline const std::string EASE_OUT_BACK = "easeOutBack";
    static inline const std::string EASE_IN_BOUNCE = "easeInBounce";
    static inline const std::string EASE_OUT_BOUNCE = "easeOutBounce";
    static inline const std::string EASE_OUT_ELASTIC = "easeOutElastic";

    // The curve of that name; an unknown name logs a line and gives linear.
    static TransitionFunc getTransition(const std::string& name);
    static bool has(const std::string& name);
    static std::vector<std::string> names();

    static double linear(double t);
    static double easeIn(double t);
    static double easeOut(double t);
    static double easeInOut(double t);
    static double easeInBack(double t);
    static double easeOutBack(double t);
    static double easeInBounce(double t);
    static double easeOutBounce(double t);
    static double easeOutElastic(double t);
};

}  // namespace kit
