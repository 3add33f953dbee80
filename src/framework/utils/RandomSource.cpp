#include "framework/utils/RandomSource.h"

#include <random>

namespace framework {

namespace {
std::function<double()>& current() {
    static std::function<double()> source;
    return source;
}
double defaultDraw() {
    static std::mt19937_64 engine{std::random_device{}()};
    static std::uniform_real_distribution<double> dist(0.0, 1.0);
    return dist(engine);
}
}  // namespace

double RandomSource::draw() {
    auto& src = current();
    double r = src ? src() : defaultDraw();
    if (!(r >= 0.0) || r >= 1.0) r = 0.0;  // a scripted source out of range must not break the bounds
    return r;
}

void RandomSource::set(std::function<double()> source) { current() = std::move(source); }

}  // namespace framework
