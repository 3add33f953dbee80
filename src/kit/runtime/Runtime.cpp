/*
 * Opens a window with its renderer and drives the program in it: events are taken from SDL, time
 * is advanced, and the stage is drawn and presented. run paces this by the real clock, while
 * stepFrames does it with a fixed time step; both go through pollEvents and stepFrame. Events pass
 * the hooks first, then the window and device handling, and what is left goes to the touch
 * processor. The painter and the touch processor share one viewport, so changes to it go through
 * setViewport. Static helpers wrap SDL's platform queries and file locations.
 */
#include "kit/runtime/Runtime.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kit/core/Juggler.h"
#include "kit/display/Stage.h"
#include "kit/display/StatsDisplay.h"
#include "kit/geom/Point.h"
#include "kit/input/TouchProcessor.h"
#include "kit/render/Painter.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/services/AtomicFile.h"
#include "kit/textures/TextureFactory.h"

namespace kit {

namespace {
Runtime* g_current = nullptr;  // the runtime alive now, for code that has no other way to reach it
// The same mask starts and quits SDL, which counts starts per subsystem, so each successful start
// needs one quit.
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}  // namespace

// Each failure undoes the earlier steps in reverse order, so a null result leaves no window open
// and no subsystem started by this call.
std::shared_ptr<Runtime> Runtime::create(const RuntimeConfig& config) {
    // SDL picks its video driver while the subsystem starts, so the hint has to be set before
    // that.
    if (config.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
        trace("Runtime > cannot start SDL video: ", SDL_GetError());
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.headless) flags |= SDL_WINDOW_HIDDEN;
    int w = config.windowWidth > 0 ? config.windowWidth : 1024;
    int h = config.windowHeight > 0 ? config.windowHeight : 768;
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        trace("Runtime > cannot open a window: ", SDL_GetError());
        SDL_QuitSubSystem(SUBSYSTEMS);
        return nullptr;
    }
    auto renderer = Renderer::create(window);
    if (!renderer) {
        trace("Runtime > cannot create a renderer for the window; nothing can be drawn");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SUBSYSTEMS);
        return nullptr;
    }
    auto runtime = std::make_shared<Runtime>(config, window, std::move(renderer));
    g_current = runtime.get();
    return runtime;
}

std::shared_ptr<Runtime> Runtime::createOrExit(const RuntimeConfig& config) {
    auto runtime = create(config);
    if (!runtime) {
        // Written to stderr directly, so it appears even when the log's echo is off.
        std::fprintf(stderr, "%s: cannot open a window with a renderer: %s\n", config.title.c_str(), SDL_GetError());
        std::exit(1);
    }
    return runtime;
}

Runtime* Runtime::current() { return g_current; }

Runtime::Runtime(const RuntimeConfig& config, SDL_Window* window, std::shared_ptr<Renderer> renderer)
    : _config(config), _window(window), _renderer(std::move(renderer)), _frameRate(25),
      _startTicks(SDL_GetTicks64()), _engine(std::random_device{}()) {
    // _frameRate already holds 25 here, which gives setFrameRate a valid rate to keep when the
    // configured one is zero, negative or not finite.
    setFrameRate(config.frameRate);
    _painter = std::make_unique<Painter>(_renderer);
    _textures = std::make_unique<TextureFactory>(_renderer);
    _stage = Stage::create(config.stageWidth > 0 ? config.stageWidth : 512,
                           config.stageHeight > 0 ? config.stageHeight : 384, config.stageColor);
    _painter->setStageSize(_stage->stageWidth(), _stage->stageHeight());
    _touch = std::make_unique<TouchProcessor>(_stage);
    _juggler = std::make_shared<Juggler>();
    _reports = std::make_shared<Juggler>();
    // The first viewport is the whole surface in pixels, which can be larger than the window size
    // on a high-density display. setViewport uses both the painter and the touch processor, so
    // they must exist by now. A surface of 0 x 0 is refused there, and the painter keeps its
    // initial 512 x 384.
    int pw = 0, ph = 0;
    outputSize(pw, ph);
    setViewport({0, 0, static_cast<double>(pw), static_cast<double>(ph)});
    _random = [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); };
}

