/*
 * Maps voice ids to SDL2_mixer channels or to the single music stream, and collects the ends the
 * mixer reports. Two records exist for a playing voice: _voices holds its memory and timing for
 * the main thread, while _onChannel and _onMusic tell the audio thread which id a slot plays.
 * start() fills the slot, then plays, then stores the voice; the end callback empties the slot and
 * queues the id, and takeFinished() or stop() finally drops the voice. An ended voice can thus
 * outlive its hold on a channel, so a slot is compared with the id before the mixer is touched.
 */
#include "kit/audio/MixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "kit/audio/Sound.h"
#include "kit/runtime/Log.h"

namespace kit {

namespace {
// The mixer is one per process, and so is its end callback: it reaches the open backend through these.
std::atomic<MixerBackend*> activeBackend{nullptr};
// Kept apart from activeBackend because the destructor clears that one first, while voices still
// have music to free in the open mixer.
std::atomic<bool> mixerOpen{false};

constexpr int FIRST_CHANNELS = 16;
constexpr int MAX_CHANNELS = 1024;

// Scales 0..1 to the mixer's whole steps, clamping first: 0.5 gives 64 of 128.
int mixVolume(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }
}  // namespace

bool MixerBackend::isOpen() { return mixerOpen.load(); }

std::shared_ptr<MixerBackend> MixerBackend::open(std::string* error) {
    auto fail = [&](std::string text) -> std::shared_ptr<MixerBackend> {
        if (error) *error = std::move(text);
        return nullptr;
    };
    if (mixerOpen.load()) return fail("the mixer is open already");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 1024) != 0) {
        std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(reason);
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The backend's spec is what the mixer reports, not what was requested, since sounds are
    // decoded to match it.
    Mix_QuerySpec(&freq, &format, &channels);
    auto backend = std::make_shared<MixerBackend>(Token{}, AudioSpec{freq, format, channels});
    mixerOpen = true;
    Mix_AllocateChannels(FIRST_CHANNELS);
    // Slots must exist before the callbacks are installed, as a callback ignores channels beyond
    // the table.
    backend->_onChannel.assign(FIRST_CHANNELS, 0);
    activeBackend = backend.get();
    Mix_ChannelFinished(&MixerBackend::onChannelFinished);
    Mix_HookMusicFinished(&MixerBackend::onMusicFinished);
    return backend;
}

MixerBackend::MixerBackend(Token, AudioSpec spec) : _spec(spec) {}

MixerBackend::~MixerBackend() {
    // The callbacks go first, so the halts below queue nothing into a backend that is being
    // destroyed.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    activeBackend = nullptr;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _voices.clear();  // frees the chunks only this backend still held, while the mixer is open
    Mix_CloseAudio();
    mixerOpen = false;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::onChannelFinished(int channel) {
    MixerBackend* self = activeBackend.load();
    if (!self) return;
    std::lock_guard lock(self->_mutex);
    if (channel < 0 || channel >= static_cast<int>(self->_onChannel.size())) return;
    // 0 means our own stop() ended it (or it was never ours): nobody is told.
    if (VoiceId voice = self->_onChannel[channel]) {
        self->_finished.push_back(voice);
        self->_onChannel[channel] = 0;
    }
}

void MixerBackend::onMusicFinished() {
    MixerBackend* self = activeBackend.load();
    if (!self) return;
    std::lock_guard lock(self->_mutex);
    if (VoiceId voice = self->_onMusic) {
        self->_finished.push_back(voice);
        self->_onMusic = 0;
    }
}

bool MixerBackend::streamFree() const {
    {
        std::lock_guard lock(_mutex);
        if (_onMusic) return false;
    }
    // Asked after the mutex is released, for the lock order explained in freeChannel().
    return !Mix_PlayingMusic();
}

VoiceId MixerBackend::startStream(const Sound& sound, int passes, double volume) {
    const auto& bytes = sound.encoded();
    // The stream reads these bytes in place, so the voice holds on to them for as long as the
    // music exists. The 1 passed to the loader hands rw over to the mixer, which closes it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Mix_Music* raw = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!raw) {
        _lastError = Mix_GetError();
        return 0;
    }
    Voice voice{-1, nullptr, nullptr, std::chrono::steady_clock::now(), 0, sound.length(), sound.length(),
                std::max(1, passes), bytes, std::shared_ptr<Mix_Music>(raw, [](Mix_Music* m) {
                    if (MixerBackend::isOpen()) Mix_FreeMusic(m);
                })};
    VoiceId id = _nextId++;
    {
        std::lock_guard lock(_mutex);
        // The id is entered before playback starts, so even an immediate end finds it.
        // takeFinished() runs on this same thread and cannot return the id before the voice is
        // stored.
        _onMusic = id;
    }
    Mix_VolumeMusic(mixVolume(volume));
    voice.startedAt = std::chrono::steady_clock::now();
    if (Mix_PlayMusic(voice.music.get(), voice.passes) < 0) {
        _lastError = Mix_GetError();
        std::lock_guard lock(_mutex);
        _onMusic = 0;
        return 0;
    }
    _voices.emplace(id, std::move(voice));
    return id;
}

int MixerBackend::channelCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_onChannel.size());
}

