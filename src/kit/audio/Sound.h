#pragma once
// A decoded sound, ready to play as often as wanted: a Mix_Chunk when the mixer plays, or the samples and
// their length for the silent and test backends. Sounds are immutable and shared.
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/audio/IAudioBackend.h"

namespace kit {

class SoundChannel;
class SoundLibrary;

class Sound : public std::enable_shared_from_this<Sound> {
    struct Token {};

public:
    // An OGG Vorbis file's bytes; null (with a log line) when they do not decode.
    static std::shared_ptr<Sound> fromOgg(std::span<const std::uint8_t> bytes);

    // Samples decoded off the main thread, in the format the backend plays (see decodeOgg).
    struct Decoded {
        AudioSpec spec;
        std::vector<std::uint8_t> samples;
        std::string error;  // why it did not decode; samples then empty
        std::shared_ptr<Sound> streamed;  // instead of samples, a sound decoded as it plays
        bool ok() const { return error.empty(); }
    };
    // What a backend needs of decoded sounds, read on the main thread before decoding elsewhere.
    struct Target {
        bool chunks = false;  // converted to spec for the mixer; else kept in the file's own format
        AudioSpec spec;
        static Target of(const IAudioBackend& backend) { return {backend.usesChunks(), backend.spec()}; }
    };
    // Decodes OGG Vorbis bytes for target; logs nothing and touches no shared state (worker threads). With
    // streamFromMs above 0, a sound at least that long is not decoded but streamed (see streamOgg).
    static Decoded decodeOgg(std::span<const std::uint8_t> bytes, const Target& target, double streamFromMs = 0);
    // The playable sound of decoded samples (main thread); null, with a log line, when they failed.
    static std::shared_ptr<Sound> fromDecoded(Decoded decoded, const Target& target);
    // Bytes of samples this sound holds (the mixer's copy or the backend's; a streamed sound's file).
    std::size_t byteSize() const;

    // A long OGG Vorbis sound decoded while it plays instead of whole: it keeps the file's bytes and takes
    // its length and format from the headers. Null, with the reason in error, when the headers do not read.
    // Logs nothing (worker threads may call it).
    static std::shared_ptr<Sound> streamOgg(std::vector<std::uint8_t> bytes, std::string* error = nullptr);
    bool streamed() const { return _encoded != nullptr; }
    // The file of a streamed sound (null otherwise).
    const std::shared_ptr<const std::vector<std::uint8_t>>& encoded() const { return _encoded; }
    // For a backend that cannot stream it at the moment: the whole sound decoded into spec, once, then kept
    // (main thread); null when it does not decode.
    std::shared_ptr<Mix_Chunk> decodedChunk(const AudioSpec& spec) const;
    // Headerless little-endian PCM: 16-bit signed (or 8-bit unsigned) samples, channels 1 or 2, at rate Hz.
    // The sample count is bytes / (bytes per sample * channels); trailing bytes of a partial sample are
    // ignored. An unsupported format gives null and a log line.
    static std::shared_ptr<Sound> fromRawPcm(std::span<const std::uint8_t> bytes, int channels, int rate = 44100,
                                             int bits = 16);
    // The sound of a library's class, or null.
    static std::shared_ptr<Sound> fromLibrary(const SoundLibrary& library, const std::string& className);
    // A sound with no samples: it plays nothing (what a failed load leaves).
    static std::shared_ptr<Sound> empty();

    Sound(Token, std::shared_ptr<Mix_Chunk> chunk, std::vector<std::uint8_t> samples, AudioSpec spec,
          std::size_t sampleCount, double lengthMs);

    // Length in milliseconds.
    double length() const { return _lengthMs; }
    // Sample frames of the source data (a stereo frame counts once).
    std::size_t sampleCount() const { return _sampleCount; }
    bool isEmpty() const { return _lengthMs <= 0; }

    // Starts playing at startMs. loops is the number of passes, each from startMs: 0 and 1 both play once,
    // 999 plays 999 times. volume is clamped to 0..1. Null when it cannot sound (an empty sound, a start
    // past the end, or a backend that refuses it); the channel otherwise plays on even when the caller
    // drops it, until it ends or is stopped.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1);

    // The mixer's copy (null when decoded for another backend).
    const std::shared_ptr<Mix_Chunk>& chunk() const { return _chunk; }
    // The decoded samples for the silent and test backends (empty with a chunk).
    const std::vector<std::uint8_t>& samples() const { return _samples; }
    // The format of chunk() or samples().
    const AudioSpec& spec() const { return _spec; }

    // A shared handle that frees chunk with Mix_FreeChunk while the mixer is open, by hand after it closed.
    static std::shared_ptr<Mix_Chunk> ownChunk(Mix_Chunk* chunk);

private:
    std::shared_ptr<Mix_Chunk> _chunk;
    std::vector<std::uint8_t> _samples;
    AudioSpec _spec;
    std::size_t _sampleCount = 0;
    double _lengthMs = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> _encoded;
    mutable std::shared_ptr<Mix_Chunk> _decodedChunk;
};

}  // namespace kit