Runtime::~Runtime() {
    // Cleared only if it still points here, since a later create may have put another runtime in
    // its place.
    if (g_current == this) g_current = nullptr;
    _touch.reset();
    _root.reset();
    // The stage is disposed while the painter, the texture factory and the renderer still exist.
    _stage->dispose();
    _stage.reset();
    _painter.reset();
    _textures.reset();
    // The renderer goes before its window (SDL would free it with the window); textures still held elsewhere
    // see it gone and do not free theirs.
    _renderer.reset();
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SUBSYSTEMS);
}

void Runtime::setStageSize(double width, double height) {
    // The negated test refuses NaN as well: NaN > 0 is false, but so is NaN <= 0, which would let
    // it through.
    if (!(width > 0 && height > 0)) {
        trace("Runtime > invalid stage size ", width, " x ", height);
        return;
    }
    _stage->setStageWidth(width);
    _stage->setStageHeight(height);
    _painter->setStageSize(width, height);
}

void Runtime::setViewport(const Rectangle& pixels) {
    if (!(pixels.width > 0 && pixels.height > 0)) {
        trace("Runtime > invalid viewport ", pixels.width, " x ", pixels.height);
        return;
    }
    // Both must hold the same rectangle, or touches would be matched to places other than those
    // drawn.
    _painter->setViewport(pixels);
    _touch->setViewport(pixels);
    syncSurface();
}

Rectangle Runtime::viewport() const { return _painter->viewport(); }

double Runtime::contentScaleFactor() const { return _painter->contentScaleFactor(); }

void Runtime::outputSize(int& width, int& height) const { _renderer->outputSize(width, height); }

// Passes on the window size and the surface size together because they can differ, for example
// 1024 x 768 window units over 2048 x 1536 pixels.
void Runtime::syncSurface() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    outputSize(pw, ph);
    _touch->setSurface(ww, wh, pw, ph);
}

void Runtime::setFrameRate(double fps) {
    if (fps > 0 && std::isfinite(fps)) {
        _frameRate = fps;
    } else {
        trace("Runtime > invalid frame rate ", fps, ", keeping ", _frameRate);
    }
}

void Runtime::startRendering() { _rendering = true; }
void Runtime::stopRendering() { _rendering = false; }

void Runtime::setActive(bool active) {
    // One switch to the background can bring several notices, such as focus lost and both
    // background events; only the first gets past this line, so DEACTIVATE is sent once.
    if (active == _active) return;
    _active = active;
    // The release of a held finger or button may never arrive once the window is inactive, so
    // touches end here, before listeners hear of the change.
    if (!active) _touch->cancelTouches();
    dispatchEventWith(active ? ACTIVATE : DEACTIVATE);
}

// Ids come from a counter that only goes up, so a removed hook's id is not handed out again. An
// empty hook is not stored and gets 0.
std::uint64_t Runtime::addEventHook(EventHook hook) {
    if (!hook) return 0;
    _eventHooks.emplace_back(_nextHookId, std::move(hook));
    return _nextHookId++;
}

void Runtime::removeEventHook(std::uint64_t id) {
    std::erase_if(_eventHooks, [id](const auto& h) { return h.first == id; });
}

void Runtime::handleEvent(const SDL_Event& e) {
    // Counted before the hooks run: a hook that returns true ends the handling, and layers cached
    // in render targets must still learn that their contents are gone.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) _renderer->noteTargetsLost();
    if (!_eventHooks.empty()) {
        auto hooks = _eventHooks;  // a hook may add or remove hooks
        for (const auto& [id, hook] : hooks) {
            // Looked up again before each call, because an earlier hook in this pass may have
            // removed it. Hooks added during the pass are not in the copy and first see the next
            // event.
            bool live = std::any_of(_eventHooks.begin(), _eventHooks.end(), [id = id](const auto& h) { return h.first == id; });
            if (live && hook(e)) return;
        }
    }
    switch (e.type) {
        case SDL_QUIT: _quitRequested = true; return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: setActive(false); return;
        case SDL_APP_DIDENTERFOREGROUND: setActive(true); return;
        case SDL_RENDER_DEVICE_RESET: {
            // Every texture went with the device: each live one is made again from what it kept.
            auto& registry = _renderer->textureRegistry();
            std::size_t failed = registry.remakeAll();
            trace("Runtime > the render device was reset; textures made again",
                  failed ? ", " + std::to_string(failed) + " could not be" : std::string());
            // Sent after the textures are remade, so listeners can use them. TARGETS_RESET follows
            // because a device reset loses what was drawn into render targets too.
            dispatchEventWith(Event::CONTEXT3D_CREATE);
            dispatchEventWith(TARGETS_RESET);
            return;
        }
        case SDL_RENDER_TARGETS_RESET:
            _renderer->textureRegistry().resetTargets();
            trace("Runtime > render targets were reset; emptied for their owners to draw again");
            dispatchEventWith(TARGETS_RESET);
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: setActive(false); return;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setActive(true); return;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int pw = 0, ph = 0;
                    outputSize(pw, ph);
                    // If the viewport does not follow the window, or the surface has no area, the
                    // viewport stays and only the sizes known to the touch processor are
                    // refreshed. RESIZE carries pixels in either case.
                    if (_config.viewportFollowsWindow && pw > 0 && ph > 0)
                        setViewport({0, 0, static_cast<double>(pw), static_cast<double>(ph)});
                    else
                        syncSurface();
                    Point size(pw, ph);
                    _stage->dispatchEventWith(Event::RESIZE, false, size);
                    dispatchEventWith(Event::RESIZE, false, size);
                    return;
                }
                default: return;
            }
        default: _touch->handleEvent(e); return;
    }
}

