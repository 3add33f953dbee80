/*
 * Reads whole files and replaces them through a temporary neighbour. A write fills and syncs the
 * temporary file, optionally renews the backup the same way, renames the temporary file over the
 * target and then syncs the folder. That order is what keeps a complete file under the target name
 * at every moment. Failures come back as a return value, with a reason in error when the caller
 * passed one.
 */
#include "kit/services/AtomicFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

namespace {

std::string describe(const std::string& what, const std::filesystem::path& file, int err) {
    return what + " " + file.string() + ": " + std::strerror(err);
}

bool writeSynced(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
    // O_TRUNC lets a temporary file left by an interrupted write be reused. As the file is later
    // renamed into place, a newly created one brings its owner-only mode to the target.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = describe("cannot create", file, errno);
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // A signal arrived before anything was written: the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so EIO stands in for it; treating it as progress would
        // loop forever.
        if (n <= 0) {
            if (error) *error = describe("cannot write", file, n < 0 ? errno : EIO);
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The bytes must be on disk before the rename, otherwise a power loss could leave the new name
    // pointing at incomplete content.
    if (::fsync(fd) != 0) {
        if (error) *error = describe("cannot sync", file, errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        if (error) *error = describe("cannot close", file, errno);
        return false;
    }
    return true;
}

// Makes the rename itself durable, since it is a change to the folder. Best effort: by now the new
// content is in place, so a failure is not reported. An empty folder, as for a bare file name,
// means the current one.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Takes ownership of from: it either becomes to or is deleted, so callers have nothing to clean up
// after a failure here.
bool replace(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (error) *error = describe("cannot rename onto", to, errno);
        ::unlink(from.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> AtomicFile::read(const std::filesystem::path& file, std::string* error,
                                            std::size_t maxBytes) {
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer that never comes.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = describe("cannot open", file, errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        if (error) *error = describe("cannot examine", file, errno);
        ::close(fd);
        return std::nullopt;
    }
    // Checked on the open descriptor, not on the path, so the file examined is the one that is
    // read.
    if (!S_ISREG(info.st_mode)) {
        if (error) *error = "cannot read " + file.string() + ": not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    // Also closes fd, so a caller must return straight after it.
    const auto tooLarge = [&] {
        if (error) *error = "cannot read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    // Read straight into the string, the size the file had plus room to see that it ended (or grew).
    std::string out(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        // Reached only when the file outgrew its reported size. For 10 bytes the buffer holds 11;
        // should all 11 fill up, it becomes 22 and reading goes on.
        if (used == out.size()) out.resize(out.size() * 2);
        ssize_t n = ::read(fd, out.data() + used, out.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = describe("cannot read", file, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (used + static_cast<std::size_t>(n) > maxBytes) return tooLarge();  // grew while read
        // Compared before used moves on, while the subtraction still gives the room that was asked
        // for. A 10-byte file returns 10 of 11 and ends below; an empty one has already ended at n
        // == 0.
        const bool shortRead = static_cast<std::size_t>(n) < out.size() - used;
        used += static_cast<std::size_t>(n);
        // Short of the room asked for, right at the size the file had: its end, without one more read.
        if (shortRead && used == static_cast<std::size_t>(info.st_size)) break;
    }
    ::close(fd);
    // Cuts off the spare room, which would otherwise be returned as trailing zero bytes.
    out.resize(used);
    return out;
}

// Appends to the whole name, so "a.json" becomes "a.json.tmp" in the same folder. Staying in that
// folder keeps both on one file system, which rename() needs. The name is fixed, so two writes to
// one file must not overlap.
std::filesystem::path AtomicFile::tempPathFor(const std::filesystem::path& file) {
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    return tmp;
}

bool AtomicFile::write(const std::filesystem::path& file, std::string_view bytes,
                       const std::filesystem::path& backup, std::string* error) {
    const std::filesystem::path tmp = tempPathFor(file);
    if (!writeSynced(tmp, bytes, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (!backup.empty()) {
        // The backup is refreshed before the file is replaced, so the file itself is never missing.
        // A failed backup does not stop the save: the new content is what matters.
        std::string ignored;
        // On the first save there is no old file; the read fails and the backup is left as it was.
        if (auto old = read(file, &ignored)) {
            const std::filesystem::path backupTmp = tempPathFor(backup);
            if (writeSynced(backupTmp, *old, &ignored)) {
                replace(backupTmp, backup, &ignored);
            } else {
                ::unlink(backupTmp.c_str());
            }
        }
    }
    if (!replace(tmp, file, error)) return false;
    syncFolder(file.parent_path());
    return true;
}

}  // namespace kit
