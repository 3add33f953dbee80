// pomkins-skeleton <recipe.skel.json> --out <dir>/<name>
// Makes <name>.png, <name>@2x.png and <name>@4x.png: the recipe's SVG parts on one picture each, with the
// skeleton in the picture (see README.md).
#include <filesystem>
#include <iostream>
#include <string>

#include "SkeletonBuilder.h"
#include "ToolError.h"
#include "kit/runtime/Log.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path recipe, outPrefix;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outPrefix = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            std::cout << "usage: pomkins-skeleton <recipe.skel.json> --out <dir>/<name>\n";
            return 0;
        } else if (recipe.empty()) {
            recipe = arg;
        } else {
            std::cerr << "pomkins-skeleton: one recipe only (" << arg << ")\n";
            return 2;
        }
    }
    if (recipe.empty() || outPrefix.empty() || outPrefix.filename().empty()) {
        std::cerr << "usage: pomkins-skeleton <recipe.skel.json> --out <dir>/<name>\n";
        return 2;
    }
    kit::Log::inst().setEcho(false);
    try {
        if (!outPrefix.parent_path().empty()) fs::create_directories(outPrefix.parent_path());
        tools::SkeletonBuilder(recipe).build(outPrefix);
    } catch (const std::exception& e) {
        std::cerr << "pomkins-skeleton: " << e.what() << "\n";
        // No file of this skeleton stays behind after a failure, not even an older build.
        std::error_code ec;
        for (const char* suffix : {"", "@2x", "@4x"})
            fs::remove(outPrefix.parent_path() / (outPrefix.filename().string() + suffix + ".png"), ec);
        return 1;
    }
    return 0;
}
