#pragma once
// Plays nothing but keeps the timing of real playback: a voice lasts its sound's length times its passes
// on the real clock, then ends. Used when no sound device opens.
#include <functional>
#include <map>

#include "kit/audio/IAudioBackend.h"

namespace kit {

class SilentBackend : public IAudioBackend {
public:
    SilentBackend();
    // Voices end on this clock (milliseconds) instead of the real one.
    explicit SilentBackend(std::function<double()> clockMs);
    std::string name() const override { return "silent"; }
    bool usesChunks() const override { return false; }
    AudioSpec spec() const override { return {}; }
    VoiceId start(const Sound& sound, double startMs, int passes, double volume) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, double volume) override;
    double position(VoiceId voice) const override;
    std::vector<VoiceId> takeFinished() override;

    std::size_t activeCount() const { return _voices.size(); }
    double voiceVolume(VoiceId voice) const;  // -1 for an unknown voice

protected:
    // The clock in milliseconds.
    virtual double nowMs() const;

private:
    struct Voice {
        double startedAt;
        double startMs;
        double passMs;
        int passes;
        double volume;
        double endsAt() const { return startedAt + passMs * passes; }
    };
    std::map<VoiceId, Voice> _voices;
    VoiceId _nextId = 1;
    double _origin;
    std::function<double()> _clock;
};

}  // namespace kit
