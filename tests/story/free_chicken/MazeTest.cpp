/*
 * Drives a real maze, egg and juggler without a screen and checks them in layers: the fixed table
 * of points, rounding a position to a point, choosing the corner a finger means, and growing or
 * shortening the path. Positions reach the maze as distances in its own coordinates, while points
 * are named "row.col". A path is two pieces of state that must agree, the list of points and the
 * highlight on each one, and the egg takes points off its front as it walks. The last test runs
 * whole corridors through the same finger call.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/audio/SndMgr.h"
#include "kit/core/Juggler.h"
#include "kit/textures/Texture.h"
#include "story/sprites/free_chicken/Egg.h"
#include "story/sprites/free_chicken/Maze.h"

// The maze's grid, the search for the grid point under a finger and the path a finger draws.
namespace story {
namespace {

// The expected numbers rest on a step of 20.5, so half a step, where rounding changes over, is
// 10.25.
constexpr double S = ChickenStatics::STEP;

// Gives a missing point a name of its own, so a table of cases can expect "none" and a failure
// prints an id instead of a pointer.
std::string idOf(const std::shared_ptr<MazeTile>& t) { return t ? t->id() : "none"; }

class MazeTest : public ::testing::Test {
protected:
    void SetUp() override {
        juggler = kit::Juggler::create();
        // The size is the stage's, 512 by 384; the start point is later expected at its centre,
        // 256, 192.
        maze = Maze::create(512, 384);
        maze->createTiles(kit::Texture::empty(), kit::Texture::empty());
        egg = Egg::create(juggler);
        // The tiles are made before the player is set, because the egg is expected to stand on the
        // start tile from here on.
        maze->setPlayer(egg);
    }
    void TearDown() override {
        egg->dispose();
        maze->dispose();
    }
    // Points given as "row.col".
    void pathOf(std::initializer_list<std::pair<int, int>> points) {
        // Builds a path directly, without the finger's rules. Each point is also lit, since the
        // maze tells a step back from a step forward by the highlight.
        for (auto [r, c] : points) {
            auto t = maze->getTile(r, c);
            maze->path()->push_back(t);
            t->highlight(true);
        }
    }
    std::vector<std::string> path() const {
        std::vector<std::string> out;
        for (const auto& t : *maze->path()) out.push_back(t->id());
        return out;
    }
    // Takes row before column like the ids, but passes the column as x and the row as y. The
    // offsets move the finger off the exact point.
    void finger(int row, int col, double dx = 0, double dy = 0) { maze->updatePath(col * S + dx, row * S + dy); }

    std::shared_ptr<kit::Juggler> juggler;
    std::shared_ptr<Maze> maze;
    std::shared_ptr<Egg> egg;
};

// Counts the walkable neighbours of each walkable point, with those outside the grid coming back
// null. A point with one way out is a dead end.
TEST_F(MazeTest, TheTableIsOneMazeWithSixDeadEndsAndTheStartAtTheStageCentre) {
    int walkable = 0;
    std::vector<std::string> deadEnds;
    for (const auto& t : maze->tiles()) {
        if (!t->walkable()) {
            // A point that can't be walked on has no picture, so the dots on screen are exactly
            // the walkable points.
            EXPECT_FALSE(t->img) << t->id();
            continue;
        }
        ++walkable;
        EXPECT_TRUE(t->img) << t->id();
        int ways = 0;
        for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}})
            if (auto n = maze->getTile(t->row() + dr, t->col() + dc); n && n->walkable()) ++ways;
        if (ways == 1) deadEnds.push_back(t->id());
    }
    EXPECT_EQ(walkable, 136);
    // The comparison is ordered, so tiles() has to run row by row and left to right within a row.
    EXPECT_EQ(deadEnds, (std::vector<std::string>{"4.0", "6.20", "12.8", "12.10", "12.16", "12.20"}));
    ASSERT_TRUE(maze->startTile());
    EXPECT_EQ(maze->startTile()->id(), "6.10");
    EXPECT_DOUBLE_EQ(maze->x() + maze->startTile()->x(), 256);
    EXPECT_DOUBLE_EQ(maze->y() + maze->startTile()->y(), 192);
    EXPECT_DOUBLE_EQ(egg->x(), maze->startTile()->x());
    EXPECT_DOUBLE_EQ(egg->y(), maze->startTile()->y());
    // The touch quad reaches a step left of and 0.8 of a step above the first point.
    EXPECT_DOUBLE_EQ(maze->touchQuad()->x(), -20.5);
    // 0.8 of a step is 0.8 * 20.5 = 16.4.
    EXPECT_DOUBLE_EQ(maze->touchQuad()->y(), -16.4);
    EXPECT_DOUBLE_EQ(maze->touchQuad()->width(), 451.5);
    EXPECT_DOUBLE_EQ(maze->touchQuad()->height(), 279.5);
}

// Pins the half-step limits. A half rounds up: 10.25 / 20.5 + 0.5 floors to 1, and -10.25 / 20.5 +
// 0.5 floors to 0, so -10.25 still belongs to the first column while -10.26 falls to -1 and finds
// nothing. The last column is 20 and the last row 12.
TEST_F(MazeTest, TileAtPtRoundsToTheNearestPointAndFloorsLeftOfAndAboveTheGrid) {
    struct Case {
        double x, y;
        const char* id;
    } cases[] = {
        {0, 0, "0.0"},          {10.24, 10.24, "0.0"},   {10.25, 0, "0.1"},       {-10.25, -10.25, "0.0"},
        {-10.26, 0, "none"},    {0, -10.26, "none"},     {-15, 5, "none"},        {5, -15, "none"},
        {20 * S + 10.24, 0, "0.20"}, {20 * S + 10.25, 0, "none"}, {0, 12 * S + 10.24, "12.0"},
        {0, 12 * S + 10.25, "none"}, {10 * S, 6 * S, "6.10"}, {10 * S, 7 * S, "7.10"},
    };
    for (const auto& c : cases) EXPECT_EQ(idOf(maze->tileAtPt(c.x, c.y)), c.id) << c.x << ", " << c.y;
}

TEST_F(MazeTest, TargetTileReadsThePointInTheParentsCoordinates) {
    EXPECT_EQ(idOf(maze->targetTile(256, 192)), "6.10");
    // Six rows below the start less 6 units is still within half a step of row 12. The next line
    // goes 11 units left of column 0, just past the 10.25 limit.
    EXPECT_EQ(idOf(maze->targetTile(256, 192 + 6 * S - 6)), "12.10");
    EXPECT_EQ(idOf(maze->targetTile(256 - 10 * S - 11, 192)), "none");
}

// The cell runs right and down from the point at or before the finger. On 7.10, which has no dot,
// 6.10 is as near as 8.10 but is no corner of that cell, so 8.10 wins. With the end at 0.1 and the
// finger at (39, 18.5), 1.2 is about 2.8 away but diagonal to the end, so 0.2 wins at about 18.6.
TEST_F(MazeTest, TheCandidateIsTheNearestQualifyingCornerOfTheFingersCell) {
    struct Case {
        const char* what;
        std::optional<std::pair<int, int>> end;  // the path's end, or an empty path
        double x, y;
        const char* id;
    } cases[] = {
        {"exactly on a point", std::nullopt, 10 * S, 6 * S, "6.10"},
        {"on a point with no dot: the nearest walkable corner", std::nullopt, 10 * S, 7 * S, "8.10"},
        {"a tie across: top-left before top-right", std::nullopt, 10 * S + S / 2, 6 * S, "6.10"},
        {"a tie down: top-left before bottom-left", std::nullopt, 0, S / 2, "0.0"},
        {"nearer to the right", std::nullopt, 10 * S + S / 2 + 0.5, 6 * S, "6.11"},
        {"the end itself qualifies", std::pair{6, 10}, 10 * S + 3, 6 * S + 3, "6.10"},
        {"a 4-neighbour of the end", std::pair{6, 10}, 11 * S - 2, 6 * S + 1, "6.11"},
        {"the nearest corner is diagonal to the end: a farther neighbour wins", std::pair{0, 1}, 2 * S - 2, S - 2, "0.2"},
        {"left of the grid, within reach of the first column", std::nullopt, -5, -5, "0.0"},
        {"more than a step left of the grid: no corner at all", std::nullopt, -30, 5, "none"},
        {"below the grid", std::nullopt, 3 * S, 13 * S + 1, "none"},
        {"a cell with no walkable corner", std::nullopt, 8 * S + 1, 2 * S + 1, "none"},
    };
    for (const auto& c : cases) {
        // Each case sets up its own end. An empty path puts no neighbour condition on the corners,
        // so a leftover end would change the answer.
        maze->path()->clear();
        if (c.end) pathOf({*c.end});
        EXPECT_EQ(idOf(maze->nearestWalkableTile(c.x, c.y)), c.id) << c.what;
    }
}

TEST_F(MazeTest, APathGrowsByNeighboursStepsBackAndIgnoresWallsAndJumps) {
    // The first point needs no neighbour: an empty path takes the nearest walkable corner.
    finger(6, 10, 2, -3);
    EXPECT_EQ(path(), (std::vector<std::string>{"6.10"}));
    finger(6, 11);
    finger(6, 12);
    EXPECT_EQ(path(), (std::vector<std::string>{"6.10", "6.11", "6.12"}));
    EXPECT_TRUE(maze->getTile(6, 12)->hasHighlight());
    finger(6, 12, 4, 4);  // still on the end
    EXPECT_EQ(path().size(), 3u);
    finger(6, 11);  // back over a lit point: the end goes
    EXPECT_EQ(path(), (std::vector<std::string>{"6.10", "6.11"}));
    EXPECT_FALSE(maze->getTile(6, 12)->hasHighlight());
    finger(7, 11);  // into the wall below
    finger(6, 14);  // three steps ahead
    EXPECT_EQ(path(), (std::vector<std::string>{"6.10", "6.11"}));
    // 6.12 went dark when it was stepped back, so it now counts as new and is appended again. Had
    // it stayed lit, this move would have taken 6.11 off.
    finger(6, 12);
    finger(6, 13);
    finger(6, 14);
    finger(5, 14);
    EXPECT_EQ(path(), (std::vector<std::string>{"6.10", "6.11", "6.12", "6.13", "6.14", "5.14"}));
}

// The point the egg is walking to is lit but no longer in the path, so a finger on it looks like a
// step back. The maze has to tell the two apart, or the path would lose its end.
TEST_F(MazeTest, TheEggsStepPointIsNeverSteppedBack) {
    pathOf({{6, 10}, {6, 11}, {6, 12}});
    egg->onDragComplete();  // the egg steps to 6.10, which leaves the path but stays lit
    ASSERT_TRUE(egg->tweenTarget());
    EXPECT_EQ(egg->tweenTarget()->id(), "6.10");
    EXPECT_EQ(path(), (std::vector<std::string>{"6.11", "6.12"}));
    finger(6, 11);  // a lit point that is not the step point: the end steps back
    EXPECT_EQ(path(), (std::vector<std::string>{"6.11"}));
    finger(6, 10);  // the step point: nothing changes, and the egg walks on
    EXPECT_EQ(path(), (std::vector<std::string>{"6.11"}));
    EXPECT_EQ(egg->state(), Egg::STATE_WALKING);
    EXPECT_TRUE(juggler->containsTweens(egg.get()));
    // Just past one step time, the reached point goes dark and the egg sets off for the next point
    // left in the path.
    juggler->advanceTime(Egg::STEP_TIME + 0.01);
    EXPECT_FALSE(maze->getTile(6, 10)->hasHighlight());
    ASSERT_TRUE(egg->tweenTarget());
    EXPECT_EQ(egg->tweenTarget()->id(), "6.11");
    // The sound manager is shared by the whole process, so the walking sound would otherwise play
    // on into later tests.
    framework::SndMgr::inst().stopSndById(Egg::SND_WALK);
}

TEST_F(MazeTest, ADragOnTheEggEmptiesThePathAndStartsAtItsCell) {
    pathOf({{6, 10}, {6, 11}, {6, 12}});
    // Three units left of column 11 still rounds to 6.11, so the new path starts where the egg is
    // now and not at the old path's front.
    egg->setPosition(11 * S - 3, 6 * S);
    maze->startDrag();
    EXPECT_TRUE(maze->dragging());
    EXPECT_EQ(path(), (std::vector<std::string>{"6.11"}));
    EXPECT_FALSE(maze->getTile(6, 12)->hasHighlight());
    EXPECT_EQ(egg->state(), Egg::STATE_IDLE);
}

// A point counts as adjacent to itself, which lets the end of a path qualify again while the
// finger rests on it. One row and one column apart is a diagonal and doesn't count.
TEST(MazeAdjacency, OnlyTheSameRowOrColumnOneApart) {
    struct Case {
        int r1, c1, r2, c2;
        bool adjacent;
    } cases[] = {{6, 10, 6, 11, true}, {6, 10, 5, 10, true}, {6, 10, 6, 10, true},
                 {6, 10, 7, 11, false}, {6, 10, 6, 12, false}, {0, 0, 12, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Maze::isAdjacent(MazeTile(c.r1, c.c1, true), MazeTile(c.r2, c.c2, true)), c.adjacent)
            << c.r1 << "." << c.c1 << " " << c.r2 << "." << c.c2;
}

// A finger moved point by point along the corridor from the start point reaches every dead end.
TEST_F(MazeTest, AFingerAlongTheCorridorReachesEveryDeadEnd) {
    const std::pair<int, int> deadEnds[] = {{4, 0}, {6, 20}, {12, 8}, {12, 10}, {12, 16}, {12, 20}};
    for (auto [gr, gc] : deadEnds) {
        // the corridor: a breadth-first search over the table from the start point
        std::map<std::pair<int, int>, std::pair<int, int>> prev;
        std::deque<std::pair<int, int>> todo{{6, 10}};
        // The start gets a row of -1 as its predecessor, which ends the walk back from the dead
        // end.
        prev[{6, 10}] = {-1, -1};
        while (!todo.empty()) {
            auto [r, c] = todo.front();
            todo.pop_front();
            for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
                auto t = maze->getTile(r + dr, c + dc);
                // prev doubles as the set of visited points, so each point keeps the predecessor
                // of its shortest way.
                if (t && t->walkable() && !prev.count({r + dr, c + dc})) {
                    prev[{r + dr, c + dc}] = {r, c};
                    todo.push_back({r + dr, c + dc});
                }
            }
        }
        std::vector<std::pair<int, int>> way;
        // Follows the predecessors from the dead end and inserts at the front, which leaves the
        // way in order from the start.
        for (std::pair<int, int> p{gr, gc}; p.first >= 0; p = prev[p]) way.insert(way.begin(), p);
        maze->path()->clear();
        // The highlights must go along with the list: a point still lit from the previous corridor
        // would be taken for a step back.
        maze->resetTiles();
        for (auto [r, c] : way) finger(r, c);
        // Equal sizes mean that no move was refused and none was taken as a step back.
        ASSERT_EQ(maze->path()->size(), way.size()) << gr << "." << gc;
        EXPECT_EQ(maze->path()->back()->id(), std::to_string(gr) + "." + std::to_string(gc));
    }
}

}  // namespace
}  // namespace story
