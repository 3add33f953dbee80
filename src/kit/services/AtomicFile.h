#pragma once
// Whole-file reads and crash-safe whole-file writes (temp file, fsync, rename, fsync of the folder).
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

class AtomicFile {
public:
    // The file's bytes, or nothing when it cannot be read (a reason is left in error). Only a regular
    // file is read (a named pipe or a device would block or never end), and only up to maxBytes.
    static std::optional<std::string> read(const std::filesystem::path& file, std::string* error = nullptr,
                                           std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    // Replaces file with bytes so that a crash at any point leaves either the old or the new content.
    // With a backup path, the file's current content is first kept there (also atomically).
    // Returns false, with a reason in error, when the new content did not reach the disk.
    static bool write(const std::filesystem::path& file, std::string_view bytes,
                      const std::filesystem::path& backup = {}, std::string* error = nullptr);
    // The temporary name a write goes through (left behind only by a crash mid-write).
    static std::filesystem::path tempPathFor(const std::filesystem::path& file);
};

}  // namespace kit
