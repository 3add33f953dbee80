#pragma once
// One sound of a sound library: its class name, how its data is encoded, and the data.
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct SoundLibraryEntry {
    enum class Kind : std::uint8_t { Ogg = 1, Pcm16 = 2 };
    std::string className;
    Kind kind = Kind::Ogg;
    int channels = 0;  // 1 or 2 for Pcm16, 0 for Ogg
    std::vector<std::uint8_t> data;
};

}  // namespace kit
