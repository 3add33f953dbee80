/*
 * Maps full class names to creator functions and uses them to produce finished screens. The
 * registry is one static table shared by all factories, while each factory adds its own prefix to
 * the type it is asked for. createScreen() falls back to DefaultScreen, so it still yields a
 * screen when the lookup fails, whereas constructUnbuilt() returns null.
 */
#include "framework/screens/ScreenFactory.h"

#include "framework/screendata/ScreenData.h"
#include "framework/screens/DefaultScreen.h"
#include "framework/screens/SwipeTestScreen.h"
#include "kit/runtime/Log.h"

namespace framework {

ScreenFactory::ScreenFactory(std::string prefix) : _sPackage(std::move(prefix)) {}

// Filled with the built-in classes on first use, so registerClass() can be called at any time and
// finds them in place. Registering a name again replaces its creator.
std::map<std::string, ScreenFactory::Creator>& ScreenFactory::registry() {
    static std::map<std::string, Creator> classes = [] {
        std::map<std::string, Creator> m;
        m[FRAMEWORK_PACKAGE + "DefaultScreen"] = [](const Holder& holder, const std::shared_ptr<ScreenData>& data) {
            return std::shared_ptr<IScreen>(std::make_shared<DefaultScreen>(holder, data));
        };
        m[TEST_PACKAGE + "SwipeTestScreen"] = [](const Holder& holder, const std::shared_ptr<ScreenData>& data) {
            return std::shared_ptr<IScreen>(std::make_shared<SwipeTestScreen>(holder, data));
        };
        return m;
    }();
    return classes;
}

void ScreenFactory::registerClass(const std::string& fullName, Creator creator) {
    registry()[fullName] = std::move(creator);
}

bool ScreenFactory::isRegistered(const std::string& fullName) { return registry().count(fullName) != 0; }

std::shared_ptr<IScreen> ScreenFactory::constructUnbuilt(const std::string& fullName, const Holder& holder,
                                                        const std::shared_ptr<ScreenData>& data) {
    auto it = registry().find(fullName);
    if (it == registry().end() || !it->second) return nullptr;
    return it->second(holder, data);
}

// With the prefix "framework.test.", type "SwipeTestScreen" is found; with "framework.screens." it
// is not, so the miss is logged and DefaultScreen is used. Null data or an empty type takes the
// same fallback without a log.
std::shared_ptr<IScreen> ScreenFactory::createScreen(const Holder& holder,
                                                     const std::shared_ptr<ScreenData>& data) const {
    std::shared_ptr<IScreen> screen;
    const std::string type = data ? data->screenType() : std::string();
    if (!type.empty()) {
        const std::string name = _sPackage + type;
        auto it = registry().find(name);
        if (it != registry().end() && it->second) {
            screen = it->second(holder, data);
        } else {
            kit::trace("ScreenFactory Error - error instantiating ", name);
            kit::trace("Error: ", "no screen class registered as ", name);
        }
    }
    if (!screen) screen = std::make_shared<DefaultScreen>(holder, data);
    screen->build();
    screen->afterBuild();
    return screen;
}

}  // namespace framework
