/*
 * Turns OGG Vorbis or raw PCM bytes into shared Sound objects in the form the current backend
 * plays. OGG data goes through decodeOgg(), which works only on its arguments, then through
 * fromDecoded(), which wraps the result; raw PCM is converted and wrapped in one step. A mixer
 * backend gets a Mix_Chunk and other backends get the plain samples, while a streamed sound keeps
 * its encoded file and is decoded whole only when decodedChunk() asks. Both OGG steps must be
 * given the same Target, or the samples would be wrapped for the wrong kind of backend.
 */
#include "kit/audio/Sound.h"

#include <cstring>

#include "kit/audio/AudioEngine.h"
#include "kit/audio/MixerBackend.h"
#include "kit/audio/OggDecoder.h"
#include "kit/audio/SoundLibrary.h"
#include "kit/runtime/Log.h"

namespace kit {

namespace {
bool looksLikeOgg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

// Converts interleaved samples between formats; empty on failure.
std::vector<std::uint8_t> convert(std::span<const std::uint8_t> in, const AudioSpec& from, const AudioSpec& to) {
    if (from.freq == to.freq && from.format == to.format && from.channels == to.channels)
        return {in.begin(), in.end()};
    // With 16-bit mono the width is 2, so the bytes 01 02 become 01 02 01 02. The loop bound drops
    // a trailing partial sample.
    if (from.freq == to.freq && from.format == to.format && from.channels == 1 && to.channels == 2) {
        // Exact copies of each sample (the general converter goes through floats and rounds).
        const std::size_t width = SDL_AUDIO_BITSIZE(from.format) / 8;
        std::vector<std::uint8_t> out;
        out.reserve(in.size() * 2);
        for (std::size_t at = 0; at + width <= in.size(); at += width)
            for (int side = 0; side < 2; ++side) out.insert(out.end(), in.begin() + at, in.begin() + at + width);
        return out;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(from.format, static_cast<Uint8>(from.channels), from.freq,
                                                 to.format, static_cast<Uint8>(to.channels), to.freq);
    if (!stream) return {};
    std::vector<std::uint8_t> out;
    // The flush makes the stream hand over the tail it holds back while resampling; without it the
    // end of the sound could be missing.
    if (SDL_AudioStreamPut(stream, in.data(), static_cast<int>(in.size())) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        // SDL_AudioStreamGet returns -1 on failure, which becomes the empty result that callers
        // take as an error.
        out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    return out;
}

// A mixer chunk owning a copy of samples.
std::shared_ptr<Mix_Chunk> chunkOf(const std::vector<std::uint8_t>& samples) {
    // Allocated with SDL_malloc because the chunk's release ends in SDL_free. Mix_QuickLoad_RAW
    // keeps this pointer instead of copying, so the buffer must be freed here if it fails.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(samples.size()));
    if (!buffer) return nullptr;
    std::memcpy(buffer, samples.data(), samples.size());
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(samples.size()));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // so that freeing the chunk frees the buffer too
    return Sound::ownChunk(chunk);
}
}  // namespace

Sound::Sound(Token, std::shared_ptr<Mix_Chunk> chunk, std::vector<std::uint8_t> samples, AudioSpec spec,
             std::size_t sampleCount, double lengthMs)
    : _chunk(std::move(chunk)),
      _samples(std::move(samples)),
      _spec(spec),
      _sampleCount(sampleCount),
      _lengthMs(lengthMs) {}

// The choice is made when the last handle goes, not when it is created, since a sound can outlive
// the mixer. Mix_FreeChunk also halts channels still playing the chunk.
std::shared_ptr<Mix_Chunk> Sound::ownChunk(Mix_Chunk* chunk) {
    return std::shared_ptr<Mix_Chunk>(chunk, [](Mix_Chunk* c) {
        if (!c) return;
        if (MixerBackend::isOpen()) {
            Mix_FreeChunk(c);
        } else {
            // The buffer goes before the struct that holds its pointer, and only if the chunk owns
            // it.
            if (c->allocated) SDL_free(c->abuf);
            SDL_free(c);
        }
    });
}

std::shared_ptr<Sound> Sound::empty() { return std::make_shared<Sound>(Token{}, nullptr, std::vector<std::uint8_t>{}, AudioSpec{}, 0, 0); }

// The target is read once and passed to both steps so that they agree. No streaming threshold is
// given, so the sound is decoded whole whatever its length.
std::shared_ptr<Sound> Sound::fromOgg(std::span<const std::uint8_t> bytes) {
    const Target target = Target::of(AudioEngine::inst().backend());
    return fromDecoded(decodeOgg(bytes, target), target);
}

Sound::Decoded Sound::decodeOgg(std::span<const std::uint8_t> bytes, const Target& target, double streamFromMs) {
    Decoded out;
    if (!looksLikeOgg(bytes)) {
        out.error = "not OGG Vorbis data (" + std::to_string(bytes.size()) + " bytes)";
        return out;
    }
    // Probing gives the length without decoding: 441000 frames at 44100 Hz are 10000 ms, so a
    // threshold of 10000 or less streams the sound.
    if (streamFromMs > 0) {
        auto info = OggDecoder::probe(bytes);
        if (info && info->frames * 1000.0 / info->rate >= streamFromMs) {
            out.streamed = streamOgg({bytes.begin(), bytes.end()}, &out.error);
            if (out.streamed) return out;
            // ok() looks at the error text alone, so a leftover message would turn a good full
            // decode into a failure.
            out.error.clear();  // decoded whole instead, which names the fault if there is one
        }
    }
    std::string error;
    auto decoded = OggDecoder::decode(bytes, &error);
    if (!decoded) {
        out.error = "cannot decode OGG data: " + error;
        return out;
    }
    AudioSpec spec{decoded->rate, AUDIO_S16LSB, decoded->channels};
    // Empty samples skip the conversion, because an empty result from convert() means failure and
    // a valid file without samples would be reported as broken.
    if (!target.chunks || decoded->samples.empty()) {
        out.spec = spec;
        out.samples = std::move(decoded->samples);
        return out;
    }
    out.spec = target.spec;
    out.samples = convert(decoded->samples, spec, target.spec);
    if (out.samples.empty()) out.error = "cannot convert OGG samples to the mixer's format";
    return out;
}

// Takes decoded by value so its samples can be moved into the sound.
std::shared_ptr<Sound> Sound::fromDecoded(Decoded decoded, const Target& target) {
    if (!decoded.ok()) {
        trace("Sound - ", decoded.error);
        return nullptr;
    }
    if (decoded.streamed) return decoded.streamed;
    const int frameBytes = decoded.spec.frameBytes();
    // The guards cover a spec without a usable frame size or rate. For 16-bit stereo at 44100 Hz,
    // 176400 bytes are 44100 frames of 4 bytes, which gives 1000 ms.
    const std::size_t frames = frameBytes > 0 ? decoded.samples.size() / static_cast<std::size_t>(frameBytes) : 0;
    const double lengthMs = decoded.spec.freq > 0 ? frames * 1000.0 / decoded.spec.freq : 0;
    if (!target.chunks || frames == 0)
        return std::make_shared<Sound>(Token{}, nullptr, std::move(decoded.samples), decoded.spec, frames, lengthMs);
    auto chunk = chunkOf(decoded.samples);
    if (!chunk) {
        trace("Sound - cannot make a mixer chunk: ", Mix_GetError());
        return nullptr;
    }
    // The samples vector stays empty because the chunk already has its own copy.
    return std::make_shared<Sound>(Token{}, std::move(chunk), std::vector<std::uint8_t>{}, decoded.spec, frames,
                                   lengthMs);
}

// A streamed sound's size grows once decodedChunk() has cached its chunk, so a total kept
// elsewhere can go stale.
std::size_t Sound::byteSize() const {
    if (_encoded) return _encoded->size() + (_decodedChunk ? _decodedChunk->alen : 0);
    return _chunk ? _chunk->alen : _samples.size();
}

std::shared_ptr<Sound> Sound::streamOgg(std::vector<std::uint8_t> bytes, std::string* error) {
    if (!looksLikeOgg(bytes)) {
        if (error) *error = "not OGG Vorbis data (" + std::to_string(bytes.size()) + " bytes)";
        return nullptr;
    }
    std::string why;
    auto info = OggDecoder::probe(bytes, &why);
    if (!info) {
        if (error) *error = "cannot read the OGG headers: " + why;
        return nullptr;
    }
    AudioSpec spec{info->rate, AUDIO_S16LSB, info->channels};
    auto sound = std::make_shared<Sound>(Token{}, nullptr, std::vector<std::uint8_t>{}, spec, info->frames,
                                         info->frames * 1000.0 / info->rate);
    // A non-null _encoded is what marks the sound as streamed. Being shared, the bytes stay alive
    // for a holder of encoded() even after the sound is gone.
    sound->_encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return sound;
}

// The first successful call fixes the format; later calls return the cached chunk without looking
// at spec. The cache is filled without a lock. A failure is not cached, so the next call decodes
// and logs again.
std::shared_ptr<Mix_Chunk> Sound::decodedChunk(const AudioSpec& spec) const {
    if (_decodedChunk || !_encoded) return _decodedChunk;
    // The default streaming threshold of 0 forces a full decode here instead of another streamed
    // sound.
    Decoded decoded = decodeOgg(*_encoded, Target{true, spec});
    if (!decoded.ok()) {
        trace("Sound - ", decoded.error);
        return nullptr;
    }
    _decodedChunk = chunkOf(decoded.samples);
    return _decodedChunk;
}

std::shared_ptr<Sound> Sound::fromRawPcm(std::span<const std::uint8_t> bytes, int channels, int rate, int bits) {
    if (channels != 1 && channels != 2) {
        trace("Sound - raw PCM must be mono or stereo, not ", channels, " channels");
        return nullptr;
    }
    if (bits != 8 && bits != 16) {
        trace("Sound - raw PCM must have 8 or 16 bit samples, not ", bits);
        return nullptr;
    }
    if (rate < 1000 || rate > 384000) {
        trace("Sound - raw PCM rate not supported: ", rate);
        return nullptr;
    }
    AudioSpec from{rate, static_cast<SDL_AudioFormat>(bits == 16 ? AUDIO_S16LSB : AUDIO_U8), channels};
    // Counts whole frames: 10 bytes of 16-bit stereo give 2 frames of 4 bytes, and the last 2
    // bytes are left out of the conversion below. The length uses the source rate, so resampling
    // does not change it.
    std::size_t frames = bytes.size() / static_cast<std::size_t>(from.frameBytes());
    double lengthMs = frames * 1000.0 / rate;
    IAudioBackend& backend = AudioEngine::inst().backend();
    AudioSpec to = backend.spec();
    // Handled before converting, since convert() returning nothing is treated as an error below.
    if (frames == 0) return std::make_shared<Sound>(Token{}, nullptr, std::vector<std::uint8_t>{}, to, 0, 0);

    auto samples = convert(bytes.first(frames * from.frameBytes()), from, to);
    if (samples.empty()) {
        trace("Sound - cannot convert raw PCM: ", SDL_GetError());
        return nullptr;
    }
    if (!backend.usesChunks())
        return std::make_shared<Sound>(Token{}, nullptr, std::move(samples), to, frames, lengthMs);
    auto chunk = chunkOf(samples);
    if (!chunk) {
        trace("Sound - cannot make a mixer chunk: ", Mix_GetError());
        return nullptr;
    }
    return std::make_shared<Sound>(Token{}, std::move(chunk), std::vector<std::uint8_t>{}, to, frames, lengthMs);
}

std::shared_ptr<Sound> Sound::fromLibrary(const SoundLibrary& library, const std::string& className) {
    return library.getSound(className);
}

// The engine gets a shared handle to this sound, so the sound must itself be owned by a
// shared_ptr, as the factories here ensure with make_shared.
std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
    return AudioEngine::inst().play(shared_from_this(), startMs, loops, volume);
}

}  // namespace kit
