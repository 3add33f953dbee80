/*
 * Reads a binary sound library into memory and decodes its sounds on request. fromFile() loads the
 * bytes and hands them to fromBytes(), which runs parse() and keeps either the complete list of
 * entries or none. parse() walks the data with a bounds-checked Cursor and copies out names and
 * data, so the input may be released afterwards. getSound() then picks the decoder by the entry's
 * kind.
 */
#include "kit/audio/SoundLibrary.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "kit/audio/Sound.h"
#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"

namespace kit {

namespace {
// Reads little-endian fields, refusing to go past the end.
class Cursor {
public:
    // Only a view is kept, so the bytes must outlive the cursor. A read that fails changes neither
    // the position nor the output.
    explicit Cursor(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}
    // Cannot wrap below zero, because _at moves only after a read has been checked against the
    // bytes left.
    std::size_t left() const { return _bytes.size() - _at; }
    bool u8(std::uint8_t& out) {
        if (left() < 1) return false;
        out = _bytes[_at++];
        return true;
    }
    bool u32(std::uint32_t& out) {
        if (left() < 4) return false;
        out = 0;
        // The bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300. The cast comes before the shift so
        // that a high top byte is not shifted into the sign bit of an int.
        for (int i = 0; i < 4; ++i) out |= static_cast<std::uint32_t>(_bytes[_at + i]) << (8 * i);
        _at += 4;
        return true;
    }
    bool take(std::size_t n, std::span<const std::uint8_t>& out) {
        // Comparing with left() avoids computing _at + n, which could overflow for a huge n.
        if (left() < n) return false;
        out = _bytes.subspan(_at, n);
        _at += n;
        return true;
    }
    std::size_t at() const { return _at; }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _at = 0;
};
}  // namespace

// Stops at the first fault, and entries may then still hold those read before it; a caller that
// gets false must discard them, as fromBytes() does.
bool SoundLibrary::parse(std::span<const std::uint8_t> bytes, std::vector<SoundLibraryEntry>& entries,
                         std::string& error) {
    entries.clear();
    Cursor in(bytes);
    std::span<const std::uint8_t> magic;
    std::uint32_t version = 0, count = 0;
    if (!in.take(4, magic) || std::memcmp(magic.data(), MAGIC, 4) != 0) {
        error = "not a sound library (no PKSL header)";
        return false;
    }
    if (!in.u32(version) || version != VERSION) {
        error = "unsupported version " + std::to_string(version);
        return false;
    }
    // Each entry takes at least 10 bytes, which bounds a lying count before anything is reserved.
    if (!in.u32(count) || count > in.left() / 10) {
        error = "entry count " + std::to_string(count) + " does not fit the file";
        return false;
    }
    std::unordered_set<std::string> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string where = "entry " + std::to_string(i) + ": ";
        std::uint32_t nameLength = 0, dataLength = 0;
        std::uint8_t kind = 0, channels = 0;
        std::span<const std::uint8_t> name, data;
        if (!in.u32(nameLength) || nameLength == 0 || nameLength > MAX_NAME_BYTES || !in.take(nameLength, name)) {
            error = where + "bad class name length " + std::to_string(nameLength);
            return false;
        }
        SoundLibraryEntry entry;
        entry.className.assign(name.begin(), name.end());
        if (!in.u8(kind) || !in.u8(channels) || !in.u32(dataLength)) {
            error = where + "truncated";
            return false;
        }
        // Kind and channel count are checked as a pair: OGG entries must store 0 because the OGG
        // data carries its own count, while PCM entries have no other source for it.
        if (kind == static_cast<std::uint8_t>(SoundLibraryEntry::Kind::Ogg) && channels == 0) {
            entry.kind = SoundLibraryEntry::Kind::Ogg;
        } else if (kind == static_cast<std::uint8_t>(SoundLibraryEntry::Kind::Pcm16) &&
                   (channels == 1 || channels == 2)) {
            entry.kind = SoundLibraryEntry::Kind::Pcm16;
        } else {
            error = where + "bad kind " + std::to_string(kind) + " with " + std::to_string(channels) + " channels";
            return false;
        }
        entry.channels = channels;
        if (!in.take(dataLength, data)) {
            error = where + "data length " + std::to_string(dataLength) + " runs past the end of the file";
            return false;
        }
        // find() returns the first match, so a second entry of the same name could never be
        // reached.
        if (!seen.insert(entry.className).second) {
            error = where + "class " + entry.className + " appears twice";
            return false;
        }
        entry.data.assign(data.begin(), data.end());
        entries.push_back(std::move(entry));
    }
    // Leftover bytes mean the count and the contents disagree, so the whole library is refused.
    if (in.left() != 0) {
        error = std::to_string(in.left()) + " bytes after the last entry";
        return false;
    }
    return true;
}

SoundLibrary SoundLibrary::fromBytes(std::span<const std::uint8_t> bytes, const std::string& origin) {
    SoundLibrary library;
    std::string error;
    if (!parse(bytes, library._entries, error)) {
        library._entries.clear();
        trace("SoundLibrary - ", origin.empty() ? "" : origin + ": ", error);
    }
    return library;
}

SoundLibrary SoundLibrary::fromFile(const std::string& path) {
    std::string error;
    auto text = AtomicFile::read(path, &error);
    if (!text) {
        trace("SoundLibrary - cannot read ", path, " (", error, ")");
        return {};
    }
    // The text buffer lives until after the call, and parse() copies what it keeps.
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text->data());
    return fromBytes(std::span<const std::uint8_t>(begin, text->size()), path);
}

// Searches linearly in file order. The pointer refers into _entries and is valid only as long as
// that vector is unchanged.
const SoundLibraryEntry* SoundLibrary::find(const std::string& className) const {
    for (const auto& entry : _entries)
        if (entry.className == className) return &entry;
    return nullptr;
}

std::shared_ptr<Sound> SoundLibrary::getSound(const std::string& className) const {
    const SoundLibraryEntry* entry = find(className);
    if (!entry) {
        trace("SoundLibrary - no class ", className);
        return nullptr;
    }
    // Nothing is cached: each call decodes again and returns a separate Sound, so callers should
    // keep the result. PCM entries store no rate, so fromRawPcm's defaults of 44100 Hz and 16 bits
    // apply.
    auto sound = entry->kind == SoundLibraryEntry::Kind::Ogg ? Sound::fromOgg(entry->data)
                                                             : Sound::fromRawPcm(entry->data, entry->channels);
    if (!sound) trace("SoundLibrary - class ", className, " holds data that does not decode");
    return sound;
}

std::vector<std::string> SoundLibrary::classNames() const {
    std::vector<std::string> names;
    for (const auto& entry : _entries) names.push_back(entry.className);
    return names;
}

}  // namespace kit
