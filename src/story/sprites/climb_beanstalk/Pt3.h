#pragma once
// The climber's tracking point: its straight line of flight (x, y) and the arc's current height above it.
#include <memory>
#include <optional>
#include <string>

#include "kit/core/ITweenable.h"

namespace story {

struct Pt3 : public kit::ITweenable {
    double x = 0;
    double y = 0;
    double offset = 0;

    Pt3() = default;
    Pt3(double px, double py, double off = 0) : x(px), y(py), offset(off) {}

    std::optional<kit::TweenProperty> tweenProperty(const std::string& name) override {
        double* field = name == "x" ? &x : name == "y" ? &y : name == "offset" ? &offset : nullptr;
        if (!field) return std::nullopt;
        return kit::TweenProperty{name, [field] { return *field; }, [field](double v) { *field = v; }};
    }
};

}  // namespace story
