/*
 * A load claims the loader, reads and decodes its file, and passes the sound or a fallback to
 * finish, which normally sends "complete" on a later clock step. Failures go through fail into the
 * same finish. Compressed data may decode on a worker instead, with pollDecoding checking on clock
 * steps and reporting as soon as it takes the result. Polling and reporting share one pending
 * call, and the started, loaded and disposed flags limit a loader to one load and one report.
 */
#include "framework/audio/SoundLoader.h"

#include <filesystem>

#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/audio/SoundCache.h"
#include "framework/screendata/AudioData.h"
#include "kit/audio/AudioEngine.h"
#include "kit/audio/Sound.h"
#include "kit/audio/SoundLibrary.h"
#include "kit/core/Event.h"
#include "kit/core/Juggler.h"
#include "kit/core/WorkerPool.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"

namespace framework {

namespace {
// The span only points into the string, so the string must outlive every use of it.
std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
}  // namespace

SoundLoader::SoundLoader(int channels, int rate, int bits) : _nChannels(channels), _nRate(rate), _nBits(bits) {}

// ---- format checks --------------------------------------------------------------------------------------

std::string SoundLoader::checkChannels(int channels) {
    return channels == MONO || channels == STEREO ? std::string() : ERR_CHANNELS;
}

std::string SoundLoader::checkBits(int bits) { return bits == BIT8 || bits == BIT16 ? std::string() : ERR_BITS; }

std::string SoundLoader::checkRate(int rate) {
    if (rate == RATE44100 || rate == RATE22050 || rate == RATE11025 || rate == RATE5512) return {};
    return std::to_string(rate) + ERR_RATE;
}

std::string SoundLoader::checkAll(int channels, int rate, int bits) {
    std::string error = checkChannels(channels);
    if (error.empty()) error = checkBits(bits);
    if (error.empty()) error = checkRate(rate);
    return error;
}

// 1003 bytes of 16-bit stereo give 501 and then 250; the last 3 bytes do not count.
std::size_t SoundLoader::sampleCount(std::size_t bytes, int channels, int bits) {
    std::size_t n = bytes;
    if (channels == STEREO) n /= 2;
    if (bits == BIT16) n /= 2;
    return n;
}

// ---- loads ----------------------------------------------------------------------------------------------

bool SoundLoader::begin(const std::string& path) {
    // A refused second call sends no event of its own and leaves the file name and state of the
    // first load untouched.
    if (_started || _disposed) {
        kit::trace("SoundLoader - a loader runs one load; ignoring ", path);
        return false;
    }
    _started = true;
    _sFile = path;
    return true;
}

std::optional<std::string> SoundLoader::read(const std::string& path, std::string& error) const {
    if (!Assets::checkPath(path)) {
        error = "refused path outside the asset folder";
        return std::nullopt;
    }
    auto bytes = Assets::synchronousLoadFile(path);
    if (!bytes) {
        // The error_code form keeps the check from throwing; it only chooses which message is
        // logged.
        std::error_code ec;
        auto file = Assets::getFile(path);
        error = std::filesystem::is_regular_file(file, ec) ? "cannot read the file" : "file not found";
    }
    return bytes;
}

// A failure ends like a success, so a listener can tell them apart only by the sound: null for raw
// files and a missing class name, an empty sound for the other failures.
void SoundLoader::fail(const std::string& message, std::shared_ptr<kit::Sound> fallback, bool now) {
    // The path as the installed file is named: the asset folder, then the path below it.
    const std::string shown = _sFile.empty() || !Assets::isSafePath(_sFile) ? _sFile : Assets::ASSET_FOLDER() + _sFile;
    kit::trace(ERR_LOADING, shown, " :: ", message);
    finish(std::move(fallback), now);
}

void SoundLoader::fLoadCompressed(const std::string& path) {
    if (!begin(path)) return;
    std::string error;
    auto bytes = read(path, error);
    if (!bytes) return fail(error, kit::Sound::empty());
    // The target is taken once and kept, so the cache key, the decoding and the final sound agree
    // even when the decoding ends on a later step.
    _target = kit::Sound::Target::of(kit::AudioEngine::inst().backend());
    if (_cache)
        if (auto kept = _cache->find(cacheKey(_target))) return finish(std::move(kept));
    auto clock = reportClock();
    // Polling needs a clock to run on and a shared owner to refer to weakly. If either is lacking,
    // or there are no workers, the file is decoded within this call.
    if (_workers && clock && weak_from_this().lock()) {
        // The job owns the bytes and copies the settings, and captures nothing of the loader, so
        // the loader may be disposed or destroyed while it runs.
        _decoding = _workers->submit([bytes = std::move(*bytes), target = _target, streamFrom = _streamFromMs] {
            return kit::Sound::decodeOgg(bytesOf(bytes), target, streamFrom);
        });
        std::weak_ptr<SoundLoader> weak = std::static_pointer_cast<SoundLoader>(shared_from_this());
        // Remembers which clock holds the call, so fDispose removes it from that one even after
        // setClock has named another.
        _pendingClock = clock;
        _pending = clock->delayCall(
            [weak] {
                if (auto self = weak.lock()) self->pollDecoding();
            },
            0);
        return;
    }
    auto sound = kit::Sound::fromDecoded(kit::Sound::decodeOgg(bytesOf(*bytes), _target, _streamFromMs), _target);
    if (!sound) return fail("not an OGG Vorbis file that decodes", kit::Sound::empty());
    if (_cache) _cache->put(cacheKey(_target), sound);
    finish(std::move(sound));
}

// One file can be kept in several forms, and the prefixes keep a load from getting a form made for
// another target. A looped "audio/menu/music.ogg" on a chunk target has the key
// "mixer:streamed:audio/menu/music.ogg". The "streamed:" part follows the request, not the length
// of the file.
std::string SoundLoader::cacheKey(const kit::Sound::Target& target) const {
    return std::string(target.chunks ? "mixer:" : "samples:") + (_streamFromMs > 0 ? "streamed:" : "") + _sFile;
}

void SoundLoader::pollDecoding() {
    // This call has just fired; a new one is stored below if the result is not ready.
    _pending.reset();
    if (_disposed || _bLoaded || !_decoding.valid()) return;
    auto* rt = kit::Runtime::current();
    // Waiting here fixes the step at which the result arrives, however fast the worker is. Without
    // a runtime it waits too.
    if (!rt || rt->waitsForWorkers()) _decoding.wait();
    if (!kit::WorkerPool::ready(_decoding)) {
        if (auto clock = _pendingClock.lock()) {
            std::weak_ptr<SoundLoader> weak = std::static_pointer_cast<SoundLoader>(shared_from_this());
            _pending = clock->delayCall(
                [weak] {
                    if (auto self = weak.lock()) self->pollDecoding();
                },
                0);
            return;
        }
        _decoding.wait();  // the clock is gone: nothing else would take the result
    }
    // get empties the future, so the valid() check above turns away any later poll. Reporting at
    // once is fine here, because this is already a later step than the load call.
    auto sound = kit::Sound::fromDecoded(_decoding.get(), _target);
    if (!sound) return fail("not an OGG Vorbis file that decodes", kit::Sound::empty(), true);
    if (_cache) _cache->put(cacheKey(_target), sound);
    finish(std::move(sound), true);
}

void SoundLoader::fLoadSwf(const std::string& path, const std::string& className) {
    // Claimed before the class name is checked, so that the failure below can log the path and the
    // loader counts as used.
    if (!begin(path)) return;
    _sClass = className;
    // Reported like any failure, so that the screen's load still completes.
    if (className.empty()) return fail(ERR_NO_CLASS, nullptr);
    std::string error;
    auto bytes = read(path, error);
    if (!bytes) return fail(error, kit::Sound::empty());
    auto library = kit::SoundLibrary::fromBytes(bytesOf(*bytes), path);
    if (!library.hasClass(className)) return fail("no sound class " + className, kit::Sound::empty());
    kit::trace("SoundLoader onSwfLoaded ", className);
    auto sound = library.getSound(className);
    if (!sound) return fail("the sound class " + className + " does not decode", kit::Sound::empty());
    finish(std::move(sound));
}

void SoundLoader::fLoadUncompressed(const std::string& path) {
    if (!begin(path)) return;
    std::string error;
    auto bytes = read(path, error);
    if (!bytes) return fail(error, nullptr);
    wrap(bytesOf(*bytes), _nChannels, _nRate, _nBits);
}

void SoundLoader::fromByteArray(std::span<const std::uint8_t> bytes, int channels, int rate, int bits) {
    // Passing the loader's own file name claims the loader and leaves that name as it was.
    if (!begin(_sFile)) return;
    wrap(bytes, channels, rate, bits);
}

void SoundLoader::wrap(std::span<const std::uint8_t> bytes, int channels, int rate, int bits) {
    // An unsupported format is logged and completes with no sound instead of leaving the load waiting.
    std::string error = checkAll(channels, rate, bits);
    if (!error.empty()) return fail(error, nullptr);
    // Set only once the format is accepted, so byteCount stays 0 after an unsupported one.
    _nBytes = bytes.size();
    // The whole file is samples: a header in it is heard as sound.
    auto sound = kit::Sound::fromRawPcm(bytes, channels, rate, bits);
    if (!sound) return fail("the samples cannot be played", nullptr);
    finish(std::move(sound));
}

// Only the channel count comes from the item; rate and bits stay as the loader was set up. The
// streaming limit must be set before the load starts, because both the cache key and the decoder
// use it. A library item is recognised first, whatever its compressed flag says.
void SoundLoader::fLoadItem(const AudioData& item) {
    id = item.id();
    _nChannels = item.channels();
    _streamFromMs = item.looped() ? STREAM_FROM_MS : 0;
    const std::string path = Statics::AUDIO_FOLDER + item.filePath();
    if (item.isSwf())
        fLoadSwf(path, item.classPath());
    else if (!item.compressed())
        fLoadUncompressed(path);
    else
        fLoadCompressed(path);
}

// ---- completion -----------------------------------------------------------------------------------------

std::shared_ptr<kit::Juggler> SoundLoader::reportClock() const {
    return _clock ? _clock : SndMgr::inst().juggler();
}

void SoundLoader::finish(std::shared_ptr<kit::Sound> sound, bool now) {
    // The sound is readable from here on, while loaded() stays false until the report.
    _oSound = std::move(sound);
    auto clock = reportClock();
    auto self = weak_from_this().lock();
    if (now || !clock || !self) {
        report();
        return;
    }
    // A weak reference keeps the clock from holding the loader alive: a loader dropped before the
    // step reports nothing.
    std::weak_ptr<SoundLoader> weak = std::static_pointer_cast<SoundLoader>(self);
    _pendingClock = clock;
    _pending = clock->delayCall(
        [weak] {
            if (auto self = weak.lock()) self->report();
        },
        0);
}

void SoundLoader::report() {
    _pending.reset();
    if (_disposed || _bLoaded) return;
    // Set before the event, so a listener sees loaded() as true and a repeated report does
    // nothing.
    _bLoaded = true;
    auto keep = weak_from_this().lock();  // a listener may drop the last owner
    dispatchEventWith(kit::Event::COMPLETE);
}

void SoundLoader::fDispose() {
    if (_disposed) return;
    _disposed = true;
    // The call is removed from the clock that took it, so neither a poll nor a report fires
    // afterwards. If that clock is already gone, there is nothing to remove.
    if (auto clock = _pendingClock.lock(); clock && _pending) clock->remove(_pending.get());
    _pending.reset();
    _decoding = {};  // a job still running finishes on its own; its result is dropped
    _oSound.reset();
}

}  // namespace framework
