/*
 * Collects sound entries, serialises them in the layout SoundLibrary::parse() reads, and replaces
 * the target file in one rename. add() enforces the reader's rules on names, duplicates, kinds and
 * channels up front, so bytes() can write the fields without checking them again. A change to the
 * layout has to be made in both bytes() and parse().
 */
#include "kit/audio/SoundLibraryWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "kit/audio/SoundLibrary.h"

namespace kit {

namespace {
// Writes the low 32 bits, lowest byte first: 300 becomes 2C 01 00 00.
void putU32(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
}  // namespace

bool SoundLibraryWriter::add(SoundLibraryEntry entry, std::string& error) {
    // Refers into entry, so it must not be used after the move at the end.
    const std::string& name = entry.className;
    if (name.empty() || name.size() > SoundLibrary::MAX_NAME_BYTES) {
        error = "class name must have 1 to " + std::to_string(SoundLibrary::MAX_NAME_BYTES) + " bytes";
        return false;
    }
    for (const auto& e : _entries) {
        if (e.className == name) {
            error = "class " + name + " appears twice";
            return false;
        }
    }
    if (entry.data.empty() || entry.data.size() > std::numeric_limits<std::uint32_t>::max()) {
        error = "class " + name + ": no sound data, or more than 4 GiB";
        return false;
    }
    if (entry.kind == SoundLibraryEntry::Kind::Ogg) {
        if (entry.data.size() < 4 || std::memcmp(entry.data.data(), "OggS", 4) != 0) {
            error = "class " + name + ": the data is not an OGG file";
            return false;
        }
        // Overwrites whatever the caller set, because the reader refuses an OGG entry with a
        // channel count other than 0.
        entry.channels = 0;
    } else if (entry.channels != 1 && entry.channels != 2) {
        error = "class " + name + ": raw PCM needs 1 or 2 channels, not " + std::to_string(entry.channels);
        return false;
    }
    _entries.push_back(std::move(entry));
    return true;
}

std::vector<std::uint8_t> SoundLibraryWriter::bytes() const {
    std::vector<std::uint8_t> out(SoundLibrary::MAGIC, SoundLibrary::MAGIC + 4);
    putU32(out, SoundLibrary::VERSION);
    putU32(out, _entries.size());
    for (const auto& e : _entries) {
        putU32(out, e.className.size());
        out.insert(out.end(), e.className.begin(), e.className.end());
        out.push_back(static_cast<std::uint8_t>(e.kind));
        out.push_back(static_cast<std::uint8_t>(e.channels));
        putU32(out, e.data.size());
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return out;
}

bool SoundLibraryWriter::writeFile(const std::string& path, std::string& error) const {
    // Staying in the same directory keeps the rename within one file system, and the process id
    // keeps two processes from sharing a temporary file.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + std::strerror(errno);
        return false;
    }
    auto data = bytes();
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < data.size()) {
        // write() may accept only part of the data, so the loop continues from done; an
        // interrupted call is simply repeated.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that path does not come to name a file whose data has not
    // reached the disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (!ok) error = "cannot write " + temp + ": " + std::strerror(errno);
    // The descriptor is closed even after a failure, but a close error is reported only if nothing
    // failed earlier, which keeps the first reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot write " + temp + ": " + std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = "cannot rename " + temp + " to " + path + ": " + std::strerror(errno);
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

}  // namespace kit
