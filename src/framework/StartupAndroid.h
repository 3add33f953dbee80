#pragma once
// The base of every edition's entry object: prepares the stage, records the display size and class, has the
// runtime make the root object once drawing is possible, shows a start-up picture until the root is ready,
// and pauses and resumes the application when it loses and regains the focus.
#include <functional>
#include <memory>
#include <string>

#include "framework/app/AppData.h"
#include "kit/display/Sprite.h"

namespace kit {
class Runtime;
}

namespace framework {

class Game;

// The entry object is a layer above the root object, laid out in device pixels (the runtime's own display
// list, in front of the game's drawing).
class StartupAndroid : public kit::Sprite {
public:
    using GameClass = std::function<std::shared_ptr<Game>()>;

    // Makes the entry object and runs its start-up (the base's steps, then the edition's); the root object
    // follows on the runtime's first frame.
    template <typename T, typename... Args>
    static std::shared_ptr<T> create(std::shared_ptr<kit::Runtime> runtime, Args&&... args) {
        auto entry = std::make_shared<T>(std::move(runtime), std::forward<Args>(args)...);
        static_cast<StartupAndroid&>(*entry).construct();  // through the base: overrides may be protected
        return entry;
    }

    explicit StartupAndroid(std::shared_ptr<kit::Runtime> runtime);
    ~StartupAndroid() override;

    // The root object, once the runtime has made it.
    std::shared_ptr<Game> root() const;
    // The runtime that shows this object; it outlives the entry object while the runtime runs.
    kit::Runtime& display() const { return *runtime(); }
    const std::shared_ptr<kit::DisplayObject>& startupImage() const { return startImage; }
    bool paused() const { return _paused; }
    // 0 while the start-up went well; 1 once the root object could not start the first screen.
    int exitStatus() const;

    // The application regained / lost the focus (the runtime's notices).
    void onActivate();
    virtual void onDeactivate();

    // A viewport of the window that shows the laid-out content at one scale on both axes, centred, as the
    // start-up sizing does for short screens: the stage size and the content holder's scale stay as they are.
    static Rect resizedViewport(int windowW, int windowH, int stageW, int stageH, double contentScale);

protected:
    // The start-up steps; an edition's override calls the base first, then adds its own.
    virtual void construct();
    // The class of the root object the runtime makes.
    virtual GameClass gameClass() const;
    // Runs once on regaining the focus after a pause.
    virtual void unpauseGame() {}
    // The platform as the runtime reports it (tests put in others).
    virtual std::string osName() const;
    virtual std::string playerType() const;

    void showStartup(const std::shared_ptr<kit::DisplayObject>& picture);
    void centerStartup(const std::shared_ptr<kit::DisplayObject>& picture);
    void hideStartup();
    void onStageResize();

    // The runtime, while it lives (null once it is gone).
    std::shared_ptr<kit::Runtime> runtime() const { return mDisplay.lock(); }

    std::shared_ptr<kit::DisplayObject> startImage;
    bool _hibernate = true;
    bool _paused = false;

private:
    void onContextCreated();
    void listenForReady();
    void followViewport();  // keeps this layer in device pixels
    Rect fullViewport() const;
    // Held weakly: the runtime's stage holds this object.
    std::weak_ptr<kit::Runtime> mDisplay;
    std::weak_ptr<Game> _root;
};

}  // namespace framework
