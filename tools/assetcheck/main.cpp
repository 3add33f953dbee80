// pomkins-assetcheck <asset folder> [--edition lite|full]: lists every broken description reference (and, for an
// edition, every game of the game table it ships but does not list); exits 1 when there is one.
#include <cstdio>
#include <filesystem>
#include <string>

#include "AssetChecker.h"
#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"
#include "story/screens/ScreenManifest.h"

// Exit status 2 marks a wrong call or a folder that is not there, apart from 1 for problems found
// in the assets.
int main(int argc, char** argv) {
    std::string edition;
    // With four arguments but another option name, edition stays empty and the test below prints
    // the usage.
    if (argc == 4 && std::string(argv[2]) == "--edition") edition = argv[3];
    if ((argc != 2 && argc != 4) || (argc == 4 && edition != "lite" && edition != "full")) {
        std::fprintf(stderr, "usage: pomkins-assetcheck <asset folder> [--edition lite|full]\n");
        return 2;
    }
    std::filesystem::path folder = std::filesystem::absolute(argv[1]).lexically_normal();
    // A trailing slash leaves an empty file name: "/x/assets/" becomes "/x/assets" here, so the
    // name below is not empty.
    if (folder.filename().empty()) folder = folder.parent_path();
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "pomkins-assetcheck: %s is not a folder\n", folder.string().c_str());
        return 2;
    }
    kit::Log::inst().setEcho(false);
    // The folder is split for the loader: "/x/assets" gives the asset folder "assets/" under the
    // install root "/x".
    framework::Statics::ASSET_FOLDER = folder.filename().string() + "/";
    framework::Assets::setInstallRoot(folder.parent_path());
    framework::AppData::inst().stageSize(512, 384);
    framework::AppData::inst().setContentScaleFactor(1);
    // Registration comes before run, which asks the factory for each description's class.
    story::ScreenManifest::registerScreens();
    story::ScreenManifest::registerLiteScreens();
    AssetChecker checker(folder);
    if (!edition.empty()) checker.checkGameTableFor(edition);
    bool ok = checker.run();
    for (const auto& p : checker.problems()) std::printf("%s\n", p.c_str());
    // Printed on success too; the tests look for "0 problem(s)".
    std::printf("%s: %zu problem(s)\n", folder.string().c_str(), checker.problems().size());
    return ok ? 0 : 1;
}
