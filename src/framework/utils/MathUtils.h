#pragma once
// Static helpers on numbers: inclusive random whole numbers, percent chances, cut decimals and ratios.
#include <cstdint>

namespace framework {

class MathUtils {
public:
    static std::int32_t randomNum(double range);
    static bool percChance(double perc);
    // value cut (not rounded) to places decimals, downwards also for negative values.
    static double getDecimals(double value, std::uint32_t places);
    static double getValueFromRatio(double min, double max, double ratio, bool rounded = false,
                                    std::int32_t decimals = -1);
    static double getRatioFromValue(double min, double max, double value);
};

}  // namespace framework
