#pragma once
// One grid point of the chicken game's maze: its place, whether the egg may stand on it, and its dot (walkable
// points only), dark or lit while it is part of the finger's path.
#include <deque>
#include <memory>
#include <string>

#include "kit/display/Image.h"
#include "kit/textures/Texture.h"

namespace story {

class MazeTile {
public:
    MazeTile(int row, int col, bool walkable);

    double x() const { return _x; }
    double y() const { return _y; }
    int row() const { return _row; }
    int col() const { return _col; }
    bool walkable() const { return _walkable; }
    bool hasHighlight() const { return _bHighlight; }
    const std::string& id() const { return _sId; }

    // Only a point with a dot lights or darkens.
    void highlight(bool on);
    void dispose();

    std::shared_ptr<kit::Image> img;
    std::shared_ptr<kit::Texture> txLight, txDark;

private:
    double _x, _y;
    int _row, _col;
    bool _walkable;
    bool _bHighlight = false;
    std::string _sId;
};

// The finger's path, shared by the maze (which grows and shortens its end) and the egg (which walks its front).
using TilePath = std::deque<std::shared_ptr<MazeTile>>;

}  // namespace story
