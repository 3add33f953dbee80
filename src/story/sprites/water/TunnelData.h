#pragma once
// The five watering tunnels' centre lines: 149 evenly spaced points each, from under the hole in the grass
// to the cavity, in the coordinates of the full "tunnels" picture.
#include <optional>
#include <vector>

#include "kit/geom/Point.h"

namespace story {

class TunnelData {
public:
    static constexpr int POINTS = 149;
    static constexpr int TUNNELS = 5;

    // A new list for tunnel id 0 to 4 on every call; nothing for any other id.
    static std::optional<std::vector<kit::Point>> getTunnelData(int id);
    static std::vector<kit::Point> getTunnel0();
    static std::vector<kit::Point> getTunnel1();
    static std::vector<kit::Point> getTunnel2();
    static std::vector<kit::Point> getTunnel3();
    static std::vector<kit::Point> getTunnel4();
};

}  // namespace story
