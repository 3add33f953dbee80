/*
 * Steers one started voice through the AudioEngine while _playing is true. Once stop() or ended()
 * clears that flag, volume and position come from stored values and the engine is no longer asked.
 */
#include "kit/audio/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "kit/audio/AudioEngine.h"
#include "kit/audio/Sound.h"

namespace kit {

SoundChannel::SoundChannel(Token, std::shared_ptr<const Sound> sound, VoiceId voice, double volume)
    : _sound(std::move(sound)), _voice(voice), _volume(clampVolume(volume)) {}

double SoundChannel::clampVolume(double volume) {
    // std::clamp would pass NaN through, as its comparisons are all false.
    if (std::isnan(volume)) return 0;
    return std::clamp(volume, 0.0, 1.0);
}

void SoundChannel::setVolume(double volume) {
    _volume = clampVolume(volume);
    if (_playing) AudioEngine::inst().setVoiceVolume(_voice, _volume);
}

void SoundChannel::stop() {
    if (!_playing) return;
    auto self = shared_from_this();  // the engine may hold the last reference
    // Read before _playing is cleared; afterwards position() would return the old _endPosition.
    _endPosition = position();
    _playing = false;
    AudioEngine::inst().stopVoice(_voice);
}

double SoundChannel::position() const {
    return _playing ? AudioEngine::inst().voicePosition(_voice) : _endPosition;
}

void SoundChannel::ended(double position) {
    _playing = false;
    _endPosition = position;
}

}  // namespace kit
