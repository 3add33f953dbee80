/*
 * Turns finger movement over a grid of points into a path for the egg. A press on the egg begins a
 * new path through startDrag, moves feed updatePath, which lengthens or shortens the path at its
 * end, and the release dispatches EVT_START, which the listener from setPlayer hands to the egg.
 * Both sides hold the same path object: the maze works at its back while the egg takes points from
 * its front. createTiles must run before setPlayer, which needs the start point and adds the egg
 * above the point pictures.
 */
#include "story/sprites/free_chicken/Maze.h"

#include <cmath>
#include <cstdlib>

#include "framework/evt/Events.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"
#include "kit/runtime/Log.h"

namespace story {

namespace {
const char* const TOUCH_KEY = "Maze.touch";
const char* const EGG_KEY = "Maze.egg";
}  // namespace

// Indexed by row, then column; '#' marks a point the egg can walk on. Each string must keep one
// character per column, because createTiles reads every column without checking the length.
const std::array<const char*, ChickenStatics::ROWS>& Maze::table() {
    static const std::array<const char*, ChickenStatics::ROWS> rows = {
        "###.###.......#######",  //
        "#.#.#.#.......#.....#",  //
        "#.#.#.#.......#.###.#",  //
        "#.#.#.#.......#.#.#.#",  //
        "#.#.#.#.......#.#.###",  //
        "..#.#.#.......#.#.#.#",  //
        "#####.#########.#.#.#",  //
        "#.............#.#.#..",  //
        "#.###.#########.#.###",  //
        "#.#.#.#.........#...#",  //
        "#.#.#.###########.###",  //
        "#.#.#.........#.#.#..",  //
        "###.#####.#####.#.###",
    };
    return rows;
}

std::shared_ptr<Maze> Maze::create(int stageW, int stageH) { return std::make_shared<Maze>(stageW, stageH); }

Maze::Maze(int stageW, int stageH) {
    // Column 10 and row 6 are the middle of 21 columns and 13 rows, so the middle point lands on
    // the stage centre.
    setPosition(stageW * 0.5 - 10 * tileStep, stageH * 0.5 - 6 * tileStep);
    // The point pictures are untouchable, so this transparent area catches the finger, also
    // between corridors and a little beyond the outer points.
    _quad = kit::Quad::create(cols * 21.5, rows * 21.5, 0xFFFF00);
    _quad->setAlpha(0);
    _quad->setPosition(-tileStep, -0.8 * tileStep);
    addChild(_quad);
    setTouchable(false);
}

void Maze::createTiles(std::shared_ptr<kit::Texture> dark, std::shared_ptr<kit::Texture> lit) {
    if (isDisposed() || !_vTiles.empty()) return;
    const auto& t = table();
    _vTiles.reserve(static_cast<std::size_t>(rows * cols));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto tile = std::make_shared<MazeTile>(r, c, t[static_cast<std::size_t>(r)][c] == '#');
            if (tile->walkable()) {
                auto img = kit::Image::create(dark);
                img->alignPivotToCentre();
                img->setPosition(tile->x(), tile->y());
                img->setTouchable(false);
                tile->img = img;
                tile->txDark = dark;
                tile->txLight = lit;
                addChild(img);
            }
            // Points that can't be walked on are stored too, as getTile relies on a full grid in
            // row order.
            _vTiles.push_back(std::move(tile));
        }
    }
    _startTile = getTile(START_ROW, START_COL);
}

void Maze::setPlayer(std::shared_ptr<Egg> egg) {
    if (isDisposed() || !egg) return;
    _egg = std::move(egg);
    // Shares the egg's own queue rather than copying it, so a point added here is one the egg will
    // walk to.
    _vPath = _egg->path();
    addChild(_egg);
    if (_startTile) _egg->setStartPos(_startTile->x(), _startTile->y());
    std::weak_ptr<Egg> weak = _egg;
    removeEventListener(framework::Events::EVT_START, this, EGG_KEY);
    addEventListener(framework::Events::EVT_START, this, EGG_KEY, [weak](kit::Event&) {
        if (auto e = weak.lock(); e && !e->isDisposed()) e->onDragComplete();
    });
}

void Maze::enableTouch(bool on) {
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    // Switching touch in either direction drops a drag in progress without sending EVT_START.
    _bDragging = false;
    _touchOn = on && !isDisposed();
    setTouchable(_touchOn);
    if (!_touchOn) return;
    addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
}

void Maze::resetTiles() {
    for (const auto& t : _vTiles) t->highlight(false);
}

std::shared_ptr<MazeTile> Maze::targetTile(double px, double py) const {
    // Takes a point in the coordinates of the maze's parent, whereas tileAtPt expects the maze's
    // own. The result may be a point that can't be walked on.
    auto tile = tileAtPt(px - x(), py - y());
    kit::trace("Maze > targetTile: ", tile ? tile->id() : std::string("null"));
    return tile;
}

std::shared_ptr<MazeTile> Maze::tileAtPt(double px, double py) const {
    const double half = tileStep / 2;
    // Adding half a step rounds to the nearest point: with a step of 20.5, x = 30 gives column 1
    // and x = 31 gives column 2. The range is checked before the conversion to int, which is
    // undefined for a double that doesn't fit.
    const double c = std::floor((px + half) / tileStep);
    const double r = std::floor((py + half) / tileStep);
    if (c < 0 || c >= cols || r < 0 || r >= rows) return nullptr;
    return getTile(static_cast<int>(r), static_cast<int>(c));
}

std::shared_ptr<MazeTile> Maze::getTile(int row, int col) const {
    if (row < 0 || row >= rows || col < 0 || col >= cols) return nullptr;
    // With 21 columns, row 2 and column 3 give index 2 x 21 + 3 = 45. The size check also covers a
    // grid that hasn't been created yet.
    const auto i = static_cast<std::size_t>(row * cols + col);
    return i < _vTiles.size() ? _vTiles[i] : nullptr;
}

