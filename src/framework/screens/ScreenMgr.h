#pragma once
// Owns the sequence of screens: reads the manifest and every description once, loads and builds the first
// screen, and answers each screen's request to leave: a transition covers the stage while the next
// screen's assets load (atlases and looped sounds both screens share carry over), the leaving screen is
// disposed, the next one built, and the transition uncovers it. One navigation at a time.
#include <memory>
#include <string>

#include "framework/screens/IScreen.h"
#include "framework/screens/ScreenFactory.h"
#include "kit/core/EventDispatcher.h"

namespace kit {
class DisplayObjectContainer;
class Event;
class Sprite;
}  // namespace kit

namespace framework {

class ITransition;
class ITransitionFactory;
class ScreenManifestData;
class TransitionData;

class ScreenMgr : public kit::EventDispatcher {
public:
    ScreenMgr(std::shared_ptr<kit::DisplayObjectContainer> contentHolder,
              std::shared_ptr<ITransitionFactory> transitionFactory);
    ~ScreenMgr() override;
    // The manager must be held by a shared_ptr: it hands weak references of itself to its listeners.
    static std::shared_ptr<ScreenMgr> create(std::shared_ptr<kit::DisplayObjectContainer> contentHolder,
                                             std::shared_ptr<ITransitionFactory> transitionFactory) {
        return std::make_shared<ScreenMgr>(std::move(contentHolder), std::move(transitionFactory));
    }

    // Reads the manifest (by default "screen_xml/_screen_manifest.xml") and every description it lists;
    // false, logged, when there is no usable first screen.
    bool synchronousLoadXML(const std::string& path = "");
    // Requests the first screen's assets; false, logged, when the manifest gave no first screen (the
    // application should then exit with an error).
    bool start();

    std::shared_ptr<IScreen> getCurrentScreen() const { return currentScreen; }
    std::shared_ptr<ScreenData> screenData(const std::string& id) const;
    const std::string& firstScreen() const { return _sFirstScreen; }
    const std::string& package() const { return _sPackage; }
    bool showStats() const { return _bStats; }
    bool navigating() const { return _bNavigating; }
    const std::shared_ptr<ITransition>& runningTransition() const { return transition; }
    const std::shared_ptr<kit::Sprite>& screenHolder() const { return _screenHolder; }
    const std::shared_ptr<kit::Sprite>& transitionLayer() const { return _spTransitions; }

    // A hint to reclaim freed memory; memory is freed as it is released here, so it does nothing.
    void garbageCollect() {}

protected:
    void fInitLoader();
    void loadScreen(std::shared_ptr<ScreenData> data);  // a copy: it forgets newData, which may be the argument
    void addScreenListeners();
    void unloadAndContinue();
    void onScreenNavigateWithData(kit::Event& event);
    void onScreenNavigateWithoutTranstion(kit::Event& event);
    void loadNewScreenAssets();

private:
    void onAssetsLoaded();
    void onScreenLoaded();
    void createTransition(const std::shared_ptr<TransitionData>& item);
    void onTransitionActivate();
    void onTransitionComplete();
    bool checkNavigation(const std::string& id, bool isTransition) const;
    std::shared_ptr<TransitionData> findTransition(const std::string& id) const;
    void checkTargets() const;
    IScreen::AtlasMap carriedAtlases() const;

    std::shared_ptr<kit::Sprite> _screenHolder;
    std::shared_ptr<kit::Sprite> _spTransitions;
    std::shared_ptr<ScreenManifestData> _manifest;
    std::shared_ptr<ScreenData> newData;
    std::string _sFirstScreen;
    std::string _sPackage = ScreenFactory::FRAMEWORK_PACKAGE;
    bool _bStats = false;
    ScreenFactory factory;
    std::shared_ptr<IScreen> currentScreen;
    std::shared_ptr<ITransition> transition;
    std::shared_ptr<ITransitionFactory> _transitionFactory;
    bool _bNavigating = false;
    bool _bLoaderListening = false;
    // A disposed screen or transition is held until its own event handlers have unwound.
    std::shared_ptr<IScreen> _disposedScreen;
    std::shared_ptr<ITransition> _disposedTransition;
};

}  // namespace framework
