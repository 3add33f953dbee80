#pragma once
// Loads the file of one audio item and makes it a playable sound: compressed (OGG Vorbis) files, sound
// libraries by class name, and raw files whose whole content is little-endian PCM samples. Every load
// reports "complete" exactly once, also after a failure, on a later step of its clock.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "kit/audio/Sound.h"
#include "kit/core/EventDispatcher.h"

namespace kit {
class DelayedCall;
class Juggler;
class WorkerPool;
}  // namespace kit

namespace framework {

class AudioData;
class SoundCache;

class SoundLoader : public kit::EventDispatcher {
public:
    static constexpr int MONO = 1;
    static constexpr int STEREO = 2;
    static constexpr int BIT8 = 8;
    static constexpr int BIT16 = 16;
    static constexpr int RATE44100 = 44100;
    static constexpr int RATE22050 = 22050;
    static constexpr int RATE11025 = 11025;
    static constexpr int RATE5512 = 5512;
    static inline const std::string SND_ID = "SoundItem";
    static constexpr double STREAM_FROM_MS = 6000;

    static inline const std::string ERR_CHANNELS = "Only mono or stereo is supported.";
    static inline const std::string ERR_BITS = "Only 8 and 16 bit is supported.";
    static inline const std::string ERR_RATE = "is not supported.";  // after the rate, no blank between
    static inline const std::string ERR_NO_CLASS = "SoundLoader - no class was specified!";
    static inline const std::string ERR_LOADING = "SoundLoader - error loading file: ";

    // The raw format is checked only when a raw load starts.
    explicit SoundLoader(int channels = STEREO, int rate = RATE44100, int bits = BIT16);
    static std::shared_ptr<SoundLoader> create(int channels = STEREO, int rate = RATE44100, int bits = BIT16) {
        return std::make_shared<SoundLoader>(channels, rate, bits);
    }

    void setChannels(int channels) { _nChannels = channels; }
    void setRate(int rate) { _nRate = rate; }
    void setBits(int bits) { _nBits = bits; }
    int channels() const { return _nChannels; }
    int rate() const { return _nRate; }
    int bits() const { return _nBits; }

    // Completion is a delayed call on this clock, reported at its next step (a later frame). Without a
    // clock the audio manager's (the main clock) serves; without either, or for a loader not held by a
    // shared_ptr, completion is reported within the load call. Emptying the clock while a load is pending
    // drops its report, so the asset loader should not purge that clock during a load.
    void setClock(std::shared_ptr<kit::Juggler> clock) { _clock = std::move(clock); }
    // Compressed files decode on these workers (the file is read here first) and their sounds are looked up
    // in and kept in the cache; either may be none. A worker's result is taken on a later step of the
    // clock: the next one when the runtime waits for its workers (headless, repeatable runs), else the first
    // step at which the decoding is done.
    void setDecoding(std::shared_ptr<kit::WorkerPool> workers, std::shared_ptr<SoundCache> cache) {
        _workers = std::move(workers);
        _cache = std::move(cache);
    }

    // Paths are below the asset folder ("audio/menu/music.ogg"); a path leaving it is refused.
    void fLoadCompressed(const std::string& path);
    void fLoadSwf(const std::string& path, const std::string& className);
    void fLoadUncompressed(const std::string& path);
    // Wraps sample bytes into a sound (usable without a file).
    void fromByteArray(std::span<const std::uint8_t> bytes, int channels = STEREO, int rate = RATE44100,
                       int bits = BIT16);
    // What the asset loader runs for an item: a library file, a raw file or a compressed one, below
    // "audio/". Also sets id to the item's id. A looped compressed item of at least STREAM_FROM_MS (music)
    // is streamed as it plays instead of decoded whole.
    void fLoadItem(const AudioData& item);

    // The error text of an unsupported value, empty when supported (channels, then bits, then rate).
    static std::string checkAll(int channels, int rate, int bits);
    static std::string checkChannels(int channels);
    static std::string checkBits(int bits);
    static std::string checkRate(int rate);
    // Sample frames of raw bytes: halved for stereo, halved again for 16 bits, each dropping a remainder.
    static std::size_t sampleCount(std::size_t bytes, int channels, int bits);

    // The sound made (set when the load ends); null when a raw file failed, and after fDispose.
    const std::shared_ptr<kit::Sound>& sound() const { return _oSound; }
    bool loaded() const { return _bLoaded; }
    const std::string& file() const { return _sFile; }
    // The number of raw bytes wrapped (all of them, a trailing partial sample included).
    std::size_t byteCount() const { return _nBytes; }

    // Cancels a completion not yet reported and drops the reference to the sound (which stays usable).
    void fDispose();

    std::string id;  // the audio item's id, set by the asset loader

private:
    bool begin(const std::string& path);
    // now: report within the call (a worker's result taken on a clock step) instead of on the next step.
    void fail(const std::string& message, std::shared_ptr<kit::Sound> fallback, bool now = false);
    void finish(std::shared_ptr<kit::Sound> sound, bool now = false);
    std::shared_ptr<kit::Juggler> reportClock() const;
    void pollDecoding();
    std::string cacheKey(const kit::Sound::Target& target) const;
    void report();
    void wrap(std::span<const std::uint8_t> bytes, int channels, int rate, int bits);
    std::optional<std::string> read(const std::string& path, std::string& error) const;

    int _nChannels;
    int _nRate;
    int _nBits;
    std::string _sFile;
    std::string _sClass;
    std::shared_ptr<kit::Sound> _oSound;
    bool _bLoaded = false;
    bool _started = false;
    bool _disposed = false;
    std::size_t _nBytes = 0;
    std::shared_ptr<kit::Juggler> _clock;
    std::shared_ptr<kit::DelayedCall> _pending;
    std::weak_ptr<kit::Juggler> _pendingClock;
    std::shared_ptr<kit::WorkerPool> _workers;
    std::shared_ptr<SoundCache> _cache;
    std::future<kit::Sound::Decoded> _decoding;
    kit::Sound::Target _target;
    double _streamFromMs = 0;
};

}  // namespace framework
