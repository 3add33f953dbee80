/*
 * Starts sounds on one lazily opened backend and maps each live voice id to its channel. play()
 * adds an entry; stopVoice(), pump() and endAll() take it out, and with it the engine's reference
 * to the channel. Entries leave the map before a channel is told of its end, so a soundComplete
 * listener can start or stop sounds while pump() is still delivering.
 */
#include "kit/audio/AudioEngine.h"

#include <cmath>

#include "kit/audio/MixerBackend.h"
#include "kit/audio/SilentBackend.h"
#include "kit/audio/Sound.h"
#include "kit/audio/SoundChannel.h"
#include "kit/runtime/Log.h"

namespace kit {

AudioEngine& AudioEngine::inst() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::~AudioEngine() { close(); }

IAudioBackend& AudioEngine::backend() {
    if (!_backend) {
        std::string error;
        if (auto mixer = MixerBackend::open(&error)) {
            _backend = std::move(mixer);
        } else {
            trace("Audio - no sound device (", error, "), sounds play silently");
            _backend = std::make_shared<SilentBackend>();
        }
    }
    return *_backend;
}

void AudioEngine::useBackend(std::shared_ptr<IAudioBackend> backend) {
    endAll();
    _backend = std::move(backend);
}

void AudioEngine::close() {
    endAll();
    _backend.reset();
}

void AudioEngine::endAll() {
    auto playing = std::move(_playing);
    _playing.clear();
    for (auto& [voice, channel] : playing) {
        // The position is read before stop(), because a backend that has dropped the voice has no
        // position left to give.
        channel->ended(_backend ? _backend->position(voice) : 0);
        if (_backend) _backend->stop(voice);
    }
}

void AudioEngine::pump() {
    if (!_backend) return;
    for (VoiceId voice : _backend->takeFinished()) {
        // A channel stopped since its voice ended is no longer here: its notice is dropped.
        auto it = _playing.find(voice);
        if (it == _playing.end()) continue;
        // This reference keeps the channel alive through its own notice once the map entry is
        // gone.
        auto channel = std::move(it->second);
        _playing.erase(it);
        channel->ended(channel->sound() ? channel->sound()->length() : 0);
        channel->dispatchEventWith(Event::SOUND_COMPLETE);
    }
}

std::shared_ptr<SoundChannel> AudioEngine::play(const std::shared_ptr<const Sound>& sound, double startMs,
                                                int loops, double volume) {
    _lastError.clear();
    if (!sound || sound->isEmpty()) return nullptr;
    // NaN needs its own test: it fails every comparison, so it would also slip past the length
    // check below.
    if (std::isnan(startMs) || startMs < 0) startMs = 0;
    if (startMs >= sound->length()) return nullptr;
    int passes = loops < 1 ? 1 : loops;
    double level = SoundChannel::clampVolume(volume);
    // backend() may open the device here, which is why _backend can be used directly on the
    // failure path.
    VoiceId voice = backend().start(*sound, startMs, passes, level);
    if (voice == 0) {
        _lastError = _backend->lastError();
        return nullptr;
    }
    auto channel = std::make_shared<SoundChannel>(SoundChannel::Token{}, sound, voice, level);
    _playing[voice] = channel;
    return channel;
}

void AudioEngine::stopVoice(VoiceId voice) {
    auto it = _playing.find(voice);
    if (it == _playing.end()) return;
    auto channel = std::move(it->second);  // dies after the backend let go of the voice
    _playing.erase(it);
    if (_backend) _backend->stop(voice);
}

void AudioEngine::setVoiceVolume(VoiceId voice, double volume) {
    if (_backend && _playing.count(voice)) _backend->setVolume(voice, volume);
}

double AudioEngine::voicePosition(VoiceId voice) const {
    return _backend && _playing.count(voice) ? _backend->position(voice) : 0;
}

}  // namespace kit
