// pomkins-atlas --out <dir>/<atlas> <picture.svg | folder>...
// Packs the SVG pictures (a folder stands for the .svg files directly inside it) into <atlas>.png + <atlas>.xml,
// and the @2x and @4x variants beside them.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "AtlasBuilder.h"
#include "ToolError.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    fs::path outPrefix;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outPrefix = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            std::cout << "usage: pomkins-atlas --out <dir>/<atlas> <picture.svg | folder>...\n";
            return 0;
        } else {
            inputs.emplace_back(arg);
        }
    }
    if (outPrefix.empty() || inputs.empty()) {
        std::cerr << "usage: pomkins-atlas --out <dir>/<atlas> <picture.svg | folder>...\n";
        return 2;
    }
    const std::string name = outPrefix.filename().string();
    try {
        std::vector<fs::path> files;
        for (const fs::path& input : inputs) {
            if (fs::is_directory(input)) {
                std::vector<fs::path> found;
                for (const fs::directory_entry& e : fs::directory_iterator(input)) {
                    if (e.is_regular_file() && e.path().extension() == ".svg") {
                        found.push_back(e.path());
                    }
                }
                std::sort(found.begin(), found.end());
                files.insert(files.end(), found.begin(), found.end());
            } else if (fs::is_regular_file(input)) {
                files.push_back(input);
            } else {
                throw tools::ToolError(input.string() + ": no such file or folder");
            }
        }
        tools::AtlasBuilder builder(name, files);
        builder.build(outPrefix);
    } catch (const std::exception& e) {
        std::cerr << "pomkins-atlas: " << e.what() << "\n";
        // Nothing of this atlas stays in the asset folder after a failure, not even an older build.
        std::error_code ec;
        for (const char* suffix : {"", "@2x", "@4x"}) {
            for (const char* ext : {".png", ".xml"}) {
                fs::remove(outPrefix.parent_path() / (name + suffix + ext), ec);
            }
        }
        return 1;
    }
    return 0;
}
