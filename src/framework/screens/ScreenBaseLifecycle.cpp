// The screen base's handlers by name, sounds, navigation, pausing and disposal.
#include "framework/screens/ScreenBase.h"

#include "framework/app/Assets.h"
#include "framework/app/BonesFactory.h"
#include "framework/app/MainClock.h"
#include "framework/app/Statics.h"
#include "framework/audio/SndMgr.h"
#include "framework/evt/Events.h"
#include "framework/screendata/ScreenData.h"
#include "framework/sprites/Animation.h"
#include "framework/sprites/ArmatureWrapper.h"
#include "framework/sprites/ClickImg.h"
#include "framework/sprites/RegionSprite.h"
#include "kit/audio/SoundChannel.h"
#include "kit/core/Juggler.h"
#include "kit/display/Button.h"
#include "kit/display/Image.h"
#include "kit/display/Quad.h"
#include "kit/display/TextField.h"
#include "kit/runtime/Log.h"
#include "kit/textures/Texture.h"
#include "kit/textures/TextureAtlas.h"

namespace framework {

namespace {
// Prefix of the listener keys: binding the handler "onNavigate" registers it under
// "ScreenBase.onNavigate".
const std::string KEY = "ScreenBase";
}  // namespace

// ---- handlers and sounds

ScreenBase::Handler ScreenBase::fGetMethod(const std::string& name) {
    auto it = _handlers.find(name);
    if (it == _handlers.end()) {
        kit::trace("ScreenBase fGetMethod > no function found called ", name);
        return {};
    }
    // The returned handler holds the screen weakly, so a listener left on a longer-lived target
    // neither keeps the screen alive nor acts once it is gone. sharedFromThis() needs a shared_ptr
    // to own the screen already, which rules out calls from a constructor.
    std::weak_ptr<ScreenBase> weak = std::static_pointer_cast<ScreenBase>(sharedFromThis());
    auto fn = it->second;
    return [weak, fn](kit::Event& e) {
        if (auto s = weak.lock()) fn(*s, e);
    };
}

// For an unknown name fGetMethod() logs and returns an empty function, and no listener is added.
// The screen is passed as owner, the same value dispose() gives to removeListenersOf().
void ScreenBase::bindListener(kit::EventDispatcher& target, const std::string& type, const std::string& handlerName) {
    auto fn = fGetMethod(handlerName);
    if (fn) target.addEventListener(type, this, KEY + "." + handlerName, std::move(fn));
}

std::shared_ptr<kit::SoundChannel> ScreenBase::playSndById(const std::string& id) {
    const auto& audio = screenData->audio();
    auto it = audio.find(id);
    if (it == audio.end()) {
        kit::trace("No audio found for id: ", id);
        return nullptr;
    }
    return playAudioByData(*it->second);
}

// Returns null only when the sound yields no channel. A callback naming no known handler is
// logged, and the sound plays on without it.
std::shared_ptr<kit::SoundChannel> ScreenBase::playAudioByData(const AudioData& item) {
    auto channel = SndMgr::inst().playSndByData(item);
    if (!channel) {
        kit::trace("playAudioByData - channel is nil ", item.itemId());
        return nullptr;
    }
    if (!item.callback().empty()) {
        kit::trace("adding callback to sound: ", item.callback());
        auto it = _handlers.find(item.callback());
        if (it == _handlers.end()) {
            kit::trace("method not found: ", item.callback());
        } else {
            auto fn = it->second;
            auto self = std::static_pointer_cast<ScreenBase>(sharedFromThis());
            std::weak_ptr<ScreenBase> weak = self;
            // The owner passed here is what dispose() unbinds by; the function itself keeps only a
            // weak reference.
            SndMgr::inst().bindSoundComplete(channel, self, [weak, fn](kit::Event& e) {
                if (auto s = weak.lock()) fn(*s, e);
            });
        }
    }
    return channel;
}

void ScreenBase::stopSndById(const std::string& id) { SndMgr::inst().stopSndById(id); }

// ---- navigation

bool ScreenBase::mayLeave(const std::string& id, bool isTransition) const {
    // With no check installed, every request passes.
    return !_navigationCheck || _navigationCheck(id, isTransition);
}

void ScreenBase::onNavigate(kit::Event& event) {
    // Only buttons navigate; an image's or region's event reaching here does nothing.
    auto* target = dynamic_cast<kit::Button*>(event.target());
    if (!target) return;
    // Buttons are matched by address, since the event carries the object and not its id. A
    // transitionid wins over a screenid: with "fade" and "menu" both set, the screen leaves by
    // "fade" and "menu" is never read.
    for (const auto& [id, btn] : buttons) {
        if (btn.get() != target) continue;
        auto item = screenData->buttonData().find(id);
        if (item != screenData->buttonData().end()) {
            if (!item->second->transitionid().empty()) {
                navigateWithTransitionData(item->second->transitionid());
                return;
            }
            if (!item->second->screenid().empty()) {
                navigateWithoutTransition(item->second->screenid());
                return;
            }
        }
        kit::trace("ScreenBase onNavigate > no screenid or transitionid found on button ", id);
        return;
    }
    kit::trace("ScreenBase onNavigate > button id not found!");
}

// NEXT_SCREEN serves as a transition id, so the manager's check passes only if this screen's own
// description has a transition under it.
void ScreenBase::nextScreen(kit::Event&) {
    if (!mayLeave(Statics::NEXT_SCREEN, true)) return;
    stopScreen();
    navigateWithTransitionData(Statics::NEXT_SCREEN);
}

void ScreenBase::previousScreen(kit::Event&) {
    if (!mayLeave(Statics::PREVIOUS_SCREEN, true)) return;
    stopScreen();
    navigateWithTransitionData(Statics::PREVIOUS_SCREEN);
}

void ScreenBase::navigateWithTransitionData(const std::string& transitionId) {
    // An unknown id, or a second request, is refused before the screen shuts itself down.
    if (!mayLeave(transitionId, true)) return;
    setTouchable(false);
    kit::trace("navigateWithTransitionData ", transitionId);
    stopScreen();
    // Listeners run inside the dispatch and may release the screen; this reference keeps it alive
    // until the call returns.
    auto keep = sharedFromThis();
    dispatchEventWith(Events::EVT_NAV_BY_DATA, false, transitionId);
}

// Here the id names a screen, not a transition, which the false tells the check. Touch goes off
// only after the check has passed, so a refused request leaves the screen usable.
void ScreenBase::navigateWithoutTransition(const std::string& screenId) {
    if (!mayLeave(screenId, false)) return;
    setTouchable(false);
    stopScreen();
    auto keep = sharedFromThis();
    dispatchEventWith(Events::EVT_NAV_TO_SCREEN, false, screenId);
}

// Empties the screen's juggler but leaves it on the main clock, so whatever is added later still
// runs.
void ScreenBase::stopScreen() {
    if (juggler) juggler->purge();
}

// Takes the whole juggler off the main clock, so its contents stay in place and resume where they
// stopped, unlike after stopScreen(). The contains() test makes a repeated resume harmless.
void ScreenBase::pauseScreen(bool pause) {
    auto main = MainClock::get();
    if (!main || !juggler) return;
    if (pause)
        main->remove(juggler.get());
    else if (!main->contains(juggler.get()))
        main->add(juggler);
}

// ---- disposal

bool ScreenBase::layoutMode() const { return screenData && screenData->showLayoutInfo(); }

// The first table holding the id wins, so an image "logo" hides a button "logo". Skeletons and
// input fields are not searched.
std::shared_ptr<kit::DisplayObject> ScreenBase::lookUpItem(const std::string& id) const {
    auto lookIn = [&id](const auto& table) -> std::shared_ptr<kit::DisplayObject> {
        auto it = table.find(id);
        return it == table.end() ? nullptr : it->second;
    };
    if (auto found = lookIn(images)) return found;
    if (auto found = lookIn(animations)) return found;
    if (auto found = lookIn(buttons)) return found;
    if (auto found = lookIn(regions)) return found;
    return lookIn(textfields);
}

void ScreenBase::logMissingItem(const std::string& id) const {
    // insert() reports true only for a new id, so an item asked for repeatedly is logged once per
    // screen object.
    if (_missingLogged.insert(id).second) kit::trace(screenId(), " > missing item: ", id);
}

// Order matters: listeners and sound callbacks go first so that none runs on a half-dismantled
// screen, display objects go before the atlases they draw from, and the juggler outlasts the
// animations and skeletons, which have to be removed from it. A second call returns at once.
void ScreenBase::dispose() {
    if (isDisposed()) return;
    kit::trace("Disposing ScreenBase ", screenId());
    for (const auto& weak : _listenedTo)
        if (auto target = weak.lock()) target->removeListenersOf(this);
    _listenedTo.clear();
    if (screenData) SndMgr::inst().fClearSounds(screenData->carryOverLoops());
    SndMgr::inst().unbindSoundComplete(this);
    disposeBg();
    disposeFonts();
    disposeImages();
    disposeButtons();
    disposeFields();
    disposeAnimations();
    disposeSkeletons();
    disposeRegions();
    disposeInputFields();
    disposeAtlases();
    disposeJuggler();
    _navigationCheck = nullptr;
    kit::Sprite::dispose();
}

void ScreenBase::disposeBg() {
    if (_tiledBg) _tiledBg->dispose();
    _tiledBg.reset();
    if (bgQuad) bgQuad->removeFromParent(true);
    bgQuad.reset();
    bgImage.reset();
}

void ScreenBase::disposeFonts() {
    for (const auto& [id, name] : fonts) kit::TextField::unregisterBitmapFont(name, true);
    fonts.clear();
}

void ScreenBase::disposeImages() {
    images.clear();
    if (spImages) spImages->removeFromParent(true);
    spImages.reset();
}

void ScreenBase::disposeButtons() {
    buttons.clear();
    if (spButtons) spButtons->removeFromParent(true);
    spButtons.reset();
}

void ScreenBase::disposeFields() { textfields.clear(); }

void ScreenBase::disposeAnimations() {
    for (const auto& [id, anim] : animations) {
        // Removed from the juggler first, so that it cannot advance an animation already disposed.
        if (juggler) juggler->remove(anim.get());
        anim->dispose();
    }
    animations.clear();
    if (spAnimations) spAnimations->removeFromParent(true);
    spAnimations.reset();
}

void ScreenBase::disposeSkeletons() {
    for (auto& [key, pending] : _bonesFactories) pending->dispose();
    _bonesFactories.clear();
    for (const auto& [id, wrapper] : skeletons) {
        if (juggler) juggler->remove(wrapper.get());
        wrapper->dispose();
    }
    skeletons.clear();
}

void ScreenBase::disposeRegions() {
    regions.clear();
    if (spRegions) spRegions->removeFromParent(true);
    spRegions.reset();
}

void ScreenBase::disposeInputFields() { inputFields.clear(); }

void ScreenBase::disposeAtlases() {
    const auto& carried = Assets::fGetCarriedOver();
    for (const auto& [id, atlas] : textureAtlases) {
        auto c = carried.find(id);
        // An atlas survives only if the carried table has the same object under the same id. If
        // "ui" is carried as atlas A and this screen holds A, it is kept for the next screen; if
        // this screen holds another atlas B as "ui", B is disposed.
        if (c != carried.end() && c->second == atlas) {
            kit::trace("NOT DISPOSING ", id);
            continue;
        }
        kit::trace("disposing atlas ", id);
        if (atlas) atlas->dispose();
    }
    textureAtlases.clear();
}

void ScreenBase::disposeJuggler() {
    if (!juggler) return;
    // The main clock may already be gone; the screen's juggler is still emptied and released.
    if (auto main = MainClock::get()) main->remove(juggler.get());
    juggler->purge();
    juggler.reset();
}

}  // namespace framework
