/*
 * Brings the game up in two stages. construct() works out the layout and waits for the runtime's
 * ROOT_CREATED event; onStageReady() then works it out again, builds the content sprite and the
 * screen manager, and starts the first screen. Events from the screen manager come back here:
 * readiness is passed on to this object's own listeners, and the first loaded screen brings in the
 * side bar. The object must already be owned by a shared_ptr when construct() runs, because the
 * listeners take weak pointers from it.
 */
#include "framework/Game.h"

#include "framework/RuntimeDisplayStage.h"
#include "framework/app/AppData.h"
#include "framework/app/StageInit.h"
#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screens/ScreenMgr.h"
#include "framework/transitions/TransitionFactory.h"
#include "kit/core/Event.h"
#include "kit/display/Quad.h"
#include "kit/display/Stage.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"

namespace framework {

Game::Game() = default;

Game::~Game() {
    // The runtime may already be gone when the game is destroyed, hence the null check that
    // runtime() does not make.
    if (auto* rt = kit::Runtime::current()) rt->removeListenersOf(this);
}

kit::Runtime& Game::runtime() const { return *kit::Runtime::current(); }

void Game::stageSize() {
    RuntimeDisplayStage display(runtime());
    _layout = StageInit::setStageSize(display);
}

void Game::construct() {
    stageSize();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(sharedFromThis());
    runtime().addEventListener(kit::Event::ROOT_CREATED, this, "onStageReady", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onStageReady();
    });
}

void Game::onStageReady() {
    runtime().removeEventListener(kit::Event::ROOT_CREATED, this, "onStageReady");
    setup();
    loadFirstScreen();
}

void Game::setup() {
    stageSize();
    SndMgr::inst().setJuggler(runtime().juggler());
    createHolder();
    createScreenMgr();
}

void Game::createHolder() {
    _content = kit::Sprite::create();
    _content->setScale(StageInit::CONTENT_SCALE);
    addChild(_content);
    if (StageInit::CONTENT_SCALE != 1) {
        // Right of the scaled content, reaching the screen's right edge even on very short screens.
        const Rect bar = _layout.sideBar();
        // Only created here; onScreenLoaded() puts it on the display, after the content, so it
        // covers whatever reaches past the content's right edge.
        blackBg = kit::Quad::create(bar.width, bar.height, 0x000000);
        blackBg->setPosition(bar.x, bar.y);
    }
}

std::shared_ptr<ITransitionFactory> Game::getTransitionFactory() { return std::make_shared<TransitionFactory>(); }

void Game::createScreenMgr() {
    _screenMgr = std::make_shared<ScreenMgr>(_content, getTransitionFactory());
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(sharedFromThis());
    _screenMgr->addEventListener(Events::EVT_READY, this, "onScreenMgrReady", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onScreenMgrReady();
    });
    _screenMgr->addEventListener(Events::EVT_ASSETS_LOADED, this, "onScreenLoaded", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onScreenLoaded();
    });
    // Loaded last, so that an event sent during the load finds both listeners in place.
    _screenMgr->synchronousLoadXML(Statics::SCREEN_XML_FOLDER + MANIFEST_FILE);
}

void Game::onScreenMgrReady() { dispatchEventWith(Events::EVT_READY); }

void Game::loadFirstScreen() {
    // Without a first screen nothing would ever replace the start-up picture.
    if (!_screenMgr || !_screenMgr->start()) failStart("the screen manifest names no screen to start with");
}

void Game::onScreenLoaded() {
    // Removed on the first call, so later screen loads do not add the bar again.
    if (_screenMgr) _screenMgr->removeEventListener(Events::EVT_ASSETS_LOADED, this, "onScreenLoaded");
    if (blackBg) addChild(blackBg);
}

void Game::enableRotation(bool on) {
    // Desktop windows do not turn with the device; the switch is kept for editions on phones.
    kit::trace("Game enableRotation > ", on ? "true" : "false");
}

void Game::failStart(const std::string& reason) {
    kit::trace("Game > cannot start: ", reason);
    _startFailed = true;
    runtime().quit();
}

}  // namespace framework
