// pomkins-font <recipe.font.json> --out <dir>/<name>
// Makes <name>.png and its bitmap-font description <name>.fnt from a font recipe.
#include <filesystem>
#include <iostream>
#include <string>

#include "FontBuilder.h"

namespace fs = std::filesystem;

// Returns 2 when the recipe or the prefix is missing, 1 when loading or building throws, and 0 on
// success. If several recipe paths are given, the last one is used.
int main(int argc, char** argv)
{
    fs::path recipe;
    fs::path outPrefix;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outPrefix = argv[++i];
        } else {
            recipe = arg;
        }
    }
    if (recipe.empty() || outPrefix.empty()) {
        std::cerr << "usage: pomkins-font <recipe.font.json> --out <dir>/<name>\n";
        return 2;
    }
    try {
        tools::FontBuilder builder(tools::FontRecipe::load(recipe));
        builder.build(outPrefix);
    } catch (const std::exception& e) {
        std::cerr << "pomkins-font: " << e.what() << "\n";
        // The error_code overload of remove reports a failure through ec instead of throwing, so
        // an error here cannot escape the handler and replace the exit code of 1.
        std::error_code ec;
        fs::remove(outPrefix.parent_path() / (outPrefix.filename().string() + ".png"), ec);
        fs::remove(outPrefix.parent_path() / (outPrefix.filename().string() + ".fnt"), ec);
        return 1;
    }
    return 0;
}
