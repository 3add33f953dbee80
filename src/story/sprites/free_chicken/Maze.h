#pragma once
// The dotted maze of the chicken game and the path a finger draws on it: a fixed table of walkable grid points,
// a dot on each, and finger moves turned into a path of neighbouring walkable points (the egg's own list), each
// dot lit while it is on the path. A drag begins on the egg or on the lit end of the path.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"
#include "kit/textures/Texture.h"
#include "story/sprites/free_chicken/ChickenStatics.h"
#include "story/sprites/free_chicken/Egg.h"
#include "story/sprites/free_chicken/MazeTile.h"

namespace story {

class Maze : public kit::Sprite {
public:
    static constexpr double tileStep = ChickenStatics::STEP;
    static constexpr int cols = ChickenStatics::COLS;
    static constexpr int rows = ChickenStatics::ROWS;
    static constexpr int START_ROW = 6;
    static constexpr int START_COL = static_cast<int>(cols * 0.5);

    // The walkable table, row by row, '#' for a walkable point.
    static const std::array<const char*, ChickenStatics::ROWS>& table();

    // Placed so that the start point lies at the centre of a stage of that size.
    static std::shared_ptr<Maze> create(int stageW, int stageH);
    Maze(int stageW, int stageH);

    void createTiles(std::shared_ptr<kit::Texture> dark, std::shared_ptr<kit::Texture> lit);
    void setPlayer(std::shared_ptr<Egg> egg);
    void enableTouch(bool on);
    void reset() { resetTiles(); }
    void resetTiles();
    // (x, y) in the coordinates of the maze's parent; logs the point found.
    std::shared_ptr<MazeTile> targetTile(double x, double y) const;
    // (x, y) in the maze's coordinates: the grid point nearest on each axis, or none off the grid.
    std::shared_ptr<MazeTile> tileAtPt(double x, double y) const;
    std::shared_ptr<MazeTile> getTile(int row, int col) const;
    void startDrag();
    void dispose() override;

    // The walkable corner of the finger's grid cell nearest to (x, y) that may join the path, or none.
    std::shared_ptr<MazeTile> nearestWalkableTile(double x, double y);
    // The path's answer to the finger at (x, y), maze coordinates: grows, steps back or stays.
    void updatePath(double x, double y);
    static bool isAdjacent(const MazeTile& a, const MazeTile& b);

    bool dragging() const { return _bDragging; }
    bool touchEnabled() const { return _touchOn; }
    const std::shared_ptr<MazeTile>& startTile() const { return _startTile; }
    const std::shared_ptr<TilePath>& path() const { return _vPath; }
    const std::shared_ptr<kit::Quad>& touchQuad() const { return _quad; }
    const std::vector<std::shared_ptr<MazeTile>>& tiles() const { return _vTiles; }

private:
    void onTouch(kit::Event& event);

    std::vector<std::shared_ptr<MazeTile>> _vTiles;
    std::array<MazeTile*, 4> _vTilesToCheck{};
    std::array<MazeTile*, 4> _vTileShortList{};
    std::shared_ptr<MazeTile> _startTile;
    bool _bDragging = false;
    bool _touchOn = false;
    kit::Point _ptDrag;
    std::shared_ptr<TilePath> _vPath;
    std::shared_ptr<Egg> _egg;
    std::shared_ptr<kit::Quad> _quad;
};

}  // namespace story
