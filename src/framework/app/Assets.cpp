/*
 * Turns relative asset paths into files below one folder and passes the loading work on to a
 * single shared loader. The install root and the folder name sit in one function-local state, and
 * the first call that needs either of them freezes both, so setInstallRoot has to come before any
 * lookup. Reads go through getFile, which answers a refused path with an empty result; each reader
 * then turns that into its own kind of failure. The listener calls and fLoadAssets simply forward
 * to the loader.
 */
#include "framework/app/Assets.h"

#include <fstream>
#include <sstream>

#include "framework/app/Statics.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"

namespace framework {

struct Assets::State {
    bool taken = false;
    std::filesystem::path installRoot;
    std::string folder;
    std::filesystem::path root;  // installRoot / folder, fixed with the folder
};

Assets::State& Assets::state() {
    static State s;
    return s;
}

const Assets::State& Assets::taken() {
    State& s = state();
    if (!s.taken) {
        s.taken = true;
        s.folder = Statics::ASSET_FOLDER;
        // Joined once, together with the folder name, so that the two cannot disagree when the
        // setting changes later.
        s.root = s.installRoot / s.folder;
    }
    return s;
}

const std::string& Assets::ASSET_FOLDER() { return taken().folder; }

void Assets::setInstallRoot(const std::filesystem::path& root) {
    State& s = state();
    // The root is part of the asset folder, which is fixed at first use.
    if (s.taken) {
        kit::trace("Assets > asset folder already in use, ignoring the install root ", root.string());
        return;
    }
    s.installRoot = root;
}

std::filesystem::path Assets::assetRoot() {
    return taken().root;
}

bool Assets::isSafePath(std::string_view path) {
    // An empty path is accepted and stands for the asset folder itself.
    if (path.empty()) return true;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    // No part between separators may be "..".
    std::size_t start = 0;
    // The loop goes one step past the end so that the last segment is tested like the others. In
    // "a/../b" the separator at index 4 closes the segment that began at 2, which is two dots
    // long, so the path is refused; "a..b" is one segment of length 4 and passes.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/' && path[i] != '\\') continue;
        if (i - start == 2 && path[start] == '.' && path[start + 1] == '.') return false;
        start = i + 1;
    }
    return true;
}

bool Assets::checkPath(std::string_view path) {
    if (isSafePath(path)) return true;
    kit::trace("Assets > refused path outside the asset folder: ", path);
    return false;
}

std::filesystem::path Assets::getFile(std::string_view path) {
    if (!checkPath(path)) return {};
    return taken().root / path;
}

std::optional<std::string> Assets::synchronousLoadFile(std::string_view path) {
    auto file = getFile(path);
    if (file.empty()) return std::nullopt;
    // Only a regular file: a named pipe in the asset folder must not hold up the start.
    return kit::AtomicFile::read(file);  // nothing when unreadable: the caller logs it in its terms
}

kit::XmlParseResult Assets::synchronousLoadXML(std::string_view path, kit::XmlDocument& doc) {
    auto file = getFile(path);
    if (file.empty()) return {false, 0, "refused path " + std::string(path), true};
    return doc.loadFile(file);
}

AssetLoader& Assets::loader() {
    static const std::shared_ptr<AssetLoader> one = std::make_shared<AssetLoader>();
    return *one;
}

void Assets::fLoadAssets(const std::shared_ptr<ScreenData>& data, const AssetLoader::AtlasMap& carriedAtlases,
                         std::shared_ptr<AssetLoader::LoopMap> carriedLoops) {
    kit::trace("Assets > fLoadAssets for: ", data ? data->screenId() : std::string());
    loader().fLoad(data, carriedAtlases, std::move(carriedLoops));
}

void Assets::addLoadListener(const void* owner, kit::Listener fn) {
    loader().addEventListener(Events::EVT_ASSETS_LOADED, owner, "Assets.load", std::move(fn));
}

void Assets::removeLoadListener(const void* owner) {
    loader().removeEventListener(Events::EVT_ASSETS_LOADED, owner, "Assets.load");
}

}  // namespace framework
