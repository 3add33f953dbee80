#pragma once
// A sound library: a data file (never code) holding sounds by class name, in the format described in
// SOUNDLIB_FORMAT.md beside this file. Sounds are decoded when asked for.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/audio/SoundLibraryEntry.h"

namespace kit {

class Sound;

class SoundLibrary {
public:
    static constexpr char MAGIC[4] = {'P', 'K', 'S', 'L'};
    static constexpr std::uint32_t VERSION = 1;
    static constexpr std::uint32_t MAX_NAME_BYTES = 1024;

    SoundLibrary() = default;
    // Reads a library; a file that is truncated, lies about a length, or is otherwise malformed gives an
    // empty library and one log line naming the reason.
    static SoundLibrary fromBytes(std::span<const std::uint8_t> bytes, const std::string& origin = "");
    // Reads the file at path (the caller checks the path); empty with a log line when unreadable.
    static SoundLibrary fromFile(const std::string& path);
    // Parses bytes into entries; false with the reason in error.
    static bool parse(std::span<const std::uint8_t> bytes, std::vector<SoundLibraryEntry>& entries,
                      std::string& error);

    // The decoded sound of className, or null (with a log line when the class is unknown or its data bad).
    std::shared_ptr<Sound> getSound(const std::string& className) const;
    bool hasClass(const std::string& className) const { return find(className) != nullptr; }
    // In file order.
    std::vector<std::string> classNames() const;
    bool empty() const { return _entries.empty(); }
    const std::vector<SoundLibraryEntry>& entries() const { return _entries; }

private:
    const SoundLibraryEntry* find(const std::string& className) const;
    std::vector<SoundLibraryEntry> _entries;
};

}  // namespace kit