void Runtime::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void Runtime::createRoot(std::function<std::shared_ptr<DisplayObject>()> factory) {
    // Refuses a second factory both while the first waits for its frame and after the root has
    // been made.
    if (_root || _rootFactory) {
        trace("Runtime > the root object exists already");
        return;
    }
    _rootFactory = std::move(factory);
}

void Runtime::stepFrame(double seconds) {
    if (!_rendering) return;
    if (_rootFactory) {
        // Taken out of the member before anything is dispatched, so a nested stepFrame from a
        // listener or from the factory cannot run it twice. The member is set to nullptr because a
        // moved-from std::function has no specified state.
        auto factory = std::move(_rootFactory);
        _rootFactory = nullptr;
        dispatchEventWith(Event::CONTEXT3D_CREATE);
        _root = factory ? factory() : nullptr;
        if (_root) {
            // Index 0 puts the root beneath whatever is already on the stage.
            _stage->addChildAt(_root, 0);
            dispatchEventWith(Event::ROOT_CREATED, false, _root);
        } else {
            trace("Runtime > the root factory made no object");
        }
    }
    // With a maxFrameTime of 0.1, a stall of 3 seconds moves the game by 0.1 only. Negative,
    // infinite and NaN times count as 0.
    double dt = std::clamp(std::isfinite(seconds) ? seconds : 0.0, 0.0, _config.maxFrameTime);
    _stage->broadcastEventWith(Event::ENTER_FRAME, dt);
    // Reports first: one asked for during the last frame's clock step arrives now, on the next frame.
    auto reports = _reports;
    reports->advanceTime(dt);
    // The local copy keeps the juggler alive until advanceTime returns, even if the member changes
    // meanwhile.
    auto juggler = _juggler;
    juggler->advanceTime(dt);
    // The stats get the unclamped time, so a stall shows at its real length. The draw calls are
    // those of the last finished frame, since this one is drawn below.
    if (_stats) _stats->update(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0, _painter->drawCalls());
    draw();
    SDL_RenderPresent(_renderer->sdl());
    ++_frameCount;
}

// Passes the same step whatever the real clock says, 0.04 seconds at 25 frames per second. A quit
// found by pollEvents still lets that frame run, then ends the loop.
void Runtime::stepFrames(int count) {
    for (int i = 0; i < count && !_quitRequested; ++i) {
        pollEvents();
        stepFrame(1.0 / _frameRate);
    }
}

void Runtime::run() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    double last = now();
    double next = last;
    _waitsForWorkers = false;
    while (!_quitRequested) {
        pollEvents();
        if (_quitRequested) break;
        double t = now();
        if (!_rendering) {
            // Wakes on an event or after 50 ms; with nullptr the event stays queued for
            // pollEvents.
            SDL_WaitEventTimeout(nullptr, 50);
            last = next = now();  // the clock stands still while rendering is stopped
            continue;
        }
        if (t < next) {
            // Rounded down to avoid oversleeping, but at least 1 ms: 7.8 ms left sleeps 7, and 0.3
            // ms left sleeps 1 instead of spinning.
            SDL_Delay(static_cast<Uint32>(std::max(1.0, std::floor((next - t) * 1000))));
            continue;
        }
        double dt = t - last;
        last = t;
        stepFrame(dt);
        // Counted from the due time, not from t, so small delays do not add up: at 25 frames per
        // second, a frame due at 1.000 but begun at 1.003 is followed by one due at 1.040.
        next += 1.0 / _frameRate;
        if (next < t) next = t + 1.0 / _frameRate;  // fell behind: carry on from now, do not catch up
    }
}

