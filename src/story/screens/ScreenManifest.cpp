#include "story/screens/ScreenManifest.h"

#include "framework/screens/ScreenFactory.h"
#include "story/screens/HealBirdScreen.h"
#include "story/screens/ZQScreen.h"

namespace story {

std::vector<std::string>& ScreenManifest::names() {
    static std::vector<std::string> list;
    return list;
}

const std::vector<std::string>& ScreenManifest::registered() { return names(); }

void ScreenManifest::registerScreens() {
    add<ZQScreen>("ZQScreen");
    add<HealBirdScreen>("HealBirdScreen");
}

void ScreenManifest::registerLiteScreens() {}

}  // namespace story
