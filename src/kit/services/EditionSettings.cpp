/*
 * Reads settings from a JSON object and hands them out as text. load() passes the file's content
 * to parse(), which rejects unreadable input as a whole; validate() then drops single credentials
 * of the wrong format and takes over the frame rate. Nothing is thrown for bad JSON: the caller
 * gets settings without values and the log says why. Log lines leave out credential values
 * throughout.
 */
#include "kit/services/EditionSettings.h"

#include <cctype>

#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"

namespace kit {

namespace {

// The length must match exactly, so an empty value fails. It counts bytes, and the checks passed
// in accept only ASCII ranges, independent of the locale.
bool allOf(std::string_view value, std::size_t length, bool (*ok)(char)) {
    if (value.size() != length) return false;
    for (char c : value) {
        if (!ok(c)) return false;
    }
    return true;
}

// A value as JSON text; text that is not UTF-8 is replaced rather than thrown on.
std::string printed(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool EditionSettings::isValidAnalyticsKey(std::string_view value) {
    return allOf(value, 20, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool EditionSettings::isValidHex32(std::string_view value) {
    return allOf(value, 32, [](char c) { return (c >= 'a' && c <= 'f') || (c >= '0' && c <= '9'); });
}

// Errs on the side of hiding: any name containing one of the three words counts, so even "monkey"
// does. The search is case-sensitive.
bool EditionSettings::isSecretKey(const std::string& key) {
    return key == ANALYTICS_KEY_ANDROID || key == ANALYTICS_KEY_IOS || key == CROSSPROMO_TOKEN ||
           key == CROSSPROMO_SECRET || key.find("secret") != std::string::npos ||
           key.find("token") != std::string::npos || key.find("key") != std::string::npos;
}

// Keeps the length, which is enough to spot a truncated or empty value.
std::string EditionSettings::redacted(std::string_view value) {
    return "<hidden, " + std::to_string(value.size()) + " characters>";
}

EditionSettings EditionSettings::load(const std::filesystem::path& file) {
    std::string error;
    auto text = AtomicFile::read(file, &error);
    if (!text) {
        // The reason from AtomicFile holds the path and the system's message, none of the content.
        trace("EditionSettings load > ", error, ": no settings");
        return {};
    }
    return parse(*text, file.filename().string());
}

EditionSettings EditionSettings::parse(std::string_view text, const std::string& source) {
    EditionSettings settings;
    // The parser's own message quotes the text it stopped at, which may be a secret: only the place is logged.
    try {
        // Printing a value recurses once per level: a value nested thousands deep would overflow the stack.
        constexpr int maxDepth = 64;
        bool tooDeep = false;
        // Once the limit is passed, the flag makes every later callback return false too, so the
        // parser discards the rest instead of building it.
        auto depthCheck = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > maxDepth) tooDeep = true;
            return !tooDeep;
        };
        nlohmann::json parsed = nlohmann::json::parse(text, depthCheck);
        // Has to come before the object check: discarded content would otherwise be reported as
        // not being an object.
        if (tooDeep) {
            trace("EditionSettings > ", source, " is nested deeper than ", maxDepth, " levels: no settings");
            return settings;
        }
        if (!parsed.is_object()) {
            trace("EditionSettings > ", source, " is not a JSON object: no settings");
            return settings;
        }
        // Stored only after all checks, so each early return hands back settings without any
        // values.
        settings._values = std::move(parsed);
    } catch (const nlohmann::json::parse_error& e) {
        trace("EditionSettings > ", source, " is not valid JSON (byte ", e.byte, "): no settings");
        return settings;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, for one: the message quotes no text, only the id is logged.
        trace("EditionSettings > ", source, " holds a value that cannot be read (JSON error ", e.id, "): no settings");
        return settings;
    }
    // Callers of parse() and load() therefore never see a credential in the wrong format.
    settings.validate(source);
    return settings;
}

void EditionSettings::validate(const std::string& source) {
    struct Format {
        // A reference is enough, as the table lives only during this call and names the class's
        // own key constants.
        const std::string& key;
        bool (*valid)(std::string_view);
        const char* described;
    };
    const Format formats[] = {
        {ANALYTICS_KEY_ANDROID, isValidAnalyticsKey, "20 upper-case letters and digits"},
        {ANALYTICS_KEY_IOS, isValidAnalyticsKey, "20 upper-case letters and digits"},
        {CROSSPROMO_TOKEN, isValidHex32, "32 lower-case hexadecimal digits"},
        {CROSSPROMO_SECRET, isValidHex32, "32 lower-case hexadecimal digits"},
    };
    for (const auto& f : formats) {
        auto it = _values.find(f.key);
        // A missing credential is normal and is not logged.
        if (it == _values.end()) continue;
        // The type test comes first, because get_ref() throws on a value that is not a string.
        if (!it->is_string() || !f.valid(it->get_ref<const std::string&>())) {
            trace("EditionSettings > ", source, ": ", f.key, " is not ", f.described, ", ignored");
            // After this, get() treats the credential as absent. The iterator is invalid from here
            // on; the next round looks up its own.
            _values.erase(it);
        }
    }
    auto rate = _values.find(FRAME_RATE);
    if (rate != _values.end()) {
        // 0 is refused and 240 accepted; 59.94 passes, while a quoted "30" is a string and does
        // not. Testing is_number() first keeps get<double>() from throwing.
        if (rate->is_number() && rate->get<double>() > 0 && rate->get<double>() <= 240) {
            _frameRate = rate->get<double>();
        } else {
            trace("EditionSettings > ", source, ": ", FRAME_RATE, " ", printed(*rate), " is not a number above 0 and up to 240, using ",
                  DEFAULT_FRAME_RATE);
        }
    }
}

std::optional<std::string> EditionSettings::get(const std::string& key) const {
    auto it = _values.find(key);
    // An explicit null counts as missing, so getOr() gives its fallback for it. An empty string is
    // a value and is returned as it is.
    if (it == _values.end() || it->is_null()) return std::nullopt;
    // Strings come back without quotes; printed() would add them and escape characters.
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? std::string("true") : std::string("false");
    if (it->is_number()) return fmtNum(it->get<double>());
    // Only arrays and objects get this far; they come back as compact JSON, with the depth already
    // limited by parse().
    return printed(*it);
}

std::string EditionSettings::getOr(const std::string& key, const std::string& fallback) const {
    return get(key).value_or(fallback);
}

}  // namespace kit
