#pragma once
// The end of the harp game: the chicken runs past, then the six Pomkins walk in from the left, lift the harp
// and carry it off to the right, the blue one left behind running after them. It asks its screen for the
// sounds ("onRequestSound") and tells it when all is over ("onAnimDone"). It takes no touches.
#include <memory>
#include <string>
#include <vector>

#include "framework/sprites/ArmatureWrapper.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/character/HarpPomkin.h"

namespace story::harp {

class OutroAnimation : public kit::Sprite {
public:
    static inline const std::string REQUEST_SOUND = "onRequestSound";
    struct SoundRequest {
        std::string id;
    };
    static constexpr double WALK_TIME = 2, LIFT_DELAY = 0.5, LIFT_TIME = 0.8, LIFT_Y = -60, EXIT_PAUSE = 0.6,
                            CARRY_TIME = 4, BLUE_WAIT = 3, PAST_EDGE = 60, CHICKEN_START = 50;

    static std::shared_ptr<OutroAnimation> create(const DisplayTable& images,
                                                  const std::shared_ptr<framework::ArmatureWrapper>& chicken,
                                                  const std::shared_ptr<kit::Juggler>& clock, int stageW,
                                                  int stageH);
    OutroAnimation(const std::shared_ptr<framework::ArmatureWrapper>& chicken,
                   const std::shared_ptr<kit::Juggler>& clock, int stageW, int stageH);

    void start();
    // Back to the state before start; returns the nine harp pictures for the caller to put back.
    std::vector<std::shared_ptr<kit::DisplayObject>> reset();
    void dispose() override;

    const std::vector<std::shared_ptr<HarpPomkin>>& pomkins() const { return _vPomkins; }
    const std::shared_ptr<kit::Sprite>& harpSprite() const { return _harpSprite; }
    const std::vector<std::shared_ptr<kit::DisplayObject>>& harpParts() const { return _harpParts; }

private:
    void build(const DisplayTable& images);
    void placeChicken();
    void onChickenDone();
    void onWalkedIn();
    void onLifted();
    void exit();
    void requestSound(const std::string& id);
    void listenToChicken(bool on);
    void cancelExit();

    std::vector<std::shared_ptr<HarpPomkin>> _vPomkins;
    int _screenH;
    int _screenW;
    std::shared_ptr<framework::ArmatureWrapper> _chicken;
    std::weak_ptr<kit::Juggler> _juggler;
    std::vector<std::shared_ptr<kit::DisplayObject>> _harpParts;
    std::shared_ptr<kit::Sprite> _harpSprite;
    std::shared_ptr<kit::DelayedCall> _exit;
};

}  // namespace story::harp