// Finds a channel that has no voice in its slot and that the mixer also calls idle. When there is
// none, the count doubles up to MAX_CHANNELS; -1 means no growth was possible.
int MixerBackend::freeChannel() {
    std::vector<int> idle;
    {
        std::lock_guard lock(_mutex);
        for (int i = 0; i < static_cast<int>(_onChannel.size()); ++i)
            if (_onChannel[i] == 0) idle.push_back(i);
    }
    // No mixer call under the mutex: the audio thread takes the mixer's lock before ours.
    for (int channel : idle)
        if (!Mix_Playing(channel)) return channel;
    int count = channelCount();
    if (count >= MAX_CHANNELS) return -1;
    int grown = Mix_AllocateChannels(std::min(count * 2, MAX_CHANNELS));
    std::lock_guard lock(_mutex);
    _onChannel.resize(static_cast<std::size_t>(grown), 0);
    // The old count is the index of the first new channel: growing from 16 to 32 returns 16.
    return grown > count ? count : -1;
}

VoiceId MixerBackend::start(const Sound& sound, double startMs, int passes, double volume) {
    _lastError.clear();
    if (sound.streamed() && startMs <= 0 && streamFree()) return startStream(sound, passes, volume);
    // A streamed sound that cannot be the music stream now is decoded whole, once.
    const std::shared_ptr<Mix_Chunk> chunk = sound.streamed() ? sound.decodedChunk(_spec) : sound.chunk();
    if (!chunk) {
        _lastError = "the sound was not decoded for the mixer";
        return 0;
    }
    // Repeats loop the shortened chunk, so each pass begins at startMs again, not at 0: a 1000 ms
    // sound started at 400 has passes of 600 ms.
    Voice voice{-1, chunk, nullptr, std::chrono::steady_clock::now(), startMs, sound.length() - startMs,
                sound.length(), std::max(1, passes), nullptr, nullptr};
    Mix_Chunk* playing = chunk.get();
    if (startMs > 0) {
        auto frameBytes = static_cast<Uint32>(_spec.frameBytes());
        // The cast cuts to whole frames before multiplying, so the offset never splits a frame. At
        // 44,100 Hz with 4-byte frames, 10 ms is 441 frames, or 1764 bytes.
        auto skip = static_cast<Uint32>(startMs * _spec.freq / 1000.0) * frameBytes;
        // Nothing left to play is not a backend failure, so _lastError stays empty.
        if (skip >= chunk->alen) return 0;
        // Shares the sound's samples (a quick-loaded chunk does not own its buffer).
        voice.offsetChunk = Sound::ownChunk(Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip));
        if (!voice.offsetChunk) {
            _lastError = Mix_GetError();
            return 0;
        }
        playing = voice.offsetChunk.get();
    }
    int channel = freeChannel();
    if (channel < 0) {
        _lastError = "all " + std::to_string(MAX_CHANNELS) + " mixer channels are busy";
        return 0;
    }
    VoiceId id = _nextId++;
    {
        std::lock_guard lock(_mutex);
        _onChannel[channel] = id;
    }
    Mix_Volume(channel, mixVolume(volume));
    voice.startedAt = std::chrono::steady_clock::now();
    // The mixer counts extra repeats here but whole plays in Mix_PlayMusic: three passes are 2
    // here and 3 there.
    if (Mix_PlayChannel(channel, playing, voice.passes - 1) < 0) {
        _lastError = Mix_GetError();
        std::lock_guard lock(_mutex);
        _onChannel[channel] = 0;
        return 0;
    }
    voice.channel = channel;
    _voices.emplace(id, std::move(voice));
    return id;
}

void MixerBackend::stop(VoiceId id) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    bool ours = false;
    const int channel = it->second.channel;
    {
        std::lock_guard lock(_mutex);
        // The slot may already be 0, or belong to a newer voice, if this one ended but has not
        // been collected yet.
        VoiceId& playing = channel < 0 ? _onMusic : _onChannel[channel];
        ours = playing == id;
        if (ours) playing = 0;  // before the halt, whose callback then finds nothing to report
        // An end that was queued before the stop is withdrawn here, so the caller gets no late
        // notice.
        _finished.erase(std::remove(_finished.begin(), _finished.end(), id), _finished.end());
    }
    // Halting runs the end callback, which locks the mutex itself; doing this inside the block
    // above would deadlock.
    if (ours && channel < 0) Mix_HaltMusic();
    else if (ours) Mix_HaltChannel(channel);
    // The samples may be freed here, so this has to follow the halt.
    _voices.erase(it);
}

void MixerBackend::setVolume(VoiceId id, double volume) {
    auto it = _voices.find(id);
    if (it == _voices.end()) return;
    bool ours = false;
    const int channel = it->second.channel;
    {
        std::lock_guard lock(_mutex);
        // Without this test, a voice that has ended could change the volume of the sound now
        // playing on its old channel.
        ours = (channel < 0 ? _onMusic : _onChannel[channel]) == id;
    }
    if (ours && channel < 0) Mix_VolumeMusic(mixVolume(volume));
    else if (ours) Mix_Volume(channel, mixVolume(volume));
}

double MixerBackend::position(VoiceId id) const {
    auto it = _voices.find(id);
    if (it == _voices.end()) return 0;
    const Voice& v = it->second;
    // Position comes from elapsed time, not from the mixer. With startMs 400, passMs 600 and two
    // passes, 700 ms after the start gives 400 + 100 = 500, and from 1200 ms on it is the full
    // length.
    double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - v.startedAt).count();
    if (v.passMs <= 0 || elapsed >= v.passMs * v.passes) return v.lengthMs;
    return v.startMs + std::fmod(std::max(0.0, elapsed), v.passMs);
}

std::vector<VoiceId> MixerBackend::takeFinished() {
    std::vector<VoiceId> finished;
    {
        std::lock_guard lock(_mutex);
        finished.swap(_finished);
    }
    // Erasing a voice can free its music through the mixer, so it happens after the mutex is
    // released.
    for (VoiceId id : finished) _voices.erase(id);
    return finished;
}

}  // namespace kit
