#include "story/screens/ScreenManifest.h"

#include "framework/screens/ScreenFactory.h"
#include "story/screens/ClimbBeanstalkScreen.h"
#include "story/screens/ZQScreen.h"

namespace story {

std::vector<std::string>& ScreenManifest::names() {
    static std::vector<std::string> list;
    return list;
}

const std::vector<std::string>& ScreenManifest::registered() { return names(); }

void ScreenManifest::registerScreens() {
    add<ZQScreen>("ZQScreen");
    add<ClimbBeanstalkScreen>("ClimbBeanstalkScreen");
}

void ScreenManifest::registerLiteScreens() {}

}  // namespace story
