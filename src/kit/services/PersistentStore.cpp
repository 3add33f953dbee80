#include "kit/services/PersistentStore.h"

#include <cstdlib>
#include <system_error>

#include <SDL.h>

#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"

namespace kit {

namespace {

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

// Deeper than any store this game writes. Writing and printing JSON recurse once per level, so a file
// nested a hundred thousand levels deep would overflow the stack on the next save or log line.
constexpr int MAX_DEPTH = 64;

// The object in text, or nothing when text is not one complete JSON object or is nested too deep.
std::optional<nlohmann::json> parseObject(const std::string& text, const std::string& fileName) {
    bool tooDeep = false;
    auto depthCheck = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MAX_DEPTH) tooDeep = true;
        return !tooDeep;
    };
    nlohmann::json parsed = nlohmann::json::parse(text, depthCheck, false);
    if (tooDeep) {
        trace("PersistentStore open > ", fileName, " is nested deeper than ", MAX_DEPTH, " levels");
        return std::nullopt;
    }
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

// A store's file, refused before it is parsed when it is far larger than any store this game writes
// (the progress of every game is a few kilobytes): a huge file would take minutes and gigabytes.
std::optional<std::string> readLimited(const std::filesystem::path& file, std::string* error) {
    return AtomicFile::read(file, error, PersistentStore::MAX_FILE_BYTES);
}

}  // namespace

bool PersistentStore::isValidName(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c < 0x20) return false;
    }
    return true;
}

std::filesystem::path PersistentStore::prefFolder() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__APPLE__)
    // An empty XDG_DATA_HOME counts as unset: the library would otherwise make its folder at the root.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && !*data) {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        auto folder = std::filesystem::path(home) / ".local" / "share" / "pomkins" / "pomkins" / "";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        return ec ? std::filesystem::path{} : folder;
    }
#endif
    char* path = SDL_GetPrefPath("pomkins", "pomkins");
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

std::shared_ptr<PersistentStore> PersistentStore::open(const std::string& name, const std::filesystem::path& folder) {
    if (!isValidName(name)) {
        trace("PersistentStore open > refused store name \"", name, "\": kept in memory only");
        return std::make_shared<PersistentStore>(name, std::filesystem::path{});
    }
    std::filesystem::path dir = folder.empty() ? prefFolder() : folder;
    if (dir.empty()) {
        trace("PersistentStore open > no preferences folder: store ", name, " kept in memory only");
        return std::make_shared<PersistentStore>(name, std::filesystem::path{});
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto store = std::make_shared<PersistentStore>(name, dir / (name + ".json"));
    store->load();
    return store;
}

PersistentStore::PersistentStore(std::string name, std::filesystem::path file)
    : _name(std::move(name)), _file(std::move(file)) {}

void PersistentStore::load() {
    // Leftovers of a save that was cut short: the file itself was never replaced, so they are dropped.
    std::error_code ec;
    for (const char* suffix : {".tmp", ".bak.tmp"}) {
        const auto leftover = withSuffix(_file, suffix);
        if (std::filesystem::remove(leftover, ec)) {
            trace("PersistentStore open > removed an unfinished save: ", leftover.filename().string());
        }
    }

    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(_file, ec));
    bool damaged = false;  // there is something at the path, but not a store: kept aside for inspection
    if (exists) {
        std::string error;
        if (auto text = readLimited(_file, &error)) {
            if (auto parsed = parseObject(*text, _file.filename().string())) {
                _data = std::move(*parsed);
                _fileIsGood = true;
                return;
            }
            damaged = true;
        } else {
            const auto status = std::filesystem::status(_file, ec);
            damaged = !ec && (!std::filesystem::is_regular_file(status) ||
                              std::filesystem::file_size(_file, ec) > MAX_FILE_BYTES);
            trace("PersistentStore open > ", error);
        }
        trace("PersistentStore open > ", _file.filename().string(), " is unreadable or damaged, trying the backup");
    }

    const auto backup = withSuffix(_file, ".bak");
    bool restored = false;
    if (std::filesystem::exists(backup, ec)) {
        std::string error;
        if (auto text = readLimited(backup, &error)) {
            if (auto parsed = parseObject(*text, backup.filename().string())) {
                _data = std::move(*parsed);
                restored = true;
                trace("PersistentStore open > store ", _name, " restored from its backup");
            }
        }
        if (!restored) trace("PersistentStore open > the backup of store ", _name, " is unreadable too");
    }
    if (exists && !restored) trace("PersistentStore open > store ", _name, " starts empty");
    if (damaged && restored) {
        // Read once, not at every start, and kept for inspection; without a backup it stays where it is
        // until a real save replaces it.
        const auto aside = withSuffix(_file, ".damaged");
        std::filesystem::remove(aside, ec);
        std::filesystem::rename(_file, aside, ec);
        if (ec) {
            trace("PersistentStore open > cannot move the damaged ", _file.filename().string(), " aside: ", ec.message());
        } else {
            trace("PersistentStore open > the damaged file is kept as ", aside.filename().string());
        }
    }
}

bool PersistentStore::flush() {
    if (!isPersistent()) {
        trace("PersistentStore flush > store \"", _name, "\" lives in memory only: nothing saved");
        return false;
    }
    if (!_data.is_object()) {
        trace("PersistentStore flush > the data of store ", _name, " is no longer an object: not saved");
        return false;
    }
    // Invalid UTF-8 in a string is replaced rather than aborting the whole save.
    const std::string text = _data.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    // Only a file that was read back whole is worth keeping as the backup.
    const auto backup = _fileIsGood ? withSuffix(_file, ".bak") : std::filesystem::path{};
    if (!AtomicFile::write(_file, text + "\n", backup, &error)) {
        trace("PersistentStore flush > store ", _name, " not saved: ", error);
        return false;
    }
    _fileIsGood = true;
    return true;
}

void PersistentStore::clear() {
    _data = nlohmann::json::object();
}

}  // namespace kit
