#pragma once
// What the screen manager needs of a screen: built in two steps (constructed, then built), an animation
// step, its description and built atlases, its events, and disposal.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kit/core/IAnimatable.h"

namespace kit {
class DisplayObject;
class EventDispatcher;
class TextureAtlas;
}  // namespace kit

namespace framework {

class ScreenData;

class IScreen : public kit::IAnimatable {
public:
    using AtlasMap = std::map<std::string, std::shared_ptr<kit::TextureAtlas>>;
    // Asked before a screen leaves: true lets it go; false (the target is unknown, or a navigation is
    // already under way) keeps it as it is. isTransition: id names a transition item, else a screen.
    using NavigationCheck = std::function<bool(const std::string& id, bool isTransition)>;

    ~IScreen() override = default;

    // The build that a constructor cannot do (it calls the screen class's own hooks); the factory runs it
    // right after construction, then afterBuild.
    virtual void build() = 0;
    virtual void afterBuild() {}

    virtual void dispose() = 0;
    virtual const std::shared_ptr<ScreenData>& scrData() const = 0;
    virtual const AtlasMap& atlases() const = 0;
    virtual const std::string& screenId() const = 0;
    virtual void setNavigationCheck(NavigationCheck check) = 0;
    // The screen's display object, which also carries its events.
    virtual kit::DisplayObject& display() = 0;
};

}  // namespace framework
