#pragma once
// One playing start of a sound: its volume, position and stop, and the "soundComplete" event when it ends
// by itself. The event comes from AudioEngine::pump() on the main loop, never for a channel stop() ended.
#include <memory>

#include "kit/audio/IAudioBackend.h"
#include "kit/core/EventDispatcher.h"

namespace kit {

class Sound;

class SoundChannel : public EventDispatcher {
    struct Token {};

public:
    SoundChannel(Token, std::shared_ptr<const Sound> sound, VoiceId voice, double volume);

    double volume() const { return _volume; }
    // Clamped to 0..1 (NaN counts as 0); it also holds after the channel ended.
    void setVolume(double volume);
    // Ends the sound at once, without "soundComplete". Does nothing once it has ended.
    void stop();
    // Milliseconds into the sound: of the current pass while playing, where it was at stop(), the sound's
    // length after a natural end.
    double position() const;
    // True from the start until stop() or the delivery of "soundComplete".
    bool isPlaying() const { return _playing; }
    const std::shared_ptr<const Sound>& sound() const { return _sound; }
    // The backend's id of this start.
    VoiceId voice() const { return _voice; }

    static double clampVolume(double volume);

private:
    friend class AudioEngine;
    void ended(double position);  // the engine's notice that the voice is gone

    std::shared_ptr<const Sound> _sound;
    VoiceId _voice;
    double _volume;
    double _endPosition = 0;
    bool _playing = true;
};

}  // namespace kit
