#pragma once
// Plays sounds through SDL2_mixer, every sound a Mix_Chunk on its own mixer channel; the channel count grows
// when all are busy. A streamed sound (long music) plays as the mixer's one music stream, decoded as it
// plays; a second one at the same time, or one started past its beginning, is decoded whole and plays on a
// channel like any sound. The mixer's end callbacks runs on the audio thread (and inside Mix_HaltChannel), so it
// only queues the ended voice under a mutex; takeFinished() hands the queue to the main thread.
#include <SDL_mixer.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "kit/audio/IAudioBackend.h"

namespace kit {

class MixerBackend : public IAudioBackend {
    struct Token {};

public:
    // Opens SDL audio and the mixer (44,100 Hz, 16-bit, stereo); null, with the reason in error, when no
    // device opens. Only one can be open at a time.
    static std::shared_ptr<MixerBackend> open(std::string* error = nullptr);
    // True while a MixerBackend holds the mixer open.
    static bool isOpen();

    MixerBackend(Token, AudioSpec spec);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    std::string name() const override { return "mixer"; }
    bool usesChunks() const override { return true; }
    AudioSpec spec() const override { return _spec; }
    VoiceId start(const Sound& sound, double startMs, int passes, double volume) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, double volume) override;
    double position(VoiceId voice) const override;
    std::vector<VoiceId> takeFinished() override;
    std::string lastError() const override { return _lastError; }

    int channelCount() const;

private:
    static void onChannelFinished(int channel);
    static void onMusicFinished();
    int freeChannel();
    bool streamFree() const;
    VoiceId startStream(const Sound& sound, int passes, double volume);

    struct Voice {
        int channel;  // -1 for the music stream
        std::shared_ptr<Mix_Chunk> chunk;     // keeps the sound's samples alive while it plays
        std::shared_ptr<Mix_Chunk> offsetChunk;  // a view into chunk's samples for a later start
        std::chrono::steady_clock::time_point startedAt;
        double startMs;
        double passMs;
        double lengthMs;
        int passes;
        std::shared_ptr<const std::vector<std::uint8_t>> encoded;  // the streamed file, read while it plays
        std::shared_ptr<Mix_Music> music;                          // freed before the file
    };
    AudioSpec _spec;
    std::string _lastError;
    std::unordered_map<VoiceId, Voice> _voices;  // main thread only
    VoiceId _nextId = 1;

    mutable std::mutex _mutex;          // guards the two below, shared with the audio thread
    std::vector<VoiceId> _onChannel;    // the voice each mixer channel plays, 0 when idle or stopped
    VoiceId _onMusic = 0;               // the voice of the music stream, 0 when idle or stopped
    std::vector<VoiceId> _finished;
};

}  // namespace kit
