#pragma once
// The platform's sound service: owns the one playback backend, keeps every playing channel alive, and hands
// the end notices of channels to the main loop. The runtime calls pump() once per frame, on the main thread,
// and close() before SDL_Quit. Everything here is main-thread only.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "kit/audio/IAudioBackend.h"

namespace kit {

class Sound;
class SoundChannel;

class AudioEngine {
public:
    static AudioEngine& inst();

    // The backend in use; on first use opens the mixer, or a silent backend (one log line) when no sound
    // device opens.
    IAudioBackend& backend();
    bool hasBackend() const { return _backend != nullptr; }
    // Replaces the backend (tests install a FakeBackend). Channels of the old one end without notices;
    // sounds should be decoded again, since they were made for the old backend's format.
    void useBackend(std::shared_ptr<IAudioBackend> backend);
    // Ends every channel without notices and closes the backend (the mixer); a later use opens it again.
    void close();

    // Delivers "soundComplete" for every channel that ended by itself since the last call, in end order.
    void pump();

    std::shared_ptr<SoundChannel> play(const std::shared_ptr<const Sound>& sound, double startMs, int loops,
                                       double volume);
    std::size_t playingCount() const { return _playing.size(); }
    // Why the last play gave no channel when the backend failed ("" when the sound simply cannot sound).
    const std::string& lastError() const { return _lastError; }

private:
    friend class SoundChannel;
    AudioEngine() = default;
    ~AudioEngine();
    void stopVoice(VoiceId voice);
    void setVoiceVolume(VoiceId voice, double volume);
    double voicePosition(VoiceId voice) const;
    void endAll();

    std::shared_ptr<IAudioBackend> _backend;
    std::unordered_map<VoiceId, std::shared_ptr<SoundChannel>> _playing;
    std::string _lastError;
};

}  // namespace kit
