/*
 * Carries a story screen from being built to being left. A reached goal enters screenCompleted,
 * which logs and stores the progress at once and puts a delayed call on the main clock; that call
 * ends in showLightBox, which pauses the screen and shows a fresh lightbox. onReplay reverses
 * this: it cancels a call still pending, resumes the screen and restarts the music. Callbacks left
 * with the clock, the emitter or the lightbox hold the screen weakly, so they never keep it alive.
 */
#include "story/screens/YarnixScreenBase.h"

#include <algorithm>

#include "framework/app/AppData.h"
#include "framework/app/MainClock.h"
#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/screendata/BtnData.h"
#include "framework/screendata/ScreenData.h"
#include "framework/screendata/TransitionData.h"
#include "framework/sprites/ClickImg.h"
#include "kit/core/Juggler.h"
#include "kit/display/Button.h"
#include "kit/runtime/Log.h"
#include "kit/textures/TextureAtlas.h"
#include "story/PKData.h"
#include "story/PKStatics.h"
#include "story/sprites/StarEmitter.h"

namespace story {

namespace {
const std::string MUSIC = "music";
const std::string WIN = "win";
const std::string LIGHTBOX_ATLAS = "lightbox";
const std::string STAR = "star";
constexpr double BURST_TIME = 0.025;
constexpr double EMITTER_ALPHA = 0.5;
}  // namespace

YarnixScreenBase::YarnixScreenBase(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                   std::shared_ptr<framework::ScreenData> data)
    : ScreenBase(std::move(parent), std::move(data)) {
    // onReplay and onReplayLB take a pointer so that code can call them without an event; the
    // Event wrappers give them the reference signature the other handlers have.
    registerHandler("openSettings", &YarnixScreenBase::openSettings);
    registerHandler("onCloseSettings", &YarnixScreenBase::onCloseSettings);
    registerHandler("onReplay", &YarnixScreenBase::onReplayEvent);
    registerHandler("onReplayLB", &YarnixScreenBase::onReplayLBEvent);
    registerHandler("hideLightBox", &YarnixScreenBase::hideLightBoxEvent);
}

std::shared_ptr<PKData> YarnixScreenBase::userData() const {
    return framework::AppData::inst().userDataAs<PKData>();
}

void YarnixScreenBase::afterBuild() {
    kit::trace(PKStatics::PAGE_VIEW, ": ", screenId());
    if (auto data = userData()) data->logEventWithParams(PKStatics::PAGE_VIEW, {{"name", screenId()}});
}

void YarnixScreenBase::initScreen() {
    ScreenBase::initScreen();
    // Virtual: an override with an empty body leaves _oSettingsPanel null, so code using the panel
    // tests it first.
    createSettingsPanel();
}

void YarnixScreenBase::createSettingsPanel() {
    _oSettingsPanel = SettingsPanel::create(toDisplayTable(images), toDisplayTable(buttons), juggler);
}

// ---- handlers

bool YarnixScreenBase::leadsSomewhere(const kit::Event& event) const {
    for (const auto& [id, btn] : buttons) {
        if (static_cast<kit::EventDispatcher*>(btn.get()) != event.target()) continue;
        auto item = screenData->buttonData().find(id);
        if (item == screenData->buttonData().end()) return false;
        // A transition id wins over a screen id: when it names no known transition the answer is
        // false, even if the button also has a screen id.
        const auto& transition = item->second->transitionid();
        // Asked of the framework first: only a navigation it will take may empty the clocks.
        if (!transition.empty())
            return screenData->transitions().count(transition) != 0 && mayLeave(transition, true);
        return !item->second->screenid().empty() && mayLeave(item->second->screenid(), false);
    }
    return false;
}

void YarnixScreenBase::onNavigate(kit::Event& event) {
    // A screen that is already leaving takes no touches; a button that leads nowhere must not freeze the
    // screen by emptying the clock it runs on: the framework then only logs.
    if (!touchable() || !leadsSomewhere(event)) {
        ScreenBase::onNavigate(event);
        return;
    }
    // Everything on the main clock stops: the pending lightbox, the lightbox's motion, sound fades and this
    // screen's own clock; the transition starts on it afresh.
    if (auto main = framework::MainClock::get()) main->purge();
    // The purge has already taken the call off the clock; dropping the handle keeps
    // completionPending() from staying true.
    _delayedEnd = nullptr;
    // The fade has to start after the purge, which would otherwise wipe it from the main clock.
    auto& snd = framework::SndMgr::inst();
    if (snd.isPlaying(MUSIC)) snd.fadeOutAll();
    ScreenBase::onNavigate(event);
}

void YarnixScreenBase::openSettings(kit::Event&) {
    if (!_oSettingsPanel) return;
    addChild(_oSettingsPanel);
    _oSettingsPanel->show();
}

void YarnixScreenBase::onCloseSettings(kit::Event&) {
    if (_oSettingsPanel) _oSettingsPanel->hide();
}

void YarnixScreenBase::onReplayLB(kit::Event*) {
    kit::trace("onReplayLB");
    if (isDisposed()) return;  // a return from the background after the screen has gone
    // The fade is only started here; the replay below does not wait for it to end.
    if (_oLightbox && _oLightbox->parent() && !_oLightbox->isDisposed()) hideLightBox();
    onReplay(nullptr);
}

void YarnixScreenBase::onReplay(kit::Event*) {
    if (isDisposed()) return;
    // Left pending, the call would bring up the lightbox over the restarted game and pause it
    // again.
    disposeDelayedEnd();
    if (_oSettingsPanel) _oSettingsPanel->hide();
    pauseScreen(false);
    // showLightBox fades out every sound, the music included, so it has to be started anew.
    framework::SndMgr::inst().playSndById(MUSIC, true, 1);
}

void YarnixScreenBase::hideLightBox() {
    // _oLightbox stays set while the fade runs; the RELEASED listener added in showLightBox clears
    // it.
    if (_oLightbox) _oLightbox->fadeOut();
}

// ---- star bursts

void YarnixScreenBase::createParticleSystem(const std::string& atlasId, const std::string& textureId) {
    disposeParticles();
    // Stays null when the atlas or texture is missing: that is logged, and StarEmitter::create is
    // still called with the null texture.
    std::shared_ptr<kit::Texture> texture;
    auto atlas = textureAtlases.find(atlasId);
    if (atlas == textureAtlases.end() || !atlas->second)
        kit::trace("YarnixScreenBase createParticleSystem > missing atlas: ", atlasId);
    else if (!(texture = atlas->second->getTexture(textureId)))
        kit::trace("YarnixScreenBase createParticleSystem > missing texture ", textureId, " in atlas ", atlasId);
    _oParticles = StarEmitter::create(StarEmitter::BURST, texture);
    if (!_oParticles) return;
    _oParticles->setAlpha(EMITTER_ALPHA);
    // The screen owns the emitter and the emitter owns this listener, so a strong pointer here
    // would keep both alive in a cycle.
    std::weak_ptr<YarnixScreenBase> weak = self();
    _oParticles->addEventListener(kit::Event::COMPLETE, this, "particles", [weak](kit::Event& e) {
        if (auto s = weak.lock(); s && !s->isDisposed()) s->onParticlesComplete(e);
    });
    addChild(_oParticles);
    if (juggler) juggler->add(_oParticles);
}

void YarnixScreenBase::particlesAtPt(double x, double y) {
    if (!_oParticles) return;
    _oParticles->setEmitterX(x);
    _oParticles->setEmitterY(y);
    _oParticles->start(BURST_TIME);
}

void YarnixScreenBase::particleFX(kit::DisplayObject& item) {
    auto* parent = item.parent();
    if (!_oParticles || !parent) return;
    // Taken before the move; the container's insert rule then puts an emitter that sat below the item
    // directly beneath it.
    int index = std::max(0, parent->getChildIndex(&item) - 1);
    parent->addChildAt(_oParticles, index);
    // Emitter and item now share a parent, so the item's position needs no conversion.
    particlesAtPt(item.x(), item.y());
}

void YarnixScreenBase::disposeParticles() {
    if (!_oParticles) return;
    _oParticles->stop(true);
    _oParticles->removeEventListeners();
    _oParticles->removeFromParent();
    // The juggler was given the emitter separately, so leaving the display list does not take it
    // off the clock.
    if (juggler) juggler->remove(_oParticles.get());
    _oParticles->dispose();
    _oParticles = nullptr;
}

// ---- completion

void YarnixScreenBase::screenCompleted(double delay) {
    if (isDisposed()) return;
    kit::trace(PKStatics::GAME_COMPLETED, ": ", screenId());
    if (auto data = userData()) data->logEventWithParams(PKStatics::GAME_COMPLETED, {{"name", screenId()}});
    // A second completion restarts the wait: with a delay of 0.1, calls at 0 and 0.05 give one
    // lightbox, at 0.15.
    disposeDelayedEnd();
    // Stored before the clock is asked for, so a missing clock or an early exit costs the lightbox
    // but not the progress.
    saveProgress();
    auto main = framework::MainClock::get();
    if (!main) {
        kit::trace("YarnixScreenBase screenCompleted > no main clock: no lightbox for ", screenId());
        return;
    }
    std::weak_ptr<YarnixScreenBase> weak = self();
    _delayedEnd = main->delayCall(
        [weak] {
            if (auto s = weak.lock(); s && !s->isDisposed()) s->showLightBox();
        },
        delay);
}

void YarnixScreenBase::saveProgress() {
    std::string next;
    const auto& transitions = screenData->transitions();
    // What gets unlocked follows the description: changing the target of this transition also
    // changes the screen passed to completeGame.
    auto it = transitions.find(framework::Statics::NEXT_SCREEN);
    if (it != transitions.end() && it->second)
        next = it->second->targetScreen();
    else
        kit::trace("YarnixScreenBase saveProgress > no transition next_screen in ", screenId(),
                   ": the game is stored as completed and nothing is unlocked");
    auto data = userData();
    if (!data) {
        kit::trace("YarnixScreenBase saveProgress > no progress data: ", screenId(), " not stored");
        return;
    }
    data->completeGame(screenId(), next);
}

void YarnixScreenBase::createLightBox() {
    std::shared_ptr<kit::Texture> star;
    auto atlas = textureAtlases.find(LIGHTBOX_ATLAS);
    if (atlas == textureAtlases.end() || !atlas->second)
        kit::trace("YarnixScreenBase createLightBox > missing atlas: lightbox");
    else if (!(star = atlas->second->getTexture(STAR)))
        kit::trace("YarnixScreenBase createLightBox > missing texture star in atlas lightbox");
    // The lightbox gets the main clock because showLightBox has already paused the screen's own.
    _oLightbox = LightboxSprite::create(toDisplayTable(images), toDisplayTable(buttons), star, framework::MainClock::get());
}

void YarnixScreenBase::showLightBox() {
    _delayedEnd = nullptr;
    pauseScreen(true);
    disposeLightBox();  // a lightbox still fading out from a replay makes way for the new one
    createLightBox();
    if (!_oLightbox) return;
    // The lightbox releases itself after a fade-out; the screen forgets it only if it still holds that one.
    std::weak_ptr<YarnixScreenBase> weak = self();
    // Only compared, never dereferenced. Capturing the shared pointer instead would make the
    // lightbox own itself through its listener.
    const LightboxSprite* lb = _oLightbox.get();
    _oLightbox->addEventListener(LightboxSprite::RELEASED, this, "released", [weak, lb](kit::Event&) {
        if (auto s = weak.lock(); s && s->_oLightbox.get() == lb) s->_oLightbox = nullptr;
    });
    addChild(_oLightbox);
    _oLightbox->show();
    auto& snd = framework::SndMgr::inst();
    // The fade comes first so that it does not take the win sound with it.
    snd.fadeOutAll();
    snd.playSndById(WIN, false, 1);
}

void YarnixScreenBase::disposeDelayedEnd() {
    if (!_delayedEnd) return;
    // Dropping the handle alone would not stop the call, as the clock still has it.
    if (auto main = framework::MainClock::get()) main->remove(_delayedEnd.get());
    _delayedEnd = nullptr;
}

void YarnixScreenBase::disposeLightBox() {
    if (!_oLightbox) return;
    // The member is emptied before the teardown, while the local keeps the lightbox alive until
    // dispose returns.
    auto lb = std::move(_oLightbox);
    _oLightbox = nullptr;
    lb->removeEventListener(LightboxSprite::RELEASED, this, "released");
    lb->removeFromParent();
    lb->dispose();
}

// ---- disposal

void YarnixScreenBase::dispose() {
    if (isDisposed()) return;
    // These go before ScreenBase::dispose, since disposeParticles still uses the screen's juggler.
    disposeParticles();
    disposeDelayedEnd();
    disposeLightBox();
    if (_oSettingsPanel) {
        _oSettingsPanel->removeFromParent();
        _oSettingsPanel->dispose();
        _oSettingsPanel = nullptr;
    }
    ScreenBase::dispose();
}

}  // namespace story
