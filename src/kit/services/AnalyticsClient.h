#pragma once
// Our stand-in for an analytics service: sessions and events go as JSON lines into a bounded local file.
// Each line: {"type": "session_start"|"session_end"|"event", "name", "params", "session", "in_session",
// "time" (UTC, ISO 8601), "ms" (since the epoch)}. The application key is never written: only whether one
// was given and whether it has the expected format. Events logged outside a session are written with
// "in_session": false and the number of the last session (0 before the first).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace kit {

class AnalyticsClient {
public:
    static constexpr std::size_t DEFAULT_MAX_BYTES = 1 << 20;
    static inline const std::string FILE_NAME = "analytics.jsonl";

    // file empty: FILE_NAME in the preferences folder. When the file would pass maxBytes it moves to
    // <file>.1 (replacing the older one) and a new file starts, so at most about twice maxBytes are kept.
    explicit AnalyticsClient(std::filesystem::path file = {}, std::size_t maxBytes = DEFAULT_MAX_BYTES);

    void startSession(const std::string& key);
    void endSession();
    void logEvent(const std::string& name, const std::map<std::string, std::string>& params = {});

    bool isSessionActive() const { return _active; }
    int sessionNumber() const { return _session; }
    const std::filesystem::path& file() const { return _file; }

private:
    void append(nlohmann::json line);
    std::filesystem::path _file;
    std::size_t _maxBytes;
    std::uintmax_t _size = 0;
    int _session = 0;
    bool _active = false;
    bool _failureLogged = false;
};

}  // namespace kit
