#pragma once
// A named JSON object kept in the player's preferences folder; it survives restarts and crashes mid-save.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace kit {

class PersistentStore {
public:
    // Opens (or starts) the store <name>.json in folder; an empty folder means the app's preferences
    // folder. Never fails: a refused name or an unusable folder gives a store that lives in memory only.
    static std::shared_ptr<PersistentStore> open(const std::string& name, const std::filesystem::path& folder = {});

    PersistentStore(std::string name, std::filesystem::path file);  // use open()

    nlohmann::json& data() { return _data; }  // always a JSON object after open() and clear()
    const std::string& name() const { return _name; }
    // Saves atomically (temp file, fsync, backup of the last good file, rename). False when nothing
    // could be written, including for a store that lives in memory only.
    bool flush();
    // Empties the data; the empty store is written on the next flush().
    void clear();
    bool isPersistent() const { return !_file.empty(); }
    const std::filesystem::path& file() const { return _file; }

    static bool isValidName(const std::string& name);
    // A file at the store's path larger than this is damaged: it is not parsed. A damaged file is moved
    // to "<name>.json.damaged" once its backup is restored, so it is read once and kept for inspection.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
    // The preferences folder the app writes to, or empty when the platform gives none.
    static std::filesystem::path prefFolder();

private:
    void load();
    std::string _name;
    std::filesystem::path _file;  // empty: in memory only
    nlohmann::json _data = nlohmann::json::object();
    bool _fileIsGood = false;     // the file on disk holds a complete, readable object
};

}  // namespace kit
