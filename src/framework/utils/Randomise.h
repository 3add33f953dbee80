#pragma once
// Static random draws with inclusive bounds, shuffles by drawing without replacement, and percent chances.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/utils/RandomSource.h"

namespace framework {

class Randomise {
public:
    // A whole number from 0 to range, both included; 0 or -1 give 0.
    static std::int32_t fRandomInt(double range) {
        auto r = static_cast<std::int32_t>(std::trunc(range));
        return static_cast<std::int32_t>(std::floor(RandomSource::draw() * (static_cast<double>(r) + 1)));
    }
    // As fRandomInt without cutting the range: 2.5 gives 0, 1, 2 or 3.
    static double fRandomNum(double range) { return std::floor(RandomSource::draw() * (range + 1)); }
    // From 0 up to, not including, range.
    static double fRandomNumber(double range) { return RandomSource::draw() * range; }

    template <typename T>
    static std::vector<T> fRandomise(const std::vector<T>& list) {
        std::vector<T> work = list;
        std::vector<T> result;
        result.reserve(work.size());
        while (!work.empty()) {
            auto i = static_cast<std::size_t>(fRandomInt(static_cast<double>(work.size()) - 1));
            if (i >= work.size()) i = work.size() - 1;
            result.push_back(std::move(work[i]));
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return result;
    }
    template <typename T>
    static void fRandomiseContent(std::vector<T>& list) { list = fRandomise(list); }

    template <typename T>
    static std::optional<T> fPickRandom(const std::vector<T>& list) {
        if (list.empty()) return std::nullopt;
        auto i = static_cast<std::size_t>(fRandomInt(static_cast<double>(list.size()) - 1));
        return list[std::min(i, list.size() - 1)];
    }
    // True when a whole number drawn from 1 to 100 is at most chance.
    static bool fPercChance(double chance) { return fRandomNum(99) + 1 <= chance; }
};

}  // namespace framework
