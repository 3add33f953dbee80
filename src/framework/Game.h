#pragma once
// The base of the root object: sizes the stage in layout units, makes the content holder all screens are
// drawn in, creates the screen manager from the screen manifest and starts the first screen.
#include <memory>
#include <string>

#include "framework/app/StageInit.h"
#include "kit/display/Sprite.h"

namespace kit {
class Quad;
class Runtime;
}  // namespace kit

namespace framework {

class ITransitionFactory;
class ScreenMgr;

class Game : public kit::Sprite {
public:
    static inline const std::string MANIFEST_FILE = "_screen_manifest.xml";

    Game();
    ~Game() override;

    // The constructor's steps (the stage size, listening for the root-created notice); run by the entry
    // object right after making the root. An override calls the base first.
    virtual void construct();

    const std::shared_ptr<kit::Sprite>& content() const { return _content; }
    const std::shared_ptr<ScreenMgr>& screenMgr() const { return _screenMgr; }
    const std::shared_ptr<kit::Quad>& sideBar() const { return blackBg; }
    // The manifest named no screen that can run: nothing will ever show.
    bool startFailed() const { return _startFailed; }
    void enableRotation(bool on);

protected:
    virtual void onStageReady();
    void setup();
    void createHolder();
    virtual void onScreenLoaded();
    virtual std::shared_ptr<ITransitionFactory> getTransitionFactory();
    virtual void createScreenMgr();
    void onScreenMgrReady();
    void loadFirstScreen();
    kit::Runtime& runtime() const;
    // Logs why the application cannot go on and ends the run with a failure status.
    void failStart(const std::string& reason);

    std::shared_ptr<ScreenMgr> _screenMgr;
    std::shared_ptr<kit::Sprite> _content;
    std::shared_ptr<kit::Quad> blackBg;

private:
    void stageSize();
    StageLayout _layout;
    bool _startFailed = false;
};

}  // namespace framework
