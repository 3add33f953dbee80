/*
 * Runs the application from entry to focus changes. construct() hooks the entry object to the
 * runtime's stage, records the display size and hands the runtime a function that makes the root
 * object later. Once the root exists, rendering starts and the start-up picture stays until the
 * root's ready notice removes it. A window resize records the new size and recomputes the
 * viewport, while a frame listener keeps this layer aligned with it. Callbacks hold the entry
 * object weakly, and the runtime is locked anew where it is needed, because either may be gone by
 * then.
 */
#include "framework/StartupAndroid.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/Game.h"
#include "framework/app/AndroidDevice.h"
#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "kit/audio/AudioEngine.h"
#include "kit/core/Event.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"

namespace framework {

namespace {
// The character passes through unsigned char because tolower is undefined for negative values,
// which a plain char can hold for bytes above 127.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

StartupAndroid::StartupAndroid(std::shared_ptr<kit::Runtime> runtime) : mDisplay(std::move(runtime)) {
    // This layer lies in front of the game, so it must not take the touches meant for the screens
    // behind it.
    setTouchable(false);
}

StartupAndroid::~StartupAndroid() {
    // The runtime is held weakly and may be gone already; if it lives, it must drop the listeners
    // registered under this object's address.
    if (auto rt = runtime()) rt->removeListenersOf(this);
}

void StartupAndroid::construct() {
    // Needs a shared pointer to own this object already, which is why these steps cannot run in
    // the constructor. The listeners capture the weak pointer, so they do not keep the entry
    // object alive.
    std::weak_ptr<StartupAndroid> weak = std::static_pointer_cast<StartupAndroid>(sharedFromThis());
    auto runtime = this->runtime();
    // 1. The stage is not scaled and starts at the top left: the runtime's stage is drawn that way.
    runtime->stage()->addChild(sharedFromThis());
    runtime->addEventListener(kit::Event::RESIZE, this, "onStageResize", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->onStageResize();
    });
    addEventListener(kit::Event::ENTER_FRAME, this, "onEnterFrame", [weak](kit::Event&) {
        // Sound-end notices of the audio thread reach the game once per frame.
        kit::AudioEngine::inst().pump();
        // Repeated on each frame because other code, such as the stage sizing, can change the
        // viewport without a resize notice.
        if (auto self = weak.lock()) self->followViewport();
    });
    // 2.
    runtime->touchProcessor().setMultitouchEnabled(true);
    // 3. - 6.
    const Rect viewport = fullViewport();
    AppData::ANDROID = true;
    // The full output size is recorded before the root function is handed over, so the root finds
    // the display size and density class already set.
    AppData::inst().init(viewport);
    AndroidDevice::detectDevice(static_cast<int>(viewport.width), static_cast<int>(viewport.height), osName());
    Statics::FPS = static_cast<int>(runtime->frameRate());
    // 7. The root object is made on the first frame, after the edition's start-up has finished.
    runtime->setViewport({viewport.x, viewport.y, viewport.width, viewport.height});
    // The virtual call is made now and its result copied into the lambda, so making the root does
    // not depend on this object still being alive.
    GameClass cls = gameClass();
    runtime->createRoot([weak, cls]() -> std::shared_ptr<kit::DisplayObject> {
        auto game = cls ? cls() : nullptr;
        if (!game) return nullptr;
        auto self = weak.lock();
        if (self) {
            self->_root = game;
            // Listened to before the root starts: a first screen with nothing to load is ready at once.
            self->listenForReady();
        }
        // Runs even if the entry object is gone; in that case the root simply gets no listeners
        // from here.
        game->construct();
        // After the root's own listener, so that it runs once the root has started its set-up.
        if (auto rt = self ? self->runtime() : nullptr)
            rt->addEventListener(kit::Event::ROOT_CREATED, self.get(), "onRootCreated", [weak](kit::Event&) {
                // This is the first start of rendering: the context listener below does nothing
                // until a root exists.
                if (auto s = weak.lock()) s->onContextCreated();
            });
        return game;
    });
    // 8. A context made again (a reset device) starts rendering again.
    runtime->addEventListener(kit::Event::CONTEXT3D_CREATE, this, "onContextCreated", [weak](kit::Event&) {
        // A context made before the root is passed over here, as the root-created notice starts
        // the rendering then.
        if (auto self = weak.lock())
            if (self->root()) self->onContextCreated();
    });
    // 9.
    kit::trace("PLAYERTYPE: ", playerType());
    kit::trace("OS: ", osName());
    // 10.
    if (lower(osName()).find("windows") != std::string::npos) {
        Statics::IDE = true;
        kit::trace("IN THE IDE!");
    } else if (playerType() == "Desktop") {
        // Pausing on focus loss is set up for the "Desktop" player type on systems other than
        // Windows; elsewhere this method adds neither listener.
        runtime->addEventListener(kit::Runtime::ACTIVATE, this, "onActivate", [weak](kit::Event&) {
            if (auto self = weak.lock()) self->onActivate();
        });
        kit::trace("ADDING LISTENER FOR ", kit::Runtime::DEACTIVATE);
        runtime->addEventListener(kit::Runtime::DEACTIVATE, this, "onDeactivate", [weak](kit::Event&) {
            if (auto self = weak.lock()) self->onDeactivate();
        });
    }
}

StartupAndroid::GameClass StartupAndroid::gameClass() const {
    return [] { return std::make_shared<Game>(); };
}

std::string StartupAndroid::osName() const { return kit::Runtime::osName(); }
std::string StartupAndroid::playerType() const { return kit::Runtime::playerType(); }

std::shared_ptr<Game> StartupAndroid::root() const { return _root.lock(); }

int StartupAndroid::exitStatus() const {
    auto game = root();
    // A root not made yet, or already destroyed, counts as 0.
    return game && game->startFailed() ? 1 : 0;
}

void StartupAndroid::listenForReady() {
    auto game = root();
    if (!game) return;
    std::weak_ptr<StartupAndroid> weak = std::static_pointer_cast<StartupAndroid>(sharedFromThis());
    // Reached twice, once before the root's construct() and again when rendering starts; both
    // calls use the same owner and the name "hideStartup".
    game->addEventListener(Events::EVT_READY, this, "hideStartup", [weak](kit::Event&) {
        if (auto self = weak.lock()) self->hideStartup();
    });
}

void StartupAndroid::onContextCreated() {
    if (!root()) return;
    listenForReady();  // held once
    if (auto rt = runtime()) rt->startRendering();
}

void StartupAndroid::onDeactivate() {
    kit::trace("*** StartupAndroid onDeactivate!!!");
    auto rt = runtime();
    if (!rt) return;
    // Rendering stops in both cases, before the choice between pausing and quitting.
    rt->stopRendering();
    if (_hibernate) {
        _paused = true;
        // Every sound stops, the music too (stopAllSnd leaves the music channel, which carries across screens).
        SndMgr::inst().stopAllSnd();
        SndMgr::inst().stopMusic();
    } else {
        // Without hibernation the focus loss ends the run: the sound manager is disposed of first,
        // then the runtime is told to quit.
        SndMgr::inst().dispose();
        rt->quit();
    }
}

void StartupAndroid::onActivate() {
    if (auto rt = runtime()) rt->startRendering();
    kit::trace("onActivate - _paused: ", _paused ? "true" : "false");
    // The hook runs before the flag is cleared, so paused() is still true inside unpauseGame(). A
    // second activation without a pause between them skips the hook.
    if (_paused) unpauseGame();
    _paused = false;
}

Rect StartupAndroid::fullViewport() const {
    // The zeros stand when the runtime is gone, giving an empty rectangle.
    int pw = 0, ph = 0;
    if (auto rt = runtime()) rt->outputSize(pw, ph);
    return {0, 0, static_cast<double>(pw), static_cast<double>(ph)};
}

// Example: a 1000 x 600 window, a 400 x 300 stage and a content scale of 0.5 give min(1000 / 200,
// 600 / 150) = 4 pixels per unit. The viewport is 1600 x 1200, larger than the window, but the
// scaled content covers 800 x 600 of it. The origin is x = (1000 - 800) / 2 = 100 and y = 0.
Rect StartupAndroid::resizedViewport(int windowW, int windowH, int stageW, int stageH, double contentScale) {
    // Keeps the divisions below away from zero; written as !(contentScale > 0), the test also
    // catches NaN. The fallback is at least 1 x 1, so the viewport is never empty.
    if (windowW <= 0 || windowH <= 0 || stageW <= 0 || stageH <= 0 || !(contentScale > 0))
        return {0, 0, static_cast<double>(std::max(windowW, 1)), static_cast<double>(std::max(windowH, 1))};
    // Pixels per layout unit that fit the scaled content into the window on both axes.
    const double perUnit = std::min(windowW / (stageW * contentScale), windowH / (stageH * contentScale));
    Rect v;
    v.width = stageW * perUnit;
    v.height = stageH * perUnit;
    // The margin is taken from the scaled content, not from the viewport's own width, and rounded
    // down to a whole pixel.
    v.x = std::floor((windowW - stageW * contentScale * perUnit) * 0.5);
    v.y = std::floor((windowH - stageH * contentScale * perUnit) * 0.5);
    return v;
}

void StartupAndroid::onStageResize() {
    const Rect full = fullViewport();
    kit::trace("*onStageResize: ", full.width, " : ", full.height);
    AppData::inst().init(full);
    AndroidDevice::detectDevice(static_cast<int>(full.width), static_cast<int>(full.height), osName());
    // The stage keeps its size in layout units: a viewport of the whole window would stretch the content.
    auto rt = runtime();
    if (!rt) return;
    const auto& stage = *rt->stage();
    const Rect v = resizedViewport(static_cast<int>(full.width), static_cast<int>(full.height),
                                   static_cast<int>(stage.stageWidth()), static_cast<int>(stage.stageHeight()),
                                   StageInit::CONTENT_SCALE);
    // Must come before centerStartup(), which realigns this layer from the runtime's current
    // viewport.
    rt->setViewport({v.x, v.y, v.width, v.height});
    centerStartup(startImage);
}

void StartupAndroid::showStartup(const std::shared_ptr<kit::DisplayObject>& picture) {
    // Kept so that later resizes can centre the picture again; null is accepted and leaves nothing
    // to add.
    startImage = picture;
    centerStartup(picture);
    if (!picture) return;
    picture->setVisible(true);
    addChild(picture);
}

void StartupAndroid::centerStartup(const std::shared_ptr<kit::DisplayObject>& picture) {
    const Rect full = fullViewport();
    kit::trace("*centerStartup: ", picture ? (picture->name().empty() ? std::string("picture") : picture->name())
                                           : std::string("null"),
               " : ", full.width, " : ", full.height);
    followViewport();
    if (!picture) return;
    // The limits themselves belong to the lower step: a width of 900 gives 1, 1080 gives 2, 2000
    // still gives 2 and 2001 gives 4.
    picture->setScale(full.width > 2000 ? 4 : full.width > 900 ? 2 : 1);
    picture->setPosition(full.width / 2, full.height / 2);
}

void StartupAndroid::hideStartup() {
    // The parent test makes a repeated ready notice harmless and leaves a picture alone that has
    // been moved to another parent.
    if (startImage && startImage->parent() == this) removeChild(startImage);
}

// Undoes the stage's scale and offset for this layer. With a viewport x of 100 and a factor of 2,
// the layer gets scale 0.5 and x = -50; a child at 300 then lies at 100 layout units, which is
// drawn at 100 + 100 * 2 = 300 device pixels.
void StartupAndroid::followViewport() {
    auto rt = runtime();
    if (!rt) return;
    const kit::Rectangle v = rt->viewport();
    const double factor = rt->contentScaleFactor();
    if (!(factor > 0)) return;
    setScale(1 / factor);
    setPosition(-v.x / factor, -v.y / factor);
}

}  // namespace framework
