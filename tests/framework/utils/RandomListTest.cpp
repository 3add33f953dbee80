/*
 * Checks the random lists, the cyclic list and the number helpers of the framework. Where a result
 * depends on chance, a ScriptedRandom replaces the shared random source with fixed draws until it
 * goes out of scope, so the expected values can be worked out by hand. Tests without a script
 * check only what holds for every order, such as the set of items dealt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "framework/utils/ItemList.h"
#include "framework/utils/MathUtils.h"
#include "framework/utils/Maths.h"
#include "framework/utils/RandomList.h"
#include "framework/utils/ScriptedRandom.h"

using namespace framework;

TEST(RandomList, DealsOneShuffledCycleOverAndOver) {
    RandomList<std::string> list({"A", "B", "C"});
    std::vector<std::string> first, second;
    for (int i = 0; i < 3; ++i) first.push_back(*list.next());
    // The second round must repeat the first, which shows that the list is not shuffled again when
    // the cursor wraps.
    for (int i = 0; i < 3; ++i) second.push_back(*list.next());
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"A", "B", "C"}));
    EXPECT_EQ(list[0], first[0]);  // index 0 is what the next deal gives
    RandomList<int> empty;
    EXPECT_FALSE(empty.next().has_value());
}

TEST(RandomList, ShuffleDrawsWithoutReplacement) {
    // Draws pick index floor(r * len) of what is left: 0.99 -> last, 0 -> first.
    ScriptedRandom script({0.99, 0.0, 0.0});
    // With three items left, 0.99 * 3 = 2.97 picks index 2, "C". The draws of 0 then take "A" and
    // "B" from the front of the rest.
    RandomList<std::string> list({"A", "B", "C"});
    EXPECT_EQ(list.items(), (std::vector<std::string>{"C", "A", "B"}));
}

TEST(RandomList, LengthConstructorAndRangeErrors) {
    EXPECT_EQ(RandomList<int>::withLength(3).length(), 3u);
    // A fraction, a negative number and NaN are each refused as a length.
    for (double bad : {2.5, -1.0, std::nan("")}) {
        try {
            RandomList<int>::withLength(bad);
            FAIL() << bad;
        } catch (const std::range_error& e) {
            // Searching backwards from position 0 can match only at the start, so this compares
            // the prefix and leaves the rest of the message free.
            EXPECT_EQ(std::string(e.what()).rfind("Array index is not a 32-bit unsigned integer (", 0), 0u);
        }
    }
}

TEST(RandomList, AddNeverLandsAfterTheLastItem) {
    for (double r : {0.0, 0.5, 0.999}) {
        ScriptedRandom script({0.0, r});
        RandomList<int> list({1, 2, 3});
        list.add(9);
        EXPECT_NE(list.items().back(), 9) << r;
        EXPECT_EQ(list.length(), 4u);
    }
    // No script is active here, so the result has to hold for any draw: with one item, the only
    // place before the last is index 0.
    RandomList<int> one({1});
    one.add(2);
    EXPECT_EQ(one.items(), (std::vector<int>{2, 1}));
}

TEST(ItemList, FirstDealIsTheSecondItem) {
    ItemList<std::string> list({"A", "B", "C"}, false);
    std::vector<std::string> got;
    for (int i = 0; i < 6; ++i) got.push_back(*list.fNextItem());
    EXPECT_EQ(got, (std::vector<std::string>{"B", "C", "A", "B", "C", "A"}));
    // The sixth deal left the cursor at 0, on "A". After the insert "A" sits at index 1, which is
    // the next one dealt.
    list.fAddItemAtStart("Z");  // the cursor keeps its number: the last item comes again
    EXPECT_EQ(*list.fNextItem(), "A");
    ItemList<int> single({7}, false);
    EXPECT_EQ(*single.fNextItem(), 7);
    EXPECT_EQ(*single.fNextItem(), 7);
}

TEST(Randomise, BoundsAreInclusive) {
    // The expected values fit floor(r * (range + 1)) with the range cut to a whole number first:
    // 2.7 counts as 2, and 0.99 * 3 = 2.97 gives 2. A range of -1 leaves a factor of 0.
    struct Case { double r; double range; int expected; } cases[] = {
        {0.0, 5, 0}, {0.999999, 5, 5}, {0.5, 0, 0}, {0.9, -1, 0}, {0.99, 2.7, 2},
    };
    for (const auto& c : cases) {
        ScriptedRandom script({c.r});
        EXPECT_EQ(Randomise::fRandomInt(c.range), c.expected) << c.r << " " << c.range;
    }
    ScriptedRandom script({0.99});
    // Here the fraction of the range counts: 0.99 * 3.5 = 3.465 gives 3, which is above the range
    // asked for.
    EXPECT_EQ(Randomise::fRandomNum(2.5), 3);
}

TEST(Randomise, PercentChance) {
    // A chance of 0 fails even on the lowest draw. 37.5 behaves like 37 at its edge: 0.36 passes
    // and 0.37 does not.
    struct Case { double r; double chance; bool expected; } cases[] = {
        {0.0, 0, false}, {0.999, 100, true}, {0.36, 37.5, true}, {0.37, 37.5, false},
    };
    for (const auto& c : cases) {
        ScriptedRandom script({c.r});
        EXPECT_EQ(Randomise::fPercChance(c.chance), c.expected) << c.r;
        ScriptedRandom again({c.r});
        EXPECT_EQ(MathUtils::percChance(c.chance), c.expected) << c.r;
    }
}

TEST(MathUtils, DecimalsAndRatios) {
    // Digits are cut by rounding down, not towards zero, so -2.561 becomes -2.57. 1.15 gives 1.14
    // because 1.15 * 100 is slightly below 115 in a double.
    EXPECT_DOUBLE_EQ(MathUtils::getDecimals(2.567, 2), 2.56);
    EXPECT_DOUBLE_EQ(MathUtils::getDecimals(-2.561, 2), -2.57);
    EXPECT_DOUBLE_EQ(MathUtils::getDecimals(1.15, 2), 1.14);
    // The flag rounds the 2.5 up to 3. Below, a ratio of 1.5 goes past the end of the range, since
    // ratios are not clamped.
    EXPECT_EQ(MathUtils::getValueFromRatio(0, 10, 0.25, true), 3);
    EXPECT_EQ(MathUtils::getValueFromRatio(0, 10, 1.5), 15);
    EXPECT_DOUBLE_EQ(MathUtils::getRatioFromValue(10, 20, 15), 0.5);
}

TEST(Maths, Angles) {
    // The four numbers are two points here, but two vectors in angleBetween, where a zero vector
    // has no direction and so gives NaN.
    EXPECT_DOUBLE_EQ(Maths::getAngleBetween(0, 0, 0, 1), M_PI / 2);
    EXPECT_DOUBLE_EQ(Maths::angleBetween(1, 0, 0, 1), M_PI / 2);
    EXPECT_DOUBLE_EQ(Maths::angleBetween(1, 0, -1, 0), M_PI);
    EXPECT_TRUE(std::isnan(Maths::angleBetween(0, 0, 1, 0)));
    auto p = Maths::vectorProjection(2, 2, 1, 0);
    EXPECT_DOUBLE_EQ(p.x, 2);
    EXPECT_DOUBLE_EQ(p.y, 0);
    EXPECT_DOUBLE_EQ(Maths::distance(0, 0, 3, 4), 5);
}

// Filled by index from empty, as a parade fills its places, then shuffled and dealt.
TEST(RandomList, AWriteAtTheLengthAppends) {
    framework::RandomList<std::string> list;
    for (const char* name : {"a", "b", "c", "d"}) list[list.length()] = name;
    EXPECT_EQ(list.items(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Only an index equal to the length appends; 6 in a list of 4 would leave a gap, so it throws.
    EXPECT_THROW(list[6] = "x", std::out_of_range);
    list.randomise();
    std::vector<std::string> dealt;
    for (int i = 0; i < 4; ++i) dealt.push_back(*list.next());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, (std::vector<std::string>{"a", "b", "c", "d"}));
}
