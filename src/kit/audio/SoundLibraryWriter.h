#pragma once
// Builds a sound library file (see SOUNDLIB_FORMAT.md): add the sounds, then write them out atomically.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/audio/SoundLibraryEntry.h"

namespace kit {

class SoundLibraryWriter {
public:
    // False, with the reason in error, for an empty or over-long or repeated class name, a bad channel
    // count, empty data, or OGG data without an OGG header.
    bool add(SoundLibraryEntry entry, std::string& error);
    std::size_t count() const { return _entries.size(); }
    std::vector<std::uint8_t> bytes() const;
    // Writes to a temporary file beside path, flushes it to disk and renames it over path; on failure
    // nothing is left behind and error says why.
    bool writeFile(const std::string& path, std::string& error) const;

private:
    std::vector<SoundLibraryEntry> _entries;
};

}  // namespace kit
