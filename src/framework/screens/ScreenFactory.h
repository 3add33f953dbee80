#pragma once
// Turns a description's "type" into a screen: classes are registered under a full name (a prefix such as
// the manifest's "screens" value followed by the type) and looked up under the factory's prefix; an empty
// or unknown type gives the DefaultScreen.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kit {
class DisplayObjectContainer;
}

namespace framework {

class IScreen;
class ScreenData;

class ScreenFactory {
public:
    using Holder = std::shared_ptr<kit::DisplayObjectContainer>;
    using Creator = std::function<std::shared_ptr<IScreen>(const Holder&, const std::shared_ptr<ScreenData>&)>;

    // The framework's own prefix, used when the manifest names none; it holds only "DefaultScreen".
    static inline const std::string FRAMEWORK_PACKAGE = "framework.screens.";
    // The framework's test screens ("SwipeTestScreen"), reached only by a manifest naming this prefix.
    static inline const std::string TEST_PACKAGE = "framework.test.";

    explicit ScreenFactory(std::string prefix = FRAMEWORK_PACKAGE);
    const std::string& package() const { return _sPackage; }

    // Constructs the screen on holder, builds it, then runs its post-build step.
    std::shared_ptr<IScreen> createScreen(const Holder& holder, const std::shared_ptr<ScreenData>& data) const;

    // The registry of screen classes, filled by the application before its first screen is built.
    static void registerClass(const std::string& fullName, Creator creator);
    template <class T>
    static void registerClass(const std::string& fullName) {
        registerClass(fullName, [](const Holder& holder, const std::shared_ptr<ScreenData>& data) {
            return std::shared_ptr<IScreen>(std::make_shared<T>(holder, data));
        });
    }
    static bool isRegistered(const std::string& fullName);
    // The registered class of that name constructed on data but not built (its handler table is there), or
    // nullptr when none is registered: for checks of descriptions against their classes.
    static std::shared_ptr<IScreen> constructUnbuilt(const std::string& fullName, const Holder& holder,
                                                     const std::shared_ptr<ScreenData>& data);

private:
    static std::map<std::string, Creator>& registry();
    std::string _sPackage;
};

}  // namespace framework
