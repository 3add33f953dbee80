/*
 * Makes no sound but keeps a start time and pass length for each voice, and works out positions
 * and ends from the clock when asked. nowMs() is the one time source, which a subclass can
 * replace. Nothing expires by itself: an ended voice stays until takeFinished() collects it or
 * stop() drops it.
 */
#include "kit/audio/SilentBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "kit/audio/Sound.h"

namespace kit {

namespace {
double steadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SilentBackend::SilentBackend() : _origin(steadyMs()) {}

SilentBackend::SilentBackend(std::function<double()> clockMs) : _origin(0), _clock(std::move(clockMs)) {
    // Later readings are taken relative to this first one, so a supplied clock may begin at any
    // value.
    if (_clock) _origin = _clock();
}

double SilentBackend::nowMs() const { return (_clock ? _clock() : steadyMs()) - _origin; }

VoiceId SilentBackend::start(const Sound& sound, double startMs, int passes, double volume) {
    double passMs = sound.length() - startMs;
    if (passMs <= 0 || passes < 1) return 0;
    VoiceId id = _nextId++;
    _voices.emplace(id, Voice{nowMs(), startMs, passMs, passes, volume});
    return id;
}

void SilentBackend::stop(VoiceId voice) { _voices.erase(voice); }

void SilentBackend::setVolume(VoiceId voice, double volume) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

double SilentBackend::voiceVolume(VoiceId voice) const {
    auto it = _voices.find(voice);
    // -1 marks an unknown voice, since 0 is a real volume.
    return it == _voices.end() ? -1 : it->second.volume;
}

double SilentBackend::position(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return 0;
    const Voice& v = it->second;
    double elapsed = nowMs() - v.startedAt;
    // A 500 ms sound started at 100 has passes of 400 ms. With three of them, 900 ms elapsed gives
    // 100 + 100 = 200, and from 1200 ms on it stays at 500.
    if (elapsed >= v.passMs * v.passes) return v.startMs + v.passMs;
    return v.startMs + std::fmod(std::max(0.0, elapsed), v.passMs);
}

std::vector<VoiceId> SilentBackend::takeFinished() {
    double now = nowMs();
    std::vector<std::pair<double, VoiceId>> ended;
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (it->second.endsAt() <= now) {
            ended.emplace_back(it->second.endsAt(), it->first);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
    // Pairs compare by end time and then by id, so voices ending together are reported in the
    // order they started.
    std::sort(ended.begin(), ended.end());
    std::vector<VoiceId> ids;
    ids.reserve(ended.size());
    for (auto& e : ended) ids.push_back(e.second);
    return ids;
}

}  // namespace kit
