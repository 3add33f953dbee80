#pragma once
// The story's root object: the run's progress data, the release switches, the analytics session, the
// loading transition's atlas (loaded before the screen manager exists), the black stage, and the replay of
// the current story screen on the return from the background.
#include <memory>
#include <string>

#include "framework/Game.h"
#include "kit/services/EditionSettings.h"
#include "story/EditionOptions.h"

namespace kit {
class TextureAtlas;
class XmlDocument;
}  // namespace kit

namespace story {

class PomkinYarnix : public framework::Game {
public:
    static inline const std::string TRANSITION_IMAGE = "transition/transition_gfx.png";
    static inline const std::string TRANSITION_XML = "transition/transition_gfx.xml";

    PomkinYarnix(EditionOptions options = {}, kit::EditionSettings settings = {});
    ~PomkinYarnix() override;

    void construct() override;
    // The current story screen replays; other screens, no screen, or a screen change under way: nothing.
    void unpause();
    const std::shared_ptr<kit::TextureAtlas>& atlas() const { return _atlas; }
    // The file below the asset folder, parsed; none (logged) when it cannot be read or parsed.
    static std::shared_ptr<kit::XmlDocument> getXML(const std::string& path);

protected:
    void onStageReady() override;
    void onImageLoaded();
    std::shared_ptr<framework::ITransitionFactory> getTransitionFactory() override;
    void onScreenLoaded() override;
    void createScreenMgr() override;

    EditionOptions _options;
    kit::EditionSettings _settings;
    std::shared_ptr<kit::TextureAtlas> _atlas;
};

}  // namespace story
