/*
 * Builds one JSON object per call, stamps it with session state and time, and appends it to a
 * size-limited file. Public methods only fill in their own fields; append() does the stamping,
 * rotation and writing. File trouble never reaches the caller: an event that cannot be written is
 * dropped, and the first such failure is logged.
 */
#include "kit/services/AnalyticsClient.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "kit/runtime/Log.h"
#include "kit/services/EditionSettings.h"
#include "kit/services/PersistentStore.h"

namespace kit {

namespace {

std::string isoTime(std::chrono::system_clock::time_point now) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Whole seconds go through strftime, which knows no fractions; the remainder is added by hand.
    // 5042 ms gives second 5 and ".042Z".
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03dZ", static_cast<int>(ms % 1000));
    return std::string(date) + millis;
}

}  // namespace

AnalyticsClient::AnalyticsClient(std::filesystem::path file, std::size_t maxBytes)
    : _file(std::move(file)), _maxBytes(maxBytes) {
    if (_file.empty()) {
        const auto folder = PersistentStore::prefFolder();
        if (!folder.empty()) _file = folder / FILE_NAME;
    }
    std::error_code ec;
    if (!_file.empty() && _file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    // Picks up the size left by earlier runs, so the limit holds across restarts. A file that does
    // not exist yet sets ec and counts as 0.
    const auto size = _file.empty() ? 0 : std::filesystem::file_size(_file, ec);
    _size = ec ? 0 : size;
}

void AnalyticsClient::startSession(const std::string& key) {
    if (_active) {
        trace("AnalyticsClient startSession > a session is already running");
        return;
    }
    // Both must change before append(), which copies them into the line. The count starts at 0 in
    // each client, so numbers repeat in a file shared by several runs.
    ++_session;
    _active = true;
    append({{"type", "session_start"},
             {"key_given", !key.empty()},
             {"key_valid", EditionSettings::isValidAnalyticsKey(key)}});
}

void AnalyticsClient::endSession() {
    // A second end still reaches the file, marked as outside a session.
    append({{"type", "session_end"}});
    // Cleared only after the append, so a regular end is still written with in_session true.
    _active = false;
}

void AnalyticsClient::logEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    append({{"type", "event"}, {"name", name}, {"params", params}});
}

void AnalyticsClient::append(nlohmann::json line) {
    const auto now = std::chrono::system_clock::now();
    line["session"] = _session;
    line["in_session"] = _active;
    line["time"] = isoTime(now);
    line["ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    auto fail = [this](const std::string& why) {
        if (!_failureLogged) trace("AnalyticsClient > events are not recorded: ", why);
        _failureLogged = true;
    };
    if (_file.empty()) {
        fail("no preferences folder");
        return;
    }
    // With a limit of 1000 and 950 bytes present, a 50-byte line still fits and a 51-byte line
    // rotates. An empty file never rotates, so a line longer than the limit is still written.
    if (_size > 0 && _size + text.size() > _maxBytes) {
        std::filesystem::path older = _file;
        older += ".1";
        std::error_code ec;
        std::filesystem::rename(_file, older, ec);
        // If the file cannot be moved aside it is deleted, losing its events but keeping the
        // limit.
        if (ec) std::filesystem::remove(_file, ec);
        _size = 0;
    }
    int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        fail(_file.string() + ": " + std::strerror(errno));
        return;
    }
    const ssize_t written = ::write(fd, text.data(), text.size());
    // Saved at once, because close() may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(text.size())) {
        fail(_file.string() + ": " + (written < 0 ? std::strerror(err) : "short write"));
        // Part of the line is in the file, so it has to count towards the limit.
        if (written > 0) _size += static_cast<std::uintmax_t>(written);
        return;
    }
    _size += text.size();
}

}  // namespace kit
