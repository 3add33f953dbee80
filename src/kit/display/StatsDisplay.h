#pragma once
// The statistics overlay: frames per second (green mark) and draw calls of the last frame (yellow mark) in
// seven-segment digits on a dark box, drawn by the runtime above the stage.
#include <array>
#include <memory>
#include <vector>

#include "kit/display/Sprite.h"

namespace kit {

class Quad;

class StatsDisplay : public Sprite {
public:
    static constexpr int DIGITS = 4;
    StatsDisplay();
    static std::shared_ptr<StatsDisplay> create();  // builds its parts

    // Called once per frame with that frame's seconds and the draw calls of the frame before.
    void update(double seconds, int drawCalls);
    int shownFps() const { return _shownFps; }
    int shownDrawCalls() const { return _shownDraws; }

private:
    void build();
    void showNumber(int row, int value);
    std::vector<std::array<std::shared_ptr<Quad>, 7>> _segments;  // DIGITS per row, two rows
    double _time = 0;
    int _frames = 0;
    int _shownFps = 0;
    int _shownDraws = 0;
};

}  // namespace kit
