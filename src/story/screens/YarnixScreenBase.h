#pragma once
// The base of every story screen (titles, menu, end and the games): on top of the framework's screen it logs
// the analytics visit, offers the settings panel with its sound toggle, star particle bursts, the road from a
// reached goal to stored progress and the reward lightbox, and the replay that restarts a game.
#include <memory>
#include <string>

#include "framework/screens/ScreenBase.h"
#include "kit/core/DelayedCall.h"
#include "kit/particles/ParticleSystem.h"
#include "story/sprites/LightboxSprite.h"
#include "story/sprites/SettingsPanel.h"


namespace story {

class PKData;

class YarnixScreenBase : public framework::ScreenBase {
public:
    // The framework's signature; the factory builds the screen (ending in initScreen), then afterBuild.
    YarnixScreenBase(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    // Logs "Game Started" once the screen is built.
    void afterBuild() override;

    // Handlers the descriptions bind by name ("onNavigate", "openSettings", "onCloseSettings", "onReplay",
    // "onReplayLB", "hideLightBox").
    // Empties the main clock, fades every sound out while "music" plays, then navigates.
    void onNavigate(kit::Event& event) override;
    virtual void openSettings(kit::Event& event);     // the panel on top; the game keeps running
    virtual void onCloseSettings(kit::Event& event);
    // Fades a lightbox on screen out, then replays. Also what a return from the background runs.
    virtual void onReplayLB(kit::Event* event);
    // Cancels a pending lightbox, hides the panel, runs the screen's clock again and restarts "music".
    // A game's override resets the game first, then calls this.
    virtual void onReplay(kit::Event* event);
    void hideLightBox();

    void dispose() override;

    const std::shared_ptr<LightboxSprite>& lightbox() const { return _oLightbox; }
    const std::shared_ptr<kit::ParticleSystem>& particles() const { return _oParticles; }
    const std::shared_ptr<SettingsPanel>& settingsPanel() const { return _oSettingsPanel; }
    bool completionPending() const { return _delayedEnd != nullptr; }
    // The application's progress object, or none.
    std::shared_ptr<PKData> userData() const;

protected:
    void initScreen() override;
    virtual void createSettingsPanel();

    // The screen's star emitter, with the texture textureId of the screen's atlas atlasId, on top of the
    // screen's children as they are now and on the screen's clock; its completions reach onParticlesComplete.
    void createParticleSystem(const std::string& atlasId, const std::string& textureId);
    // A burst at (x, y) in the emitter's parent's coordinates; particles still out live on.
    void particlesAtPt(double x, double y);
    // Moves the emitter just below item in item's parent and bursts at item's position.
    virtual void particleFX(kit::DisplayObject& item);
    // Each time a burst is over and its last particle gone.
    virtual void onParticlesComplete(kit::Event&) {}
    void disposeParticles();

    // The completion road: logs "Game Completed", stores the progress at once, and shows the lightbox after
    // delay seconds on the main clock. A later call replaces a pending one.
    virtual void screenCompleted(double delay = 0.1);
    void saveProgress();
    virtual void createLightBox();
    void showLightBox();
    void disposeDelayedEnd();
    void disposeLightBox();

    virtual void createTabPanel() {}
    virtual void tabPanelToFront() {}
    virtual void disposeTabPanel() {}

    std::shared_ptr<kit::ParticleSystem> _oParticles;
    std::shared_ptr<kit::DelayedCall> _delayedEnd;
    std::shared_ptr<LightboxSprite> _oLightbox;
    std::shared_ptr<SettingsPanel> _oSettingsPanel;

private:
    // Whether the event's button names a transition of this description, or a screen.
    bool leadsSomewhere(const kit::Event& event) const;
    void onReplayEvent(kit::Event& event) { onReplay(&event); }
    void onReplayLBEvent(kit::Event& event) { onReplayLB(&event); }
    void hideLightBoxEvent(kit::Event&) { hideLightBox(); }
    std::shared_ptr<YarnixScreenBase> self() {
        return std::static_pointer_cast<YarnixScreenBase>(sharedFromThis());
    }
};

}  // namespace story
