/*
 * Checks a packer that places rectangles in a bin of fixed size. A test calls reset() with the bin
 * size, insert() for the rectangles with their ids, and then pack(), which returns how many were
 * placed. After that packed() gives the positions and unpacked() the ids left over, and the tests
 * compare both with what went in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "kit/runtime/Log.h"
#include "kit/services/RectPacker.h"

namespace kit {
namespace {

// The comparisons are strict, so rectangles that share just an edge do not overlap: with x 0 to 10
// beside x 10 to 20, the test 10 < 10 fails.
bool overlap(const PackedRect& a, const PackedRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class RectPackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::inst().setEcho(false);
        Log::inst().clear();
    }
    void TearDown() override { Log::inst().setEcho(true); }
};

// The seed is fixed, but std::uniform_int_distribution may give other numbers with another
// standard library, so the test checks rules that hold for any sizes and no exact positions.
TEST_F(RectPackerTest, PlacedRectanglesStayInTheBinAndNeverOverlap) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(5, 120);
    RectPacker packer;
    packer.reset(512, 512);
    std::vector<std::pair<int, int>> sizes;
    // The id doubles as the index into sizes, which is how the checks below find the size asked
    // for.
    for (int id = 0; id < 60; ++id) {
        sizes.emplace_back(side(random), side(random));
        packer.insert(sizes.back().first, sizes.back().second, id);
    }
    const int placed = packer.pack();
    EXPECT_EQ(placed, static_cast<int>(packer.packed().size()));
    EXPECT_EQ(packer.packed().size() + packer.unpacked().size(), sizes.size());
    // Without a lower bound, a packer that places nothing would pass the remaining checks.
    EXPECT_GT(placed, 20);
    const auto& rects = packer.packed();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const auto& r = rects[i];
        // Width and height must match unswapped, so the packer may not rotate.
        EXPECT_EQ(r.w, sizes[r.id].first);
        EXPECT_EQ(r.h, sizes[r.id].second);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 512);
        EXPECT_LE(r.y + r.h, 512);
        for (std::size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(overlap(r, rects[j])) << r.id << " " << rects[j].id;
    }
}

TEST_F(RectPackerTest, PacksWidestFirst) {
    RectPacker packer;
    packer.reset(256, 256);
    packer.insert(10, 200, 1);   // tallest: a height-sorted packer would put it first
    packer.insert(200, 20, 2);   // widest
    packer.insert(50, 50, 3);
    packer.insert(50, 60, 4);    // as wide as 3, taller
    ASSERT_EQ(packer.pack(), 4);
    std::vector<int> order;
    for (const auto& r : packer.packed()) order.push_back(r.id);
    // Widths 200, 50, 50 and 10 give this order; ids 4 and 3 tie at 50, and the height of 60 puts
    // 4 first.
    EXPECT_EQ(order, (std::vector<int>{2, 4, 3, 1}));
    EXPECT_EQ(packer.packed()[0].x, 0);
    EXPECT_EQ(packer.packed()[0].y, 0);
}

TEST_F(RectPackerTest, ReportsWhatDoesNotFit) {
    struct Case {
        const char* what;
        int binW, binH;
        std::vector<std::array<int, 3>> rects;  // w, h, id
        std::vector<int> unpacked;
    } cases[] = {
        {"exact fit", 100, 50, {{100, 50, 1}}, {}},
        {"one pixel too wide", 100, 50, {{101, 50, 1}}, {1}},
        {"one pixel too tall", 100, 50, {{100, 51, 1}}, {1}},
        {"two 301 squares in 512", 512, 512, {{301, 301, 0}, {301, 301, 1}}, {1}},
        {"two 301 squares in 1024 x 512", 1024, 512, {{301, 301, 0}, {301, 301, 1}}, {}},
        {"zero and negative sizes", 64, 64, {{0, 10, 1}, {10, -1, 2}, {8, 8, 3}}, {1, 2}},
        {"empty bin", 0, 64, {{8, 8, 1}}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectPacker packer;
        packer.reset(c.binW, c.binH);
        for (const auto& r : c.rects) packer.insert(r[0], r[1], r[2]);
        const int placed = packer.pack();
        EXPECT_EQ(placed, static_cast<int>(c.rects.size() - c.unpacked.size()));
        auto unpacked = packer.unpacked();
        // The order of the leftovers is not part of the contract tested here, so a copy is sorted
        // before comparing.
        std::sort(unpacked.begin(), unpacked.end());
        EXPECT_EQ(unpacked, c.unpacked);
    }
}

TEST_F(RectPackerTest, ResetStartsAFreshBin) {
    RectPacker packer;
    packer.reset(64, 64);
    packer.insert(64, 64, 1);
    ASSERT_EQ(packer.pack(), 1);
    packer.reset(128, 64);
    // Had the first square survived the reset, three 64 x 64 squares would compete for room for
    // two and one would be left over.
    packer.insert(64, 64, 2);
    packer.insert(64, 64, 3);
    EXPECT_EQ(packer.pack(), 2);
    EXPECT_TRUE(packer.unpacked().empty());
    EXPECT_EQ(packer.pack(), 2);  // packing again gives the same result
}

}  // namespace
}  // namespace kit
