/*
 * Drives the change from one screen to the next as a chain of events. synchronousLoadXML() must
 * succeed before start(), which requests the first assets; from then on load events, screen events
 * and transition events move things along. newData holds the description being loaded and is empty
 * otherwise, while _bNavigating refuses further requests until the change is over. A navigation
 * either plays a transition, whose activation starts the load, or starts the load directly; when
 * it finishes, the old screen is disposed and the new one built.
 */
#include "framework/screens/ScreenMgr.h"

#include "framework/app/AppData.h"
#include "framework/app/Assets.h"
#include "framework/app/MainClock.h"
#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/screendata/ScreenManifestData.h"
#include "framework/transitions/ITransition.h"
#include "framework/transitions/ITransitionFactory.h"
#include "kit/core/Juggler.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/Sprite.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"

namespace framework {

namespace {
const std::string KEY = "ScreenMgr";
}

// The transition layer is added after the screen layer so that it draws on top and can cover it.
ScreenMgr::ScreenMgr(std::shared_ptr<kit::DisplayObjectContainer> contentHolder,
                     std::shared_ptr<ITransitionFactory> transitionFactory)
    : _screenHolder(kit::Sprite::create()),
      _spTransitions(kit::Sprite::create()),
      _transitionFactory(std::move(transitionFactory)) {
    if (contentHolder) {
        contentHolder->addChild(_screenHolder);
        contentHolder->addChild(_spTransitions);
    }
}

// Assets knows the listener by this address, so it must be withdrawn before the object goes.
ScreenMgr::~ScreenMgr() {
    if (_bLoaderListening) Assets::removeLoadListener(this);
}

bool ScreenMgr::synchronousLoadXML(const std::string& path) {
    _manifest = std::make_shared<ScreenManifestData>();
    const std::string file = path.empty() ? Statics::SCREEN_XML_FOLDER + ScreenManifestData::MANIFEST_FILE : path;
    _manifest->synchronousLoadXML(file);
    if (_manifest->hasScreensPackage()) _sPackage = _manifest->screensPackage();
    _bStats = _manifest->showStats();
    if (_bStats)
        if (auto* rt = kit::Runtime::current()) rt->setShowStats(true);
    // Rebuilt because the manifest may have changed the prefix, which a factory takes only at
    // construction.
    factory = ScreenFactory(_sPackage);
    _sFirstScreen = _manifest->firstScreen();
    if (_sFirstScreen.empty() || !_manifest->screen(_sFirstScreen)) {
        kit::trace("ScreenMgr ERROR - no usable first screen in ", file);
        // Cleared so that a later start() refuses as well.
        _sFirstScreen.clear();
        return false;
    }
    checkTargets();
    return true;
}

// Only logs: a bad target does not fail the load, and checkNavigation() refuses it when it is
// requested.
void ScreenMgr::checkTargets() const {
    for (const auto& data : _manifest->ordered()) {
        for (const auto& [id, t] : data->transitions())
            if (!_manifest->screen(t->targetScreen()))
                kit::trace("ScreenMgr > screen ", data->screenId(), ": transition ", id,
                           " leads to a screen the manifest does not list: ", t->targetScreen());
        for (const auto& [id, b] : data->buttonData())
            if (!b->screenid().empty() && !_manifest->screen(b->screenid()))
                kit::trace("ScreenMgr > screen ", data->screenId(), ": button ", id,
                           " names a screen the manifest does not list: ", b->screenid());
    }
}

std::shared_ptr<ScreenData> ScreenMgr::screenData(const std::string& id) const {
    return _manifest ? _manifest->screen(id) : nullptr;
}

bool ScreenMgr::start() {
    auto first = screenData(_sFirstScreen);
    if (_sFirstScreen.empty() || !first) {
        kit::trace("ScreenMgr ERROR - cannot start: no first screen");
        return false;
    }
    garbageCollect();
    fInitLoader();
    newData = first;
    // State is set before the load is requested, so that onAssetsLoaded() finds it even if the
    // load finishes within the call.
    _bNavigating = true;
    newData->restore();
    Assets::fLoadAssets(newData, {}, nullptr);
    return true;
}

// Registers once, however often start() is called. The weak reference keeps the listener from
// extending the manager's life.
void ScreenMgr::fInitLoader() {
    if (_bLoaderListening) return;
    _bLoaderListening = true;
    std::weak_ptr<ScreenMgr> weak = std::static_pointer_cast<ScreenMgr>(shared_from_this());
    Assets::addLoadListener(this, [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onAssetsLoaded();
    });
}

void ScreenMgr::onAssetsLoaded() {
    if (!newData) return;  // a load the manager did not request (a single image)
    // No current screen means this is the first load: there is nothing to unload and no transition
    // to finish, and EVT_READY goes out before the screen is built.
    if (!currentScreen) {
        dispatchEventWith(Events::EVT_READY);
        _bNavigating = false;
        loadScreen(newData);
        return;
    }
    // Without a transition the navigation is over once the next screen is built; with one, once it has
    // uncovered the stage.
    if (!transition) _bNavigating = false;
    // The next screen is built here, while the transition still covers the stage; only then is the
    // transition told to uncover it.
    unloadAndContinue();
    if (transition) transition->completeTransition();
}

void ScreenMgr::loadScreen(std::shared_ptr<ScreenData> data) {
    kit::trace("load screen ", data->screenId());
    // Sounds are handed over before the screen is created, so they are in place if it plays one
    // while building.
    SndMgr::inst().fSetSounds(Assets::fGetSounds(), data->carryOverLoops());
    // Emptied before the build, so that onAssetsLoaded() ignores any load event not tied to a new
    // navigation. The by-value parameter keeps the description alive.
    newData.reset();
    currentScreen = factory.createScreen(_screenHolder, data);
    addScreenListeners();
}

// Runs after createScreen() has returned, so events the screen sends while building do not reach
// the manager. The listeners are owned by this, which lets unloadAndContinue() remove them in one
// call.
void ScreenMgr::addScreenListeners() {
    if (!currentScreen) return;
    std::weak_ptr<ScreenMgr> weak = std::static_pointer_cast<ScreenMgr>(shared_from_this());
    auto& events = currentScreen->display();
    events.addEventListener(Events::EVT_NAV_BY_DATA, this, KEY, [weak](kit::Event& e) {
        if (auto self = weak.lock()) self->onScreenNavigateWithData(e);
    });
    events.addEventListener(Events::EVT_NAV_TO_SCREEN, this, KEY, [weak](kit::Event& e) {
        if (auto self = weak.lock()) self->onScreenNavigateWithoutTranstion(e);
    });
    events.addEventListener(Events::EVT_ASSETS_LOADED, this, KEY, [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onScreenLoaded();
    });
    currentScreen->setNavigationCheck([weak](const std::string& id, bool isTransition) {
        auto self = weak.lock();
        // Once the manager is gone, every request to leave is refused.
        return self && self->checkNavigation(id, isTransition);
    });
}

void ScreenMgr::onScreenLoaded() {
    kit::trace("ScreenMgr onScreenLoaded");
    Assets::fUnload();
    _disposedScreen.reset();
    garbageCollect();
    dispatchEventWith(Events::EVT_ASSETS_LOADED);
}

void ScreenMgr::unloadAndContinue() {
    auto& app = AppData::inst();
    if (currentScreen) {
        app.previousScreen = currentScreen->screenId();
        app.previousScreenType = currentScreen->scrData() ? currentScreen->scrData()->screenType() : std::string();
        // Listeners go first, so nothing the screen sends during its disposal can start another
        // navigation.
        currentScreen->display().removeListenersOf(this);
        currentScreen->display().removeFromParent();
        currentScreen->dispose();
        _disposedScreen = currentScreen;  // may be inside its own handler still
        currentScreen.reset();
    }
    garbageCollect();
    if (newData) loadScreen(newData);
}

// Ids are looked up in the current screen's description only, so the same transition id may lead
// to different targets on different screens.
std::shared_ptr<TransitionData> ScreenMgr::findTransition(const std::string& id) const {
    if (!currentScreen || !currentScreen->scrData()) return nullptr;
    const auto& items = currentScreen->scrData()->transitions();
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second;
}

// Asked twice per navigation: by the screen before it shuts itself down, and by the handler of its
// event. For a transition, id is first resolved to its target: "next" leading to "menu" passes
// only if the manifest lists "menu".
bool ScreenMgr::checkNavigation(const std::string& id, bool isTransition) const {
    if (_bNavigating) {
        kit::trace("ScreenMgr > a navigation is under way, ignoring the request for ", id);
        return false;
    }
    std::string target = id;
    if (isTransition) {
        auto item = findTransition(id);
        if (!item) {
            kit::trace("ScreenMgr ERROR - could not find transition data! dataId: ", id);
            return false;
        }
        target = item->targetScreen();
    }
    if (!screenData(target)) {
        kit::trace("ScreenMgr ERROR - invalid screen id: ", target);
        return false;
    }
    return true;
}

void ScreenMgr::onScreenNavigateWithData(kit::Event& event) {
    const std::string id = event.dataAs<std::string>();
    kit::trace("onScreenNavigateWithData ", id);
    // Passing this check guarantees that the transition and its target description exist, so both
    // are used below without null tests.
    if (!checkNavigation(id, true)) return;
    auto item = findTransition(id);
    auto next = screenData(item->targetScreen());
    next->lastScreenId = currentScreen ? currentScreen->screenId() : std::string();
    newData = next;
    // Set before createTransition(), which may start the load or the transition at once.
    _bNavigating = true;
    createTransition(item);
}

void ScreenMgr::onScreenNavigateWithoutTranstion(kit::Event& event) {
    const std::string id = event.dataAs<std::string>();
    kit::trace("onScreenNavigateWithoutTranstion > ", id);
    if (!checkNavigation(id, false)) return;
    auto next = screenData(id);
    next->lastScreenId = currentScreen ? currentScreen->screenId() : std::string();
    newData = next;
    _bNavigating = true;
    createTransition(nullptr);
}

// A null item, the type TYPE_NONE, or a factory that gives nothing all lead straight to loading.
// transition then stays empty, which tells onAssetsLoaded() to end the navigation itself.
void ScreenMgr::createTransition(const std::shared_ptr<TransitionData>& item) {
    // The previous transition is released here rather than in onTransitionComplete(), which runs
    // inside that transition's own dispatch.
    _disposedTransition.reset();
    if (item && item->transitionType() != TransitionData::TYPE_NONE) {
        auto t = _transitionFactory ? _transitionFactory->createTransition(item) : nullptr;
        if (t) {
            // Stored, shown and listened to before play(), so that an activation sent from within
            // play() is not missed.
            transition = t;
            _spTransitions->addChild(t->display().sharedFromThis());
            std::weak_ptr<ScreenMgr> weak = std::static_pointer_cast<ScreenMgr>(shared_from_this());
            t->display().addEventListener(Events::EVT_ACTIVATE, this, KEY, [weak](kit::Event&) {
                if (auto self = weak.lock()) self->onTransitionActivate();
            });
            t->display().addEventListener(Events::EVT_COMPLETE, this, KEY, [weak](kit::Event&) {
                if (auto self = weak.lock()) self->onTransitionComplete();
            });
            t->play();
            return;
        }
        kit::trace("ScreenMgr > no transition of type ", item->transitionType(), " for ", item->itemId(),
                   ", going on without one");
    }
    loadNewScreenAssets();
}

void ScreenMgr::onTransitionActivate() {
    // The stage is covered: whatever still runs on the main clock (the leaving screen's clock, audio
    // fades, tweens) stops here.
    if (auto main = MainClock::get()) main->purge();
    // Loading must follow the purge: if it finished at once, the next screen would be built here
    // and a later purge would stop its clock.
    loadNewScreenAssets();
}

void ScreenMgr::onTransitionComplete() {
    if (transition) {
        transition->display().removeListenersOf(this);
        transition->dispose();
        _disposedTransition = transition;
        transition.reset();
    }
    // From here on the new screen's requests to leave are accepted.
    _bNavigating = false;
}

// An atlas carries over only if both descriptions list its id with equal gfx and isClip and the
// current screen holds a built one. If both list "ui" and "hero" but "hero" has a different gfx,
// only "ui" is carried. The screen's disposeAtlases() then spares the carried ones.
IScreen::AtlasMap ScreenMgr::carriedAtlases() const {
    IScreen::AtlasMap out;
    if (!currentScreen || !currentScreen->scrData() || !newData) return out;
    const auto& built = currentScreen->atlases();
    const auto& nextAtlases = newData->textureAtlases();
    for (const auto& [id, item] : currentScreen->scrData()->textureAtlases()) {
        auto n = nextAtlases.find(id);
        if (n == nextAtlases.end() || n->second->gfx() != item->gfx() || n->second->isClip() != item->isClip())
            continue;
        auto b = built.find(id);
        if (b != built.end() && b->second) out[id] = b->second;
    }
    return out;
}

void ScreenMgr::loadNewScreenAssets() {
    if (!newData) return;
    // The next description's looped-sound table may still be pruned from its last visit; it must be whole
    // before the audio manager is handed it, or a loop carried into it would be stopped.
    newData->restore();
    std::shared_ptr<AssetLoader::LoopMap> loops;
    // This pointer refers to the loops table inside the leaving screen's description but shares
    // ownership of the whole description, so the table stays valid for as long as the loader holds
    // it. Without a current description it stays null.
    if (currentScreen && currentScreen->scrData())
        loops = std::shared_ptr<AssetLoader::LoopMap>(currentScreen->scrData(), &currentScreen->scrData()->carryOverLoops());
    Assets::fLoadAssets(newData, carriedAtlases(), loops);
}

}  // namespace framework
