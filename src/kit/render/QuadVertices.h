#pragma once
// The four corners of a quad as the painter takes them: local positions, texture coordinates, colour and
// opacity; corners in the order top left, top right, bottom left, bottom right.
#include <array>
#include <cstdint>

namespace kit {

struct QuadVertices {
    std::array<double, 4> x{};
    std::array<double, 4> y{};
    std::array<double, 4> u{0, 1, 0, 1};
    std::array<double, 4> v{0, 0, 1, 1};
    std::array<std::uint32_t, 4> color{0xffffff, 0xffffff, 0xffffff, 0xffffff};
    std::array<double, 4> alpha{1, 1, 1, 1};
};

}  // namespace kit