void Runtime::draw() {
    auto keepStage = _stage;
    _painter->renderFrame(*keepStage, keepStage->color());
    if (_stats) {
        // Over the stage, outside its tree, so the game's children and indices are untouched.
        _painter->drawObject(*_stats);
        // renderFrame has flushed its own batch already; what the stats added would stay undrawn
        // without this.
        _painter->flush();
    }
}

void Runtime::setShowStats(bool show) {
    if (show && !_stats) _stats = StatsDisplay::create();
    if (!show) _stats.reset();
}

Bitmap Runtime::screenshot() {
    // Draws again without advancing time or presenting, because the back buffer's contents are not
    // defined after SDL_RenderPresent.
    draw();
    return _painter->readPixels();
}

bool Runtime::saveScreenshot(const std::string& path) {
    Bitmap bmp = screenshot();
    if (bmp.empty()) {
        trace("Runtime > no pixels for a screenshot: ", path);
        return false;
    }
    return bmp.savePng(path);
}

std::string Runtime::osName() { return SDL_GetPlatform(); }

std::string Runtime::playerType() { return "Desktop"; }

std::vector<std::string> Runtime::preferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // The array ends with an entry whose language is null. The country may be null too: "en" with
    // "GB" gives "en-GB", and "en" alone stays "en".
    for (SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("-") + l->country;
        out.push_back(code);
    }
    SDL_free(locales);
    return out;
}

std::string Runtime::clipboardText() {
    // SDL hands over an allocated string, so it is copied before being freed.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

bool Runtime::setClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        trace("Runtime > cannot set the clipboard: ", SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> Runtime::readInstalledFile(const std::string& base, const std::string& relPath) {
    // Absolute paths are refused because joining one to base with the / operator would discard
    // base. Backslashes and drive prefixes such as "C:" count on every platform.
    bool refused = relPath.empty() || relPath.front() == '/' || relPath.front() == '\\' ||
                   (relPath.size() > 1 && relPath[1] == ':');
    std::string segment;
    // Runs one step past the end so the last segment is checked too, as in "a/..". Only a whole
    // segment of two dots is refused; "a..b/c" passes.
    for (size_t i = 0; !refused && i <= relPath.size(); ++i) {
        if (i == relPath.size() || relPath[i] == '/' || relPath[i] == '\\') {
            if (segment == "..") refused = true;
            segment.clear();
        } else {
            segment += relPath[i];
        }
    }
    if (refused) {
        trace("Runtime readInstalledFile > refused path: ", relPath);
        return std::nullopt;
    }
    std::filesystem::path full = std::filesystem::path(base) / relPath;
    std::string error;
    auto text = AtomicFile::read(full, &error);  // only a regular file: a pipe would block the start
    if (!text) trace("Runtime readInstalledFile > cannot read: ", full.string(), " (", error, ")");
    return text;
}

std::string Runtime::basePath() {
    char* p = SDL_GetBasePath();
    std::string out = p ? p : "./";
    SDL_free(p);
    return out;
}

// An empty result means there is no folder, so callers must test for it before adding a file name.
std::string Runtime::prefPath(const std::string& org, const std::string& app) {
    char* p = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!p) {
        trace("Runtime > no preferences folder: ", SDL_GetError());
        return "";
    }
    std::string out = p;
    SDL_free(p);
    return out;
}

// Milliseconds since this runtime was constructed, unless a _timer function is set, which then
// replaces the clock.
double Runtime::timer() const {
    if (_timer) return _timer();
    return static_cast<double>(SDL_GetTicks64() - _startTicks);
}

std::string Runtime::videoDriver() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

double Runtime::random() {
    double v = _random ? _random() : 0.0;
    // NaN fails the test as well and becomes 0. With 1.0 let through, picking one of 6 items by
    // floor(v * 6) would give 6, past the last index 5.
    if (!(v >= 0.0 && v < 1.0)) v = 0.0;  // a source outside [0, 1) would break callers' ranges
    return v;
}

}  // namespace kit
