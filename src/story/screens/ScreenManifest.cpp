#include "story/screens/ScreenManifest.h"

#include "framework/screens/ScreenFactory.h"
#include "story/screens/ChopScreen.h"
#include "story/screens/ClimbBeanstalkScreen.h"
#include "story/screens/EndLite.h"
#include "story/screens/GrowBeanScreen.h"
#include "story/screens/HealBirdScreen.h"
#include "story/screens/LoopTestScreen.h"
#include "story/screens/MenuScreen.h"
#include "story/screens/PlantBeanScreen.h"
#include "story/screens/TitleLite.h"
#include "story/screens/TitleScreen.h"
#include "story/screens/WaterBeanScreen.h"
#include "story/screens/ZQScreen.h"

namespace story {

std::vector<std::string>& ScreenManifest::names() {
    static std::vector<std::string> list;
    return list;
}

const std::vector<std::string>& ScreenManifest::registered() { return names(); }

void ScreenManifest::registerScreens() {
    add<ZQScreen>("ZQScreen");
    add<TitleScreen>("TitleScreen");
    add<MenuScreen>("MenuScreen");
    add<PlantBeanScreen>("PlantBeanScreen");
    add<WaterBeanScreen>("WaterBeanScreen");
    add<ClimbBeanstalkScreen>("ClimbBeanstalkScreen");
    add<HealBirdScreen>("HealBirdScreen");
    add<GrowBeanScreen>("GrowBeanScreen");
    add<ChopScreen>("ChopScreen");
    add<LoopTestScreen>("LoopTestScreen");
}

void ScreenManifest::registerLiteScreens() {
    add<TitleLite>("TitleLite");
    add<EndLite>("EndLite");
}

}  // namespace story
