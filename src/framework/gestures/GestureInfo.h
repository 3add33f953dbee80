#pragma once
// What a completed swipe reports: where it ended (stage coordinates), how far it went along its axis
// (negative to the left or up) and how long since the touch began, in milliseconds.
#include <cstdint>

#include "kit/geom/Point.h"

namespace framework {

struct GestureInfo {
    kit::Point endPoint;
    double distance = 0;
    std::int32_t duration = 0;
    void dispose() { endPoint = {}; }
};

}  // namespace framework
