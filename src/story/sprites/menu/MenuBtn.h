#pragma once
// A game's button on the menu map: its locked, unlocked and played pictures (played in front), set from the
// game's progress; a touch that ends on it sends "onClick".
#include <memory>
#include <string>

#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"

namespace story {

class MenuBtn : public kit::Sprite {
public:
    MenuBtn(std::shared_ptr<kit::DisplayObject> locked, std::shared_ptr<kit::DisplayObject> unlocked,
            std::shared_ptr<kit::DisplayObject> played);
    static std::shared_ptr<MenuBtn> create(std::shared_ptr<kit::DisplayObject> locked,
                                           std::shared_ptr<kit::DisplayObject> unlocked,
                                           std::shared_ptr<kit::DisplayObject> played) {
        return std::make_shared<MenuBtn>(std::move(locked), std::move(unlocked), std::move(played));
    }

    const std::string& id() const { return _id; }
    double btnX() const { return _btnX; }
    double btnY() const { return _btnY; }

    void enable(bool unlocked, bool completed);
    // Cross-fades from locked to unlocked in 0.5 s on clock, then takes touches.
    void showUnlockTransition(const std::shared_ptr<kit::Juggler>& clock);
    void reset();  // hides all three pictures
    void enableTouch(bool on);
    void dispose() override;

private:
    void onTouch(kit::Event& event);
    void cancelTweens();
    std::shared_ptr<kit::DisplayObject> _locked, _unlocked, _played;
    std::weak_ptr<kit::Juggler> _tweenClock;
    std::string _id;
    double _btnX = 0, _btnY = 0;
};

}  // namespace story
