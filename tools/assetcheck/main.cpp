// pomkins-assetcheck <asset folder>: lists every broken description reference; exits 1 when there is one.
#include <cstdio>
#include <filesystem>

#include "AssetChecker.h"
#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pomkins-assetcheck <asset folder>\n");
        return 2;
    }
    std::filesystem::path folder = std::filesystem::absolute(argv[1]).lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "pomkins-assetcheck: %s is not a folder\n", folder.string().c_str());
        return 2;
    }
    kit::Log::inst().setEcho(false);
    framework::Statics::ASSET_FOLDER = folder.filename().string() + "/";
    framework::Assets::setInstallRoot(folder.parent_path());
    framework::AppData::inst().stageSize(512, 384);
    framework::AppData::inst().setContentScaleFactor(1);
    AssetChecker checker(folder);
    bool ok = checker.run();
    for (const auto& p : checker.problems()) std::printf("%s\n", p.c_str());
    std::printf("%s: %zu problem(s)\n", folder.string().c_str(), checker.problems().size());
    return ok ? 0 : 1;
}
