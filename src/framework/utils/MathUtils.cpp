/*
 * Scales random draws to whole numbers and chances, and converts between values and ratios.
 */
#include "framework/utils/MathUtils.h"

#include <cmath>

#include "framework/utils/RandomSource.h"

namespace framework {

std::int32_t MathUtils::randomNum(double range) {
    return static_cast<std::int32_t>(std::floor(RandomSource::draw() * (range + 1)));
}

// For draws from 0 up to but excluding 1, the left side runs from 1 to 100, so 0 fails and 100
// passes.
bool MathUtils::percChance(double perc) { return randomNum(99) + 1 <= perc; }

double MathUtils::getDecimals(double value, std::uint32_t places) {
    const auto m = static_cast<std::uint32_t>(std::pow(10.0, places));
    return std::floor(value * m) / m;
}

double MathUtils::getValueFromRatio(double min, double max, double ratio, bool rounded, std::int32_t decimals) {
    double v = min + (max - min) * ratio;
    // Halves go upwards: 2.5 gives 3 and -2.5 gives -2. Rounding takes precedence over decimals.
    if (rounded) return std::floor(v + 0.5);
    if (decimals >= 0) return getDecimals(v, static_cast<std::uint32_t>(decimals));
    return v;
}

// min and max must differ, as their difference is the divisor.
double MathUtils::getRatioFromValue(double min, double max, double value) { return (value - min) / (max - min); }

}  // namespace framework
