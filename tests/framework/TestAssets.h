#pragma once
// A temporary asset folder for the framework tests, fixed once per test process (the asset folder is
// taken at the first use of Assets), with helpers to write fixture files and to set the stage.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"

namespace fwtest {

struct TempAssetFolder {
    std::filesystem::path base;
    TempAssetFolder() {
        base = std::filesystem::path(POMKINS_BINARY_DIR) / "test_assets" / std::to_string(::getpid());
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "assets_test");
        framework::Statics::ASSET_FOLDER = "assets_test/";
        framework::Assets::setInstallRoot(base);
        (void)framework::Assets::ASSET_FOLDER();  // first use: fixes the folder
        kit::Log::inst().setEcho(false);
    }
    ~TempAssetFolder() {
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
};

inline std::filesystem::path assetFolder() {
    static TempAssetFolder folder;
    return folder.base / "assets_test";
}

inline void writeAsset(const std::string& relative, const std::string& content) {
    auto file = assetFolder() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// The stage size and content-scale factor that descriptions are parsed against.
inline void setStage(int w, int h, double factor = 1) {
    assetFolder();
    framework::AppData::inst().stageSize(w, h);
    framework::AppData::inst().setContentScaleFactor(factor);
}

inline int countLines(const std::string& text) {
    int n = 0;
    for (const auto& l : kit::Log::inst().lines())
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace fwtest
