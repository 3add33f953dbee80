#pragma once
// Decodes an OGG Vorbis file held in memory to 16-bit little-endian samples (used where no mixer decodes).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kit {

class OggDecoder {
public:
    struct Result {
        int rate = 0;
        int channels = 0;
        std::vector<std::uint8_t> samples;  // interleaved int16, little-endian
        std::size_t frames() const { return channels ? samples.size() / (2u * channels) : 0; }
    };
    // The decoded sound, or nullopt with the reason in error.
    static std::optional<Result> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    struct Info {
        int rate = 0;
        int channels = 0;
        std::size_t frames = 0;
    };
    // The format and length from the stream's headers, without decoding it; nullopt with the reason.
    static std::optional<Info> probe(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
};

}  // namespace kit
