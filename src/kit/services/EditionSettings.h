#pragma once
// The edition's settings file: the outside services' keys, token and secret, and the frame rate.
// Values whose format is known are checked; secret values never reach the log.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kit {

class EditionSettings {
public:
    static inline const std::string FILE_NAME = "settings.json";  // in the edition's asset folder
    static inline const std::string ANALYTICS_KEY_ANDROID = "analytics_key_android";
    static inline const std::string ANALYTICS_KEY_IOS = "analytics_key_ios";
    static inline const std::string CROSSPROMO_TOKEN = "crosspromo_token";
    static inline const std::string CROSSPROMO_SECRET = "crosspromo_secret";
    static inline const std::string FRAME_RATE = "frame_rate";
    static constexpr double DEFAULT_FRAME_RATE = 25;

    EditionSettings() = default;  // no settings: every get() is empty
    // Reads a settings file (e.g. <asset folder>/settings.json); a missing or broken file gives no settings.
    static EditionSettings load(const std::filesystem::path& file);
    // The same from the file's text; source names it in log lines.
    static EditionSettings parse(std::string_view text, const std::string& source = "settings");

    // The value as text (numbers and flags are written out); nothing when absent or invalid.
    std::optional<std::string> get(const std::string& key) const;
    std::string getOr(const std::string& key, const std::string& fallback) const;
    bool has(const std::string& key) const { return get(key).has_value(); }
    // Frames per second, DEFAULT_FRAME_RATE when absent or not a number in (0, 240].
    double frameRate() const { return _frameRate; }

    // Analytics keys: 20 upper-case letters and digits. Token and secret: 32 lower-case hex digits.
    static bool isValidAnalyticsKey(std::string_view value);
    static bool isValidHex32(std::string_view value);
    // Keys whose values are kept out of log lines.
    static bool isSecretKey(const std::string& key);
    // What a log line shows in place of a secret value: its length only.
    static std::string redacted(std::string_view value);

private:
    void validate(const std::string& source);
    nlohmann::json _values = nlohmann::json::object();
    double _frameRate = DEFAULT_FRAME_RATE;
};

}  // namespace kit
