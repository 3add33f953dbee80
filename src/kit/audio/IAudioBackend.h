#pragma once
// What the audio engine asks of a playback backend: start a decoded sound on a voice, stop it, change its
// volume, read its position, and report the voices that ended by themselves.
#include <SDL_audio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class Sound;

// The sample format a backend plays: sounds are decoded into it.
struct AudioSpec {
    int freq = 44100;
    SDL_AudioFormat format = AUDIO_S16LSB;
    int channels = 2;
    int frameBytes() const { return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels; }
};

// One start of a sound. Ids are never reused, so an old id can never reach a later sound.
using VoiceId = std::uint64_t;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string name() const = 0;
    // True when sounds must be decoded into Mix_Chunks for this backend.
    virtual bool usesChunks() const = 0;
    virtual AudioSpec spec() const = 0;
    // Starts sound at startMs for passes passes (>= 1) at volume (0..1); 0 when it cannot start.
    virtual VoiceId start(const Sound& sound, double startMs, int passes, double volume) = 0;
    // Ends a voice at once; it is never reported by takeFinished.
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, double volume) = 0;
    // Milliseconds into the sound of the current pass.
    virtual double position(VoiceId voice) const = 0;
    // The voices that ended by themselves since the last call, in the order they ended. Main thread only.
    virtual std::vector<VoiceId> takeFinished() = 0;
    // Why the last start gave 0, when it was a failure of the backend (empty otherwise).
    virtual std::string lastError() const { return {}; }
};

}  // namespace kit
