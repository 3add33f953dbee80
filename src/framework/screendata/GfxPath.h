#pragma once
// The density variant of a file path for a content-scale factor: "@2x" for factors from 2 up to (not
// including) 4, "@4x" for exactly 4, the plain path otherwise.
#include <string>
#include <string_view>

namespace framework {

struct GfxPath {
    // The suffix goes before the path's last four characters (its extension) and is not added twice.
    static std::string setPath(std::string_view path);                 // at AppData's factor
    static std::string setPath(std::string_view path, double factor);
    // The skeletal-image rule: the last four characters become "@2x.png" or "@4x.png".
    static std::string setPngPath(std::string_view path, double factor);
    // The scale of the variant a path names: 4 for "@4x", 2 for "@2x" right before the extension, else 1.
    static int variantScale(std::string_view path);
};

}  // namespace framework
