/*
 * The tests fetch the five tunnels' point lists by id and compare them with fixed measurements,
 * with each other and with the lists in the art notes. Ids 0 to 4 index both the expected rows and
 * the tunnels, so the two must stay in the same order. A change to a tunnel's shape has to be made
 * in the data, the expected row and the notes together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "story/sprites/water/TunnelData.h"

using story::TunnelData;

namespace {
// The end points are compared exactly, the length within 0.01, and the four extremes after
// rounding to two decimals.
struct Fixed {
    kit::Point first, second, secondLast, last;
    double length;
    double xMin, xMax, yMin, yMax;
};
const Fixed FIXED[] = {
    {{140.3125, 10.5875}, {140.4125, 14.775}, {338.6375, 102.45}, {342.2625, 104.6875}, 629.36, 38.99, 342.26, 10.59,
     212.34},
    {{190.35, 8.85}, {190.35, 11.3125}, {381.8875, 183.9125}, {383.375, 181.8875}, 370.52, 177.79, 383.38, 8.85,
     216.70},
    {{239.625, 6}, {239.675, 8.6625}, {266.3375, 188.1625}, {264.025, 186.7625}, 396.61, 239.63, 398.56, 6.00,
     197.76},
    {{284.4, 9.775}, {284.2875, 13.1375}, {91.75, 166.6125}, {91.1625, 163.2125}, 507.36, 7.50, 284.40, 9.78, 211.95},
    {{332.3125, 10.05}, {332.05, 13.65}, {195.675, 134.9875}, {192.2875, 136.5625}, 557.75, 192.29, 452.94, 10.05,
     212.59},
};

double pathLength(const std::vector<kit::Point>& p) {
    double l = 0;
    for (std::size_t i = 1; i < p.size(); ++i) l += kit::Point::distance(p[i - 1], p[i]);
    return l;
}
// Brings a coordinate to the precision of the table's extremes: tunnel 0 starts at y 10.5875,
// which becomes 1059 / 100 = 10.59, its yMin.
double round2(double v) { return std::round(v * 100) / 100; }
}  // namespace

TEST(TunnelData, EveryPathMeetsItsFixedPointsLengthRangesAndEvenSpacing) {
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(id);
        const Fixed& f = FIXED[id];
        auto data = TunnelData::getTunnelData(id);
        ASSERT_TRUE(data);
        const auto& p = *data;
        ASSERT_EQ(p.size(), 149u);
        EXPECT_EQ(p[0], f.first);
        EXPECT_EQ(p[1], f.second);
        EXPECT_EQ(p[147], f.secondLast);
        EXPECT_EQ(p[148], f.last);
        const double length = pathLength(p);
        EXPECT_NEAR(length, f.length, 0.01);
        auto [xMin, xMax] = std::minmax_element(p.begin(), p.end(), [](auto& a, auto& b) { return a.x < b.x; });
        auto [yMin, yMax] = std::minmax_element(p.begin(), p.end(), [](auto& a, auto& b) { return a.y < b.y; });
        EXPECT_DOUBLE_EQ(round2(xMin->x), f.xMin);
        EXPECT_DOUBLE_EQ(round2(xMax->x), f.xMax);
        EXPECT_DOUBLE_EQ(round2(yMin->y), f.yMin);
        EXPECT_DOUBLE_EQ(round2(yMax->y), f.yMax);
        double along = 0;
        // 149 points make 148 steps. Tunnel 0 averages 629.36 / 148, about 4.25 units a step, and
        // its running distance may stray at most 2 units from that even pace. An index into the
        // list can therefore stand for a distance along the path.
        for (int i = 1; i < 149; ++i) {
            along += kit::Point::distance(p[i - 1], p[i]);
            EXPECT_LE(std::abs(along - length * i / 148), 2) << "point " << i;
        }
        for (const auto& pt : p) {
            // Coordinates lie on a grid of 1/80 = 0.0125, as 140.3125 * 80 = 11225 shows; the
            // tolerance absorbs floating-point error.
            EXPECT_NEAR(pt.x * 80, std::round(pt.x * 80), 1e-6);
            EXPECT_NEAR(pt.y * 80, std::round(pt.y * 80), 1e-6);
        }
    }
}

TEST(TunnelData, HolesRunLeftToRightFarEnoughApartThatNoSplashWatersTwo) {
    double previous = -1e9;
    for (int id = 0; id < 5; ++id) {
        double x = TunnelData::getTunnelData(id)->front().x;
        if (id > 0) {
            // The closest holes are those of tunnels 2 and 3: 284.4 - 239.625 = 44.775.
            EXPECT_GE(x - previous, 44.775 - 1e-9);
            EXPECT_GE(x - previous, 2 * 20.0);  // two hit windows of 20 either side never overlap
        }
        previous = x;
    }
}

TEST(TunnelData, UnknownIdsGiveNothingAndEveryCallGivesItsOwnList) {
    for (int id : {-1, 5, 99}) EXPECT_FALSE(TunnelData::getTunnelData(id)) << id;
    auto a = TunnelData::getTunnelData(2);
    auto b = TunnelData::getTunnelData(2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    (*a)[5].x += 1;
    // Point 5 was changed in one list, so a fresh fetch must still hold the old value; a shared
    // list would carry the change to later callers.
    EXPECT_NE((*a)[5], (*TunnelData::getTunnelData(2))[5]);
}

// The art notes list the point lists the tunnel pictures were drawn from; the game must use exactly those.
TEST(TunnelData, AgreesWithThePointListsTheTunnelArtWasDrawnFrom) {
    std::ifstream in(std::string(POMKINS_SOURCE_DIR) + "/assets/art/games/water.md");
    ASSERT_TRUE(in) << "assets/art/games/water.md";
    std::stringstream text;
    text << in.rdbuf();
    const std::string md = text.str();
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(id);
        auto at = md.find("Tunnel " + std::to_string(id) + " (`getTunnel" + std::to_string(id) + "`");
        ASSERT_NE(at, std::string::npos);
        auto open = md.find("```", at);
        auto close = md.find("```", open + 3);
        ASSERT_NE(close, std::string::npos);
        // Skips the three backticks of the opening fence and stops before the closing one. Blanks
        // separate the pairs, so a pair has none around its comma, as in "140.3125,10.5875".
        std::istringstream list(md.substr(open + 3, close - open - 3));
        std::vector<kit::Point> listed;
        std::string pair;
        while (list >> pair) {
            auto comma = pair.find(',');
            ASSERT_NE(comma, std::string::npos) << pair;
            listed.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
        }
        EXPECT_EQ(listed, *TunnelData::getTunnelData(id));
    }
}
