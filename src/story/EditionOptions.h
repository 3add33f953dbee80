#pragma once
// What a launcher may choose for a run of an edition: the player's languages, where the progress and the
// analytics file live, and what shows the cross-promotion overlay.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class ICrossPromoPresenter;
}

namespace story {

struct EditionOptions {
    std::vector<std::string> preferredLanguages;  // empty: the system's
    std::filesystem::path dataFolder;             // empty: the preferences folder
    std::shared_ptr<kit::ICrossPromoPresenter> crossPromoPresenter;  // none: the overlay on the stage
};

}  // namespace story
