/*
 * Runs one edition from its settings to an exit status. The install root is set and the window
 * made before the entry object, which is built on the runtime; the frame loop then runs until it
 * returns.
 */
#include "story/Edition.h"

#include <cstdio>
#include <cstdlib>

#include "framework/StartupAndroid.h"
#include "framework/app/Assets.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "kit/services/EditionSettings.h"

namespace story {

kit::RuntimeConfig Edition::runtimeConfig(const std::filesystem::path& installRoot) const {
    kit::RuntimeConfig config;
    // Any name other than "lite" gets the full title.
    config.title = name == "lite" ? "Pomkins Lite" : "Pomkins";
    const auto settings = kit::EditionSettings::load(installRoot / assetFolder / kit::EditionSettings::FILE_NAME);
    config.frameRate = settings.frameRate();
    return config;
}

int runEdition(const Edition& edition, const EditionOptions& options) {
    const std::filesystem::path root = kit::Runtime::basePath();
    framework::Assets::setInstallRoot(root);
    // A missing folder is only logged, and the start-up goes on.
    if (!std::filesystem::is_directory(root / edition.assetFolder))
        kit::trace("Edition > no asset folder beside the executable: ", (root / edition.assetFolder).string());
    auto runtime = kit::Runtime::createOrExit(edition.runtimeConfig(root));
    // Without a display SDL falls back to a window nobody sees; say so and stop, unless that was asked for.
    const std::string driver = kit::Runtime::videoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A variable set to an empty string counts as not asked for, so the run still stops with
    // status 1.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
        std::fprintf(stderr,
                     "pomkins: no display to show the game on (DISPLAY and WAYLAND_DISPLAY are unset); run it in a "
                     "desktop session, or set SDL_VIDEODRIVER=offscreen to run it without a window\n");
        return 1;
    }
    auto entry = edition.makeEntry(runtime, options);
    if (!entry) return 1;
    runtime->run();
    // The status is read before the entry is released.
    const int status = entry->exitStatus();
    entry.reset();
    return status;
}

}  // namespace story
