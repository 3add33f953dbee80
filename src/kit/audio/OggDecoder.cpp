/*
 * Feeds a byte span to libvorbisfile through read, seek and tell callbacks that share one cursor.
 * decode() runs through the stream and gathers its samples, while probe() opens it and only asks
 * for format and length. Once opening succeeds, both reach ov_clear() on success and failure alike
 * before they return.
 */
#include "kit/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace kit {

namespace {
// A view of the caller's bytes with a read position. at never passes bytes.size(), which keeps the
// subtraction in readFn from wrapping.
struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// Copies whole items only, as fread does: with 10 bytes left, size 4 and count 5 give 2 items. At
// the end it returns 0.
size_t readFn(void* out, size_t size, size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    if (size == 0) return 0;
    std::size_t n = std::min(count, (r->bytes.size() - r->at) / size);
    std::memcpy(out, r->bytes.data() + r->at, n * size);
    r->at += n * size;
    return n;
}

int seekFn(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at)
                                                                    : static_cast<ogg_int64_t>(r->bytes.size());
    ogg_int64_t to = base + offset;
    // The end itself is a valid target, needed when the library seeks there to measure the stream.
    // A refused seek leaves the cursor where it was.
    if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
    r->at = static_cast<std::size_t>(to);
    return 0;
}

long tellFn(void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); }

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

std::optional<OggDecoder::Result> OggDecoder::decode(std::span<const std::uint8_t> bytes, std::string* error) {
    Reader reader{bytes};
    OggVorbis_File file;
    // No close callback is given, because the bytes belong to the caller.
    ov_callbacks callbacks{readFn, seekFn, nullptr, tellFn};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        setError(error, "not an OGG Vorbis stream");
        return std::nullopt;
    }
    Result result;
    vorbis_info* info = ov_info(&file, -1);
    result.rate = info ? static_cast<int>(info->rate) : 0;
    result.channels = info ? info->channels : 0;
    bool ok = result.rate > 0 && result.channels > 0;
    std::string reason = ok ? "" : "no audio stream";
    char buffer[8192];
    while (ok) {
        int section = 0;
        // The 0, 2 and 1 ask for little-endian, two-byte, signed samples. n counts bytes and may
        // be less than the buffer; 0 is the end and a negative value an error.
        long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            reason = "corrupt audio data";
            break;
        }
        vorbis_info* now = ov_info(&file, section);
        // A chained file can change format midway, but the result has room for one rate and
        // channel count.
        if (!now || now->channels != result.channels || now->rate != result.rate) {
            ok = false;
            reason = "streams of different formats";
            break;
        }
        result.samples.insert(result.samples.end(), buffer, buffer + n);
    }
    ov_clear(&file);
    if (!ok) {
        setError(error, reason);
        return std::nullopt;
    }
    return result;
}

std::optional<OggDecoder::Info> OggDecoder::probe(std::span<const std::uint8_t> bytes, std::string* error) {
    Reader reader{bytes};
    OggVorbis_File file;
    ov_callbacks callbacks{readFn, seekFn, nullptr, tellFn};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        setError(error, "not an OGG Vorbis stream");
        return std::nullopt;
    }
    Info info;
    vorbis_info* vi = ov_info(&file, -1);
    info.rate = vi ? static_cast<int>(vi->rate) : 0;
    info.channels = vi ? vi->channels : 0;
    // Counts frames, not single samples, and is negative when the length cannot be determined.
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    // Stricter than decode(): two chained streams are refused here even if their formats match.
    const bool sameFormat = ov_streams(&file) == 1;
    ov_clear(&file);
    if (info.rate <= 0 || info.channels <= 0 || total < 0 || !sameFormat) {
        setError(error, total < 0 ? "no length in the stream" : !sameFormat ? "more than one stream" : "no audio stream");
        return std::nullopt;
    }
    info.frames = static_cast<std::size_t>(total);
    return info;
}

}  // namespace kit
