#pragma once
// One frame of a clip while the spritesheet maker works on it: its picture, bounds and place in the atlas.
#include <string>

#include "kit/geom/Rectangle.h"
#include "kit/textures/Bitmap.h"

namespace framework {

class FrameData {
public:
    FrameData(int index, const std::string& prefix) : _index(index), _name(prefix + padded(index + 1)) {}
    int index() const { return _index; }
    const std::string& name() const { return _name; }
    // "000" before numbers below 10, "00" below 100, "0" before all others.
    static std::string padded(int n) {
        std::string s = std::to_string(n);
        if (n < 10) return "000" + s;
        if (n < 100) return "00" + s;
        return "0" + s;
    }
    void dispose() { bmp = kit::Bitmap(); bounds = {}; }

    kit::Bitmap bmp;
    kit::Rectangle bounds;
    int duplicates = -1;
    int x = 0, y = 0;
    int w = 0, h = 0;

private:
    int _index;
    std::string _name;
};

}  // namespace framework
