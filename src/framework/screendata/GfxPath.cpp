/*
 * Inserts a density suffix into a file name by scale factor and, in reverse, reads the scale back
 * from a name. The last four characters count as the extension, so a shorter path gets the suffix
 * in front.
 */
#include "framework/screendata/GfxPath.h"

#include "framework/app/AppData.h"

namespace framework {

namespace {
const char* suffixFor(double factor) {
    // A factor of 3 gives "@2x", while 1.5 and 5 give no suffix.
    if (factor >= 2 && factor < 4) return "@2x";
    if (factor == 4) return "@4x";
    return nullptr;
}
}  // namespace

std::string GfxPath::setPath(std::string_view path) {
    return setPath(path, AppData::inst().contentScaleFactor());
}

std::string GfxPath::setPath(std::string_view path, double factor) {
    const char* suffix = suffixFor(factor);
    if (!suffix || path.find(suffix) != std::string_view::npos) return std::string(path);
    const std::size_t cut = path.size() >= 4 ? path.size() - 4 : 0;
    return std::string(path.substr(0, cut)) + suffix + std::string(path.substr(cut));
}

std::string GfxPath::setPngPath(std::string_view path, double factor) {
    const char* suffix = suffixFor(factor);
    // Returning here keeps the original extension; ".png" is forced only when a suffix is added.
    if (!suffix || path.find(suffix) != std::string_view::npos) return std::string(path);
    const std::size_t cut = path.size() >= 4 ? path.size() - 4 : 0;
    return std::string(path.substr(0, cut)) + suffix + ".png";
}

int GfxPath::variantScale(std::string_view path) {
    const std::size_t cut = path.size() >= 4 ? path.size() - 4 : 0;
    std::string_view stem = path.substr(0, cut);
    if (stem.ends_with("@4x")) return 4;
    if (stem.ends_with("@2x")) return 2;
    return 1;
}

}  // namespace framework
