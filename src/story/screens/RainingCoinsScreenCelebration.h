#pragma once
// The base of the last game's screen: 2-s ticks on the screen's clock; at the start and at every tick the next
// member of a shuffled parade (six mascots, the harp, the egg, and the chicken once it unpacks) performs along
// the ground line; from 20 s the quick music takes over; at 30 s the game is complete.
#include <memory>

#include "framework/utils/PassiveTimer.h"
#include "framework/utils/RandomList.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/raining_coins/celebration/ChickenPopup.h"
#include "story/sprites/raining_coins/celebration/Harp.h"
#include "story/sprites/raining_coins/celebration/ICelebratable.h"

namespace story {

class RainingCoinsScreenCelebration : public YarnixScreenBase {
public:
    static constexpr double PERIOD = 2;
    static constexpr double TOTAL_GAME_TIME = 30;
    static constexpr double SPEEDUP_TIME = 20;
    static inline const std::string QUICK_MUSIC = "quick_music";
    static inline const std::string MUSIC = "music";

    RainingCoinsScreenCelebration(std::shared_ptr<kit::DisplayObjectContainer> parent,
                                  std::shared_ptr<framework::ScreenData> data);

    void onReplay(kit::Event* event) override;
    void dispose() override;

    bool playingQuickMusic() const { return _playingQuickMusic; }
    const std::shared_ptr<framework::PassiveTimer>& timer() const { return _timer; }
    const framework::RandomList<std::shared_ptr<ICelebratable>>& characters() const { return _characters; }
    const std::shared_ptr<Harp>& harp() const { return _harp; }
    const std::shared_ptr<ChickenPopup>& chicken() const { return _chicken; }
    double groundY() const { return _charY; }

protected:
    void initScreen() override;
    void startScreen() override;
    void onBonesTextureParsed(kit::Event& event) override;
    virtual void onTimer();
    void checkTimeProgress();
    void createTimer();
    void disposeTimer();
    void disposeCharacters();

    bool _playingQuickMusic = false;
    std::shared_ptr<Harp> _harp;
    std::shared_ptr<ChickenPopup> _chicken;
    double _charY = 0;
    std::shared_ptr<framework::PassiveTimer> _timer;
    framework::RandomList<std::shared_ptr<ICelebratable>> _characters;
    bool _built = false;

private:
    void createPomkins();
    void createHarp();
    void createEgg();
};

}  // namespace story
