#pragma once
// The grid of the chicken game's maze: 21 columns by 13 rows of points, 20.5 stage units apart.

namespace story {

struct ChickenStatics {
    static constexpr double STEP = 20.5;
    static constexpr int COLS = 21;
    static constexpr int ROWS = 13;
};

}  // namespace story
