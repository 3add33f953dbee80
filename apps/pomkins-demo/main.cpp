// Opens the demo scene in a window; with --frames N --shot FILE it steps N frames, saves a screenshot and ends.
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>

#include "AssetDemo.h"
#include "DemoScene.h"
#include "MediaDemo.h"
#include "kit/runtime/Log.h"

int main(int argc, char** argv) {
    int frames = -1;
    std::string shot;
    kit::RuntimeConfig config;
    config.title = "Pomkins kit demo";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (arg == "--shot" && i + 1 < argc) {
            shot = argv[++i];
        } else if (arg == "--headless") {
            config.headless = true;
        } else {
            std::fprintf(stderr, "usage: %s [--frames N] [--shot FILE.png] [--headless]\n", argv[0]);
            return 2;
        }
    }
    auto runtime = kit::Runtime::createOrExit(config);
    DemoScene scene(*runtime);
    MediaDemo media(*runtime);
    // The Lite edition's asset folder sits beside the demo's own folder in the build tree.
    AssetDemo assets(*runtime, std::filesystem::path(kit::Runtime::basePath()) / ".." / "assets_android_lite");
    if (frames < 0 && shot.empty()) {
        runtime->run();
        return 0;
    }
    runtime->stepFrames(std::max(frames, 0));
    if (!shot.empty() && !runtime->saveScreenshot(shot)) return 1;
    return 0;
}
