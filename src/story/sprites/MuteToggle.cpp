/*
 * Shows one of two icons according to the sound manager's mute flag and flips that flag when a
 * touch is completed. enable() attaches the listener, onTouch() pairs press with release, and
 * updateGfx() picks the icon after the flip. The flag is kept in the sound manager alone, so a
 * change made elsewhere shows only after another updateGfx().
 */
#include "story/sprites/MuteToggle.h"

#include "framework/audio/SndMgr.h"
#include "kit/input/TouchEvent.h"
#include "kit/runtime/Log.h"

namespace story {

MuteToggle::MuteToggle(std::shared_ptr<kit::DisplayObject> off, std::shared_ptr<kit::DisplayObject> on)
    : _imgSndIsOff(std::move(off)), _imgSndIsOn(std::move(on)) {
    if (!_imgSndIsOff) kit::trace("MuteToggle > missing image: icon_snd_off");
    if (!_imgSndIsOn) kit::trace("MuteToggle > missing image: icon_snd_on");
    // Read before the loop sets the icons to (0, 0): the toggle takes over the place, and the
    // icons sit at its origin.
    auto place = _imgSndIsOff ? _imgSndIsOff : _imgSndIsOn;
    if (place) setPosition(place->x(), place->y());
    for (const auto& icon : {_imgSndIsOff, _imgSndIsOn}) {
        if (!icon) continue;
        addChild(icon);
        icon->setPosition(0, 0);
    }
    updateGfx();
}

void MuteToggle::enable(bool on) {
    setTouchable(on);
    if (_imgSndIsOff) _imgSndIsOff->setTouchable(on);
    if (_imgSndIsOn) _imgSndIsOn->setTouchable(on);
    // Removed even when enabling, so that repeated calls leave one listener; two would flip the
    // flag twice per touch.
    removeEventListener(kit::Event::TOUCH, this, "toggle");
    _pressed = false;
    // The listener lives on the toggle itself, so it goes with it.
    if (on) addEventListener(kit::Event::TOUCH, this, "toggle", [this](kit::Event& e) { onTouch(e); });
}

void MuteToggle::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    if (!te) return;
    auto touch = te->getTouch(this);
    if (!touch) return;
    if (touch->phase() == kit::TouchPhase::BEGAN) {
        _pressed = true;
    } else if (touch->phase() == kit::TouchPhase::ENDED) {
        // A release without a press seen here is ignored, for instance when enable() cleared the
        // flag in mid-touch.
        if (_pressed) {
            toggleMute();
            updateGfx();
        }
        _pressed = false;
    }
}

void MuteToggle::toggleMute() {
    auto& snd = framework::SndMgr::inst();
    snd.setMuted(!snd.muted());
}

void MuteToggle::updateGfx() {
    bool muted = framework::SndMgr::inst().muted();
    if (_imgSndIsOff) _imgSndIsOff->setVisible(muted);
    if (_imgSndIsOn) _imgSndIsOn->setVisible(!muted);
}

void MuteToggle::dispose() {
    if (isDisposed()) return;
    removeListenersOf(this);
    for (const auto& icon : {_imgSndIsOff, _imgSndIsOn})
        if (icon && icon->parent() == this) removeChild(icon);
    _imgSndIsOff = _imgSndIsOn = nullptr;
    kit::Sprite::dispose();
}

}  // namespace story
