#pragma once
// Turns a sound recipe into samples: tones and glides with ADSR envelopes, noise bursts and melodies, mixed
// into one or two channels at 44,100 Hz. A looped sound wraps what runs past its end round to its start, so
// its end joins its start without a click.
#include <filesystem>
#include <string>
#include <vector>

#include "Recipe.h"

namespace tools {

class Synth {
public:
    static constexpr int RATE = 44100;

    struct Envelope {
        double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.03;
    };
    struct Tone {
        std::string wave = "sine";    // sine, square, triangle, saw, noise
        double start = 0, duration = 0.2;
        double frequency = 440, to = 0; // to > 0: glide from frequency to it
        bool expGlide = true;
        double gain = 0.5, pan = 0, duty = 0.5, lowpass = 0;
        Envelope envelope;
    };

    explicit Synth(const std::filesystem::path& recipeFile);

    int channels() const { return _channels; }
    double quality() const { return _quality; }
    std::size_t frames() const { return _frames; }

    // Interleaved samples in [-1, 1], frames() * channels() of them.
    std::vector<float> render() const;

private:
    void readTone(const Recipe& node, Tone& tone) const;
    void readMelody(const Recipe& node, double& loopEnd);

    std::filesystem::path _file;
    int _channels = 2;
    double _gain = 1.0;
    double _quality = 0.4;
    bool _loop = false;
    bool _normalize = false;
    bool _truncated = false;    // a tone runs past the end
    unsigned _seed = 1;
    std::size_t _frames = 0;
    std::vector<Tone> _tones;
};

}  // namespace tools
