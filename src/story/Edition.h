#pragma once
// One edition of the game as the launchers see it: its asset folder and how its entry object is made; and
// the application's main loop around it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kit/runtime/RuntimeConfig.h"
#include "story/EditionOptions.h"

namespace kit {
class Runtime;
}
namespace framework {
class StartupAndroid;
}

namespace story {

struct Edition {
    using EntryMaker =
        std::function<std::shared_ptr<framework::StartupAndroid>(std::shared_ptr<kit::Runtime>, const EditionOptions&)>;

    std::string name;         // "lite", "full"
    std::string assetFolder;  // e.g. "assets_android_lite/"
    EntryMaker makeEntry;

    // The window and frame rate for a run from installRoot (the folder holding the asset folder): the frame
    // rate comes from the edition's settings file.
    kit::RuntimeConfig runtimeConfig(const std::filesystem::path& installRoot) const;
};

// The application: the edition's window, its entry object and the frame loop until the window closes.
// Returns the process's exit status (non-zero when the start-up failed).
int runEdition(const Edition& edition, const EditionOptions& options = {});

}  // namespace story
