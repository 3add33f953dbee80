#pragma once
// The application loop over SDL: the window and renderer, the stage and its painter, touch input, the main
// juggler stepped once per frame at a fixed frame rate, focus and resize notices, and the platform queries
// the game needs (OS name, player type, languages, clipboard, installed files, folders, clock, randomness).
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kit/core/EventDispatcher.h"
#include "kit/geom/Rectangle.h"
#include "kit/runtime/RuntimeConfig.h"
#include "kit/textures/Bitmap.h"

namespace kit {

class DisplayObject;
class Juggler;
class Painter;
class Renderer;
class Stage;
class StatsDisplay;
class TextureFactory;
class TouchProcessor;

class Runtime : public EventDispatcher {
public:
    // Sent on the runtime when the application gains or loses the focus (or goes to or comes back from the
    // background); once per change.
    static inline const std::string ACTIVATE = "activate";
    static inline const std::string DEACTIVATE = "deactivate";
    // Event::CONTEXT3D_CREATE is sent on the runtime when the render device was reset, once every texture was
    // made again. TARGETS_RESET follows it, and comes alone when only the render targets were reset: render
    // targets are empty now (those with a redraw were drawn again); a drawing cached in one is known stale by
    // the target's TextureRoot::generation().
    static inline const std::string TARGETS_RESET = "targetsReset";

    // nullptr, with a log line naming the SDL error, when SDL, the window or the renderer cannot be made.
    static std::shared_ptr<Runtime> create(const RuntimeConfig& config = {});
    // As create(), but an application that cannot draw ends here: a message on stderr and exit code 1.
    static std::shared_ptr<Runtime> createOrExit(const RuntimeConfig& config = {});
    // The runtime alive now (the last one created), or nullptr.
    static Runtime* current();
    ~Runtime() override;

    const RuntimeConfig& config() const { return _config; }
    SDL_Window* window() const { return _window; }
    const std::shared_ptr<Stage>& stage() const { return _stage; }
    const std::shared_ptr<Juggler>& juggler() const { return _juggler; }
    // A clock for "on the next frame" reports (loads finishing), advanced just before the main clock and never
    // emptied with it: a screen purging the main clock cannot lose a report in flight.
    const std::shared_ptr<Juggler>& reportClock() const { return _reports; }
    Painter& painter() const { return *_painter; }
    const TextureFactory& textures() const { return *_textures; }
    TouchProcessor& touchProcessor() const { return *_touch; }

    // The application's root object, made by factory at the start of the next frame (when drawing is
    // possible), added to the stage; Event::CONTEXT3D_CREATE and then Event::ROOT_CREATED (data: the root as
    // std::shared_ptr<DisplayObject>) are sent on the runtime around it.
    void createRoot(std::function<std::shared_ptr<DisplayObject>()> factory);
    const std::shared_ptr<DisplayObject>& root() const { return _root; }

    // The stage size (stage units) and viewport (drawing-surface pixels); content scale = viewport width
    // over stage width.
    void setStageSize(double width, double height);
    void setViewport(const Rectangle& pixels);
    Rectangle viewport() const;
    double contentScaleFactor() const;
    void outputSize(int& width, int& height) const;  // pixels of the drawing surface

    // Runs frames at the frame rate until quit() or the window closes.
    void run();
    void quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // Handles every pending SDL event (touch, focus, resize, quit).
    void pollEvents();
    void handleEvent(const SDL_Event& event);
    // Hooks see every SDL event first, in the order they were added (text input listens here); a hook that
    // returns true keeps the event from the runtime's own handling.
    using EventHook = std::function<bool(const SDL_Event&)>;
    std::uint64_t addEventHook(EventHook hook);
    void removeEventHook(std::uint64_t id);
    // One frame: advances the main juggler by seconds (clamped to maxFrameTime) and draws, unless rendering
    // is stopped (then neither happens).
    void stepFrame(double seconds);
    // count frames of 1 / frameRate seconds each, handling pending events before each (headless runs).
    void stepFrames(int count);
    double frameRate() const { return _frameRate; }
    void setFrameRate(double fps);
    void startRendering();
    void stopRendering();  // also stops the clock
    bool isRendering() const { return _rendering; }
    int frameCount() const { return _frameCount; }
    // Whether a frame waits for the background decoding started before it, so that its results arrive on
    // the next frame every time (frames stepped by hand: the headless driver, tests), or takes them only
    // once they are ready (run(), paced by the real clock, never waits).
    bool waitsForWorkers() const { return _waitsForWorkers; }
    void setWaitsForWorkers(bool wait) { _waitsForWorkers = wait; }

    // The statistics overlay (frame rate and draw calls) above the stage.
    void setShowStats(bool show);
    bool showStats() const { return _stats != nullptr; }

    // Draws the stage now and reads the pixels back (nothing is shown).
    Bitmap screenshot();
    bool saveScreenshot(const std::string& path);

    static std::string osName();      // "Linux", "Windows", "Mac OS X", "Android", "iOS", ...
    static std::string playerType();  // "Desktop"
    // The video driver in use ("x11", "wayland", "offscreen", "dummy" ...); empty before a runtime exists.
    static std::string videoDriver();
    // "fr-FR", "en", ... in the user's order; empty when the system names none.
    static std::vector<std::string> preferredLanguages();
    static std::string clipboardText();
    static bool setClipboardText(const std::string& text);
    // The whole file at relPath below base; refuses absolute paths and ".." segments (nullopt and a log line).
    static std::optional<std::string> readInstalledFile(const std::string& base, const std::string& relPath);
    static std::string basePath();  // the executable's folder, ending in '/'
    static std::string prefPath(const std::string& org, const std::string& app);  // created when missing

    // Milliseconds since the runtime started (or from the source put in, e.g. a headless run's frame clock).
    double timer() const;
    void setTimerSource(std::function<double()> ms) { _timer = std::move(ms); }
    // Uniform in [0, 1); tests may put in their own source.
    double random();
    void setRandomSource(std::function<double()> source) { _random = std::move(source); }

    Runtime(const RuntimeConfig& config, SDL_Window* window, std::shared_ptr<Renderer> renderer);

private:
    void setActive(bool active);
    void syncSurface();
    void draw();
    RuntimeConfig _config;
    SDL_Window* _window;
    std::shared_ptr<Renderer> _renderer;
    std::unique_ptr<Painter> _painter;
    std::unique_ptr<TextureFactory> _textures;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<TouchProcessor> _touch;
    std::shared_ptr<Juggler> _juggler;
    std::shared_ptr<Juggler> _reports;
    std::shared_ptr<StatsDisplay> _stats;
    std::function<std::shared_ptr<DisplayObject>()> _rootFactory;
    std::shared_ptr<DisplayObject> _root;
    double _frameRate;
    bool _rendering = true;
    bool _active = true;
    bool _quitRequested = false;
    bool _waitsForWorkers = true;
    int _frameCount = 0;
    std::uint64_t _startTicks;
    std::mt19937_64 _engine;
    std::function<double()> _random;
    std::function<double()> _timer;
    std::vector<std::pair<std::uint64_t, EventHook>> _eventHooks;
    std::uint64_t _nextHookId = 1;
};

}  // namespace kit
