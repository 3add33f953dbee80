#pragma once
// A numeric property that a Tween can drive, and objects that name their own properties.
#include <functional>
#include <optional>
#include <string>

namespace kit {

struct TweenProperty {
    std::string name;
    std::function<double()> get;
    std::function<void(double)> set;
};

// Implemented by objects whose properties tweens may name ("x", "y", "alpha", "scaleX", "rotation", ...).
class ITweenable {
public:
    virtual ~ITweenable() = default;
    virtual std::optional<TweenProperty> tweenProperty(const std::string& name) = 0;
};

}  // namespace kit
