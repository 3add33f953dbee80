#include "framework/app/Assets.h"

#include <fstream>
#include <sstream>

#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"

namespace framework {

struct Assets::State {
    bool taken = false;
    std::filesystem::path installRoot;
    std::string folder;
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
    const State& s = taken();
    return s.installRoot / s.folder;
}

bool Assets::isSafePath(std::string_view path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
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
    return assetRoot() / std::filesystem::path(std::string(path));
}

std::optional<std::string> Assets::synchronousLoadFile(std::string_view path) {
    auto file = getFile(path);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file)) return std::nullopt;  // the caller logs it in its terms
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace framework
