#pragma once
// The story's transitions: the framework's colour fade, and "load", a white cover with the load icon and a
// loading picture in the player's language.
#include <memory>
#include <string>

#include "framework/transitions/ITransitionFactory.h"

namespace kit {
class Image;
class Texture;
}  // namespace kit

namespace story {

class PKTransition : public framework::ITransitionFactory {
public:
    static inline const std::string TYPE_LOAD = "load";

    // No texture: the loading transitions show no icon (logged once, here).
    explicit PKTransition(const std::shared_ptr<kit::Texture>& loadIcon);

    std::shared_ptr<framework::ITransition> createTransition(
        const std::shared_ptr<framework::TransitionData>& data) override;
    // The one icon every loading transition shows.
    const std::shared_ptr<kit::Image>& loadIcon() const { return _loadImg; }

private:
    std::shared_ptr<kit::Image> _loadImg;
};

}  // namespace story
