#pragma once
// Encodes synthesised samples: OGG Vorbis, or the headerless 16-bit little-endian PCM that raw sound items
// (".wav", ".caf", ".aif") are read as; a RIFF header there would be played as noise.
#include <string>
#include <vector>

namespace tools {

class SoundWriter {
public:
    static bool isRawPath(const std::string& path);      // ends ".wav", ".caf" or ".aif"
    static std::string rawPcm(const std::vector<float>& samples);
    static std::string oggVorbis(const std::vector<float>& samples, int channels, int rate, double quality);
};

}  // namespace tools
