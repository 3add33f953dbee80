/*
 * Converts blend modes to names and back by scanning one shared table, so the two directions
 * cannot disagree. Matching is exact and case-sensitive.
 */
#include "kit/display/BlendMode.h"

#include <array>
#include <utility>

namespace kit {

namespace {
constexpr std::array<std::pair<BlendMode, const char*>, 8> NAMES{{
    {BlendMode::Auto, "auto"},
    {BlendMode::Normal, "normal"},
    {BlendMode::Add, "add"},
    {BlendMode::Multiply, "multiply"},
    {BlendMode::Screen, "screen"},
    {BlendMode::Erase, "erase"},
    {BlendMode::Mask, "mask"},
    {BlendMode::None, "none"},
}};
}  // namespace

BlendMode blendModeFromName(const std::string& name) {
    for (const auto& [mode, n] : NAMES)
        if (name == n) return mode;
    return BlendMode::Auto;
}

const char* blendModeName(BlendMode mode) {
    for (const auto& [m, n] : NAMES)
        if (m == mode) return n;
    // Reached only by a value outside the table, such as one cast from an integer.
    return "auto";
}

}  // namespace kit
