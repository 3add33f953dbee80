#pragma once
// Scripts the framework's random source for one test: draws come from the list, cycling.
#include <vector>

#include "framework/utils/RandomSource.h"

struct ScriptedRandom {
    explicit ScriptedRandom(std::vector<double> draws) {
        auto state = std::make_shared<std::pair<std::vector<double>, std::size_t>>(std::move(draws), 0);
        framework::RandomSource::set([state] {
            auto& [list, i] = *state;
            double r = list[i % list.size()];
            ++i;
            return r;
        });
    }
    ~ScriptedRandom() { framework::RandomSource::set({}); }
};
