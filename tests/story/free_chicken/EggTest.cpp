/*
 * Checks the walking egg at two levels: the static rules that decide arrival and facing, and a
 * fixture where a real maze and egg run on a private juggler. Time moves only when a test advances
 * that juggler, so a walk can be stopped at an exact step. A test puts tiles on the maze's path,
 * releases it, advances time, then reads the egg's position and the recorded events.
 */
#include <gtest/gtest.h>

#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "kit/core/Juggler.h"
#include "kit/textures/Texture.h"
#include "story/sprites/free_chicken/Egg.h"
#include "story/sprites/free_chicken/Maze.h"

// The walking egg: when a step reaches its cup, which way it faces, and its walk along a released path.
namespace story {
namespace {

constexpr double S = ChickenStatics::STEP;

// Equal positions are not enough: the -1, -1 pair matches exactly yet must not count. Row 11 over
// target row 12 counts, while row 13 below it does not.
TEST(EggRules, ArrivesOnTheTargetOrTheRowAboveIt) {
    struct Case {
        int row, col, targetRow, targetCol;
        bool reached;
    } cases[] = {
        {12, 10, 12, 10, true},  {11, 10, 12, 10, true},  {10, 10, 12, 10, false}, {12, 9, 12, 10, false},
        {13, 10, 12, 10, false}, {5, 20, 6, 20, true},    {-1, -1, -1, -1, false},  // no target yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(Egg::reaches(c.row, c.col, c.targetRow, c.targetCol), c.reached)
            << c.row << "." << c.col << " for " << c.targetRow << "." << c.targetCol;
}

// A move to the right gives -1 and a move to the left gives 1, whatever the old scale was. With
// equal x values, as in 5 to 5, the old scale is kept.
TEST(EggRules, FacesItsWayAndKeepsItOnVerticalSteps) {
    struct Case {
        double scale, from, to, facing;
    } cases[] = {
        {1, 0, 20.5, -1}, {-1, 0, 20.5, -1}, {-1, 20.5, 0, 1}, {1, 20.5, 0, 1}, {-1, 5, 5, -1}, {1, 5, 5, 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Egg::facing(c.scale, c.from, c.to), c.facing) << c.scale << " " << c.from << "->" << c.to;
}

class EggWalk : public ::testing::Test {
protected:
    void SetUp() override {
        juggler = kit::Juggler::create();
        maze = Maze::create(512, 384);
        maze->createTiles(kit::Texture::empty(), kit::Texture::empty());
        egg = Egg::create(juggler);
        maze->setPlayer(egg);
        // Each event is stored as its type and its number, so one vector comparison checks order,
        // count and data together.
        for (const char* type : {"onStart", "onComplete", "onStop", "onReady"})
            egg->addEventListener(type, [this, type](kit::Event& e) {
                events.push_back(std::string(type) + ":" + std::to_string(e.dataAs<int>(0)));
            });
    }
    // The sound manager is shared by the whole process, so a walk sound left on would leak into a
    // later test's isPlaying check.
    void TearDown() override {
        framework::SndMgr::inst().stopSndById(Egg::SND_WALK);
        egg->dispose();
        maze->dispose();
    }
    // Appends to the path and lights each tile, so a second call lengthens a walk already under
    // way.
    void lay(std::initializer_list<std::pair<int, int>> points) {
        for (auto [r, c] : points) {
            auto t = maze->getTile(r, c);
            maze->path()->push_back(t);
            t->highlight(true);
        }
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) juggler->advanceTime(Egg::STEP_TIME);
    }
    std::shared_ptr<kit::Juggler> juggler;
    std::shared_ptr<Maze> maze;
    std::shared_ptr<Egg> egg;
    std::vector<std::string> events;
};

TEST_F(EggWalk, APathThatMissesTheCupEndsIdleWithItsDotsDark) {
    egg->setTarget(maze->getTile(12, 10), 4);
    lay({{6, 11}, {6, 12}});
    // The walk is started through the maze's event here, not by calling onDragComplete, which also
    // covers the link between maze and egg.
    maze->dispatchEventWith(framework::Events::EVT_START);
    steps(2);
    EXPECT_DOUBLE_EQ(egg->x(), 12 * S);
    EXPECT_EQ(egg->state(), Egg::STATE_IDLE);
    EXPECT_FALSE(maze->getTile(6, 11)->hasHighlight());
    EXPECT_FALSE(maze->getTile(6, 12)->hasHighlight());
    EXPECT_EQ(events, (std::vector<std::string>{"onStop:0"}));
    EXPECT_FALSE(framework::SndMgr::inst().isPlaying(Egg::SND_WALK));
}

TEST_F(EggWalk, AStepOntoTheRowAboveTheCupJumpsAndTheRestIsNotWalked) {
    egg->setPosition(10 * S, 10 * S);
    egg->setTarget(maze->getTile(12, 10), 4);
    lay({{11, 10}, {12, 10}});
    const double h = egg->height();
    egg->onDragComplete();
    // One step reaches row 11, directly above the cup, so the tile at row 12 stays on the path.
    steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"onStart:4"}));
    EXPECT_EQ(maze->path()->size(), 1u);
    juggler->advanceTime(0.1);
    juggler->advanceTime(Egg::STEP_TIME);
    EXPECT_EQ(events, (std::vector<std::string>{"onStart:4", "onComplete:4"}));
    EXPECT_NEAR(egg->y(), 11 * S - 0.6 * h, 1e-9);
}

TEST_F(EggWalk, AReleaseWhileWalkingAddsNoSecondStep) {
    lay({{6, 11}, {6, 12}});
    egg->onDragComplete();
    ASSERT_EQ(egg->state(), Egg::STATE_WALKING);
    lay({{6, 13}});
    egg->onDragComplete();  // the walk goes on along the longer path
    juggler->advanceTime(Egg::STEP_TIME / 2);
    // Half a step from column 10 towards 11 gives 10.5; the second release has not disturbed the
    // step in progress.
    EXPECT_NEAR(egg->x(), 10.5 * S, 1e-9);
    steps(3);
    EXPECT_DOUBLE_EQ(egg->x(), 13 * S);
}

TEST_F(EggWalk, AnEmptyReleaseStopsAtOnceAndASetTargetWithoutAPointKeepsNone) {
    egg->onDragComplete();
    EXPECT_EQ(events, (std::vector<std::string>{"onStop:0"}));
    EXPECT_FALSE(framework::SndMgr::inst().isPlaying(Egg::SND_WALK));
    egg->start(10 * S + 35, 5 * S);
    egg->setTarget(nullptr, 2);
    EXPECT_EQ(egg->targetRow(), -1);
    EXPECT_EQ(egg->targetCol(), -1);
    // Twice the step time is enough for the walk in to end at startX and report onReady.
    juggler->advanceTime(2 * Egg::STEP_TIME);
    EXPECT_DOUBLE_EQ(egg->x(), egg->startX());
    EXPECT_EQ(events.back(), "onReady:0");
    egg->dispose();
    egg->dispose();  // a second disposal does nothing
}

}  // namespace
}  // namespace story