// A point counts as adjacent to itself, and diagonal neighbours don't: (2, 3) goes with (2, 4) but
// not with (3, 4).
bool Maze::isAdjacent(const MazeTile& a, const MazeTile& b) {
    return (a.row() == b.row() && std::abs(a.col() - b.col()) <= 1) ||
           (a.col() == b.col() && std::abs(a.row() - b.row()) <= 1);
}

std::shared_ptr<MazeTile> Maze::nearestWalkableTile(double px, double py) {
    _vTilesToCheck.fill(nullptr);
    _vTileShortList.fill(nullptr);
    // The four grid points around the position are the candidates. With a step of 20.5, (30, 5)
    // gives rows 0 and 1 and columns 1 and 2; a position just outside the grid still finds its
    // border points.
    const int left = static_cast<int>(std::floor(px / tileStep));
    const int top = static_cast<int>(std::floor(py / tileStep));
    const int corners[4][2] = {{top, left}, {top, left + 1}, {top + 1, left}, {top + 1, left + 1}};
    std::size_t nCheck = 0;
    for (const auto& rc : corners)
        if (rc[0] >= 0 && rc[0] < rows && rc[1] >= 0 && rc[1] < cols)
            if (auto t = getTile(rc[0], rc[1])) _vTilesToCheck[nCheck++] = t.get();
    const MazeTile* end = _vPath && !_vPath->empty() ? _vPath->back().get() : nullptr;
    std::size_t nShort = 0;
    for (std::size_t i = 0; i < nCheck; ++i) {
        MazeTile* t = _vTilesToCheck[i];
        // Once a path exists, only its end and the end's direct neighbours qualify. For (30, 5)
        // with the end at (1, 2), the closer point (0, 1) is diagonal and drops out, so (0, 2)
        // wins with 11 + 5 = 16.
        if (t->walkable() && (!end || isAdjacent(*t, *end))) _vTileShortList[nShort++] = t;
    }
    MazeTile* best = nullptr;
    double bound = 1000;
    for (std::size_t i = 0; i < nShort; ++i) {
        MazeTile* t = _vTileShortList[i];
        const double d = std::abs(t->x() - px) + std::abs(t->y() - py);
        // Candidates lie within one step on each axis, far below the starting bound of 1000. On a
        // tie the earlier corner stays.
        if (d < bound) {
            bound = d;
            best = t;
        }
    }
    _vTilesToCheck.fill(nullptr);
    _vTileShortList.fill(nullptr);
    return best ? getTile(best->row(), best->col()) : nullptr;
}

// Changes the path by at most one point per call. If the finger jumps past the end's neighbours
// nothing happens, and drawing goes on once it is back near the end.
void Maze::updatePath(double px, double py) {
    if (!_vPath) return;
    auto tile = nearestWalkableTile(px, py);
    if (!tile || !tile->walkable()) return;
    if (!_vPath->empty()) {
        const auto end = _vPath->back();
        if (tile == end) return;
        if (tile->hasHighlight()) {
            // Back over a lit point: the end steps back. The point the egg is stepping to stays as it is.
            if (!_egg || tile != _egg->tweenTarget()) {
                end->highlight(false);
                _vPath->pop_back();
            }
            return;
        }
        if (!isAdjacent(*tile, *end)) return;
    }
    _vPath->push_back(tile);
    // The light stays on until the egg arrives, the end steps back over the point, or resetTiles
    // clears the grid.
    tile->highlight(true);
}

void Maze::startDrag() {
    if (!_egg) return;
    // press empties the shared path first, so that updatePath below starts a new one. That first
    // point is the one nearest to the egg, not to the finger, so the path begins where the egg
    // stands.
    _egg->press();
    _bDragging = true;
    resetTiles();
    _egg->idle();
    _ptDrag = {_egg->x(), _egg->y()};
    updatePath(_ptDrag.x, _ptDrag.y);
}

void Maze::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te || !_touchOn) return;
    auto touch = te->getTouch(this);
    if (!touch) return;
    const auto& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        if (!_egg) return;
        _ptDrag = touch->getLocation(this);
        const kit::Rectangle bounds = _egg->getBounds(this);
        if (_egg->visible() && bounds.contains(_ptDrag.x, _ptDrag.y)) {
            startDrag();
        } else if (_vPath && !_vPath->empty()) {
            auto tile = tileAtPt(_ptDrag.x, _ptDrag.y);
            // Pressing the lit last point resumes drawing without startDrag, so the existing path
            // stays and a walking egg keeps going.
            if (tile && tile->hasHighlight() && tile == _vPath->back()) _bDragging = true;
        }
    } else if (phase == kit::TouchPhase::MOVED) {
        if (!_bDragging) return;
        _ptDrag = touch->getLocation(this);
        updatePath(_ptDrag.x, _ptDrag.y);
    } else if (phase == kit::TouchPhase::ENDED) {
        if (!_bDragging) return;
        _bDragging = false;
        // Reaches the egg's onDragComplete through the listener set in setPlayer; a release
        // without a drag sends nothing.
        dispatchEventWith(framework::Events::EVT_START);
    }
}

void Maze::dispose() {
    if (isDisposed()) return;
    enableTouch(false);
    removeEventListener(framework::Events::EVT_START, this, EGG_KEY);
    for (const auto& t : _vTiles) t->dispose();
    _vTiles.clear();
    // Also empties the egg's queue, as both hold the same object.
    if (_vPath) _vPath->clear();
    _vPath.reset();
    _egg.reset();
    _startTile.reset();
    _quad.reset();
    kit::Sprite::dispose();
}

}  // namespace story
