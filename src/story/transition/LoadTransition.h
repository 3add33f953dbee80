#pragma once
// The white cover shown while the next screen loads: the shared load icon and the loading picture of the
// player's locale stand still in the middle of the stage.
#include <memory>
#include <string>

#include "framework/transitions/FadeTransition.h"

namespace kit {
class Image;
class TextureAtlas;
}  // namespace kit

namespace story {

class LoadTransition : public framework::FadeTransition {
public:
    // The icon is borrowed (the factory keeps it); the loading picture is this transition's own.
    LoadTransition(std::shared_ptr<framework::TransitionData> data, std::shared_ptr<kit::Juggler> juggler,
                   std::shared_ptr<kit::Image> icon);
    static std::shared_ptr<LoadTransition> create(std::shared_ptr<framework::TransitionData> data,
                                                  std::shared_ptr<kit::Juggler> juggler,
                                                  std::shared_ptr<kit::Image> icon);

    // The loading picture's texture name for a locale code ("loading_en" for any code without its own).
    static std::string loadingTextureName(const std::string& locale);

    void advanceTime(double) override {}
    void dispose() override;

protected:
    void initQuad() override;
    void onTransitionComplete() override;
    void loadingTxt();

    std::shared_ptr<kit::Image> _icon;
    std::shared_ptr<kit::Image> _loadingImg;
};

}  // namespace story
