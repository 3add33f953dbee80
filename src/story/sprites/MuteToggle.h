#pragma once
// The sound on/off switch of the settings panel: shows "icon_snd_off" while the audio manager is muted and
// "icon_snd_on" otherwise; a touch that began on it flips the mute flag where it ends.
#include <memory>

#include "kit/core/Event.h"
#include "kit/display/Sprite.h"

namespace story {

class MuteToggle : public kit::Sprite {
public:
    // Takes both icons as its children (off below on) and the off icon's place as its own. Either icon may be
    // missing (logged); the toggle then shows what it has.
    MuteToggle(std::shared_ptr<kit::DisplayObject> off, std::shared_ptr<kit::DisplayObject> on);
    static std::shared_ptr<MuteToggle> create(std::shared_ptr<kit::DisplayObject> off,
                                              std::shared_ptr<kit::DisplayObject> on) {
        return std::make_shared<MuteToggle>(std::move(off), std::move(on));
    }

    // Touch on or off for the toggle and both icons.
    void enable(bool on);
    void updateGfx();
    // Stops listening and gives the icons back (detached; the screen owns them).
    void dispose() override;

private:
    void onTouch(kit::Event& event);
    void toggleMute();

    std::shared_ptr<kit::DisplayObject> _imgSndIsOff;
    std::shared_ptr<kit::DisplayObject> _imgSndIsOn;
    bool _pressed = false;
};

}  // namespace story
