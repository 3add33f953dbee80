// pomkins-soundlib <recipe.json> <out.pksl>: packs the sounds a recipe names into a sound library.
// Recipe: {"classes": [{"name": "story.audio.Loop1", "file": "loops/loop1.ogg"},
//                      {"name": "story.audio.Click", "pcm": "click.raw", "channels": 1}]}
// Paths are relative to the recipe's folder. Any fault names the recipe and the reason, exits with 1 and
// writes nothing.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "kit/audio/OggDecoder.h"
#include "kit/audio/SoundLibraryWriter.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Thrown by resolve and readEntry and caught in main's loop, which puts the recipe path and entry
// in front. The text is therefore a fragment, as in "classes[0]: is not an object". It does not
// derive from std::exception, so a handler for that type would miss it.
struct RecipeError {
    std::string text;
};

// Gives nullopt when the file can't be opened; an empty file gives an empty vector instead, so
// callers must not treat the two alike.
std::optional<std::vector<std::uint8_t>> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A path of the recipe, relative to its folder, without ".." segments.
fs::path resolve(const fs::path& folder, const std::string& relative) {
    fs::path p(relative);
    // Joining an absolute path with operator/ would drop the folder, and an empty one would name
    // the folder itself.
    if (relative.empty() || p.is_absolute()) throw RecipeError{"path \"" + relative + "\" must be relative"};
    // Compares whole segments, so "a..b.ogg" passes while "a/../b.ogg" is refused.
    for (const auto& part : p)
        if (part == "..") throw RecipeError{"path \"" + relative + "\" must not contain \"..\""};
    return folder / p;
}

kit::SoundLibraryEntry readEntry(const json& item, const fs::path& folder) {
    if (!item.is_object()) throw RecipeError{"is not an object"};
    // On a const json, operator[] requires the key to exist, so contains has to be tested first.
    if (!item.contains("name") || !item["name"].is_string()) throw RecipeError{"needs a \"name\" text"};
    kit::SoundLibraryEntry entry;
    entry.className = item["name"].get<std::string>();
    bool hasFile = item.contains("file"), hasPcm = item.contains("pcm");
    // The flags are equal both when neither key is present and when both are, so one test covers
    // the two faults.
    if (hasFile == hasPcm) throw RecipeError{"needs exactly one of \"file\" (OGG) and \"pcm\" (raw samples)"};
    const json& path = hasFile ? item["file"] : item["pcm"];
    if (!path.is_string()) throw RecipeError{"its path must be a text"};
    fs::path source = resolve(folder, path.get<std::string>());
    auto bytes = readFile(source);
    if (!bytes) throw RecipeError{"cannot read " + source.string()};
    if (hasFile) {
        if (item.contains("channels")) throw RecipeError{"\"channels\" belongs to \"pcm\" sounds only"};
        std::string reason;
        // Decoding serves only as a check: the result is dropped, and the entry keeps the file's
        // compressed bytes.
        if (!kit::OggDecoder::decode(*bytes, &reason))
            throw RecipeError{source.string() + " is not a playable OGG Vorbis file: " + reason};
        entry.kind = kit::SoundLibraryEntry::Kind::Ogg;
    } else {
        // The JSON type must be an integer, so 1.0 and "1" are both refused.
        if (!item.contains("channels") || !item["channels"].is_number_integer())
            throw RecipeError{"a \"pcm\" sound needs \"channels\" (1 or 2)"};
        entry.kind = kit::SoundLibraryEntry::Kind::Pcm16;
        entry.channels = item["channels"].get<int>();
    }
    entry.data = std::move(*bytes);
    return entry;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: pomkins-soundlib <recipe.json> <out.pksl>\n";
        return 2;
    }
    const std::string recipePath = argv[1], outPath = argv[2];
    auto fail = [&](const std::string& reason) {
        std::cerr << "pomkins-soundlib: " << recipePath << ": " << reason << "\n";
        return 1;
    };
    auto text = readFile(recipePath);
    if (!text) return fail("cannot read the recipe");
    // The false argument turns exceptions off: malformed text yields a discarded value, tested on
    // the next line.
    json recipe = json::parse(text->begin(), text->end(), nullptr, false);
    if (recipe.is_discarded()) return fail("not valid JSON");
    if (!recipe.is_object() || !recipe.contains("classes") || !recipe["classes"].is_array())
        return fail("needs a \"classes\" list");
    // For a bare name such as "recipe.json" the parent is empty, so entry paths resolve against
    // the working directory.
    fs::path folder = fs::path(recipePath).parent_path();
    kit::SoundLibraryWriter writer;
    std::size_t index = 0;
    for (const json& item : recipe["classes"]) {
        std::string where = "classes[" + std::to_string(index++) + "]";
        // This runs before readEntry has checked the item, so it makes its own tests; an entry
        // without a usable name is reported by its zero-based index alone.
        if (item.is_object() && item.contains("name") && item["name"].is_string())
            where += " (" + item["name"].get<std::string>() + ")";
        try {
            std::string error;
            // Faults arrive in two ways: readEntry throws, while add returns false and fills
            // error. Both end the run at the first bad entry.
            if (!writer.add(readEntry(item, folder), error)) return fail(where + ": " + error);
        } catch (const RecipeError& e) {
            return fail(where + ": " + e.text);
        }
    }
    std::string error;
    // Reached only once each entry has been accepted, so a bad entry never leads to a write.
    if (!writer.writeFile(outPath, error)) return fail(error);
    std::cout << "pomkins-soundlib: " << outPath << ": " << writer.count() << " sounds\n";
    return 0;
}
