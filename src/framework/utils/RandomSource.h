#pragma once
// The uniform random source in [0, 1) behind every draw of the framework; tests script it.
#include <functional>

namespace framework {

class RandomSource {
public:
    static double draw();                              // one draw in [0, 1)
    static void set(std::function<double()> source);   // empty restores the default generator
};

}  // namespace framework
