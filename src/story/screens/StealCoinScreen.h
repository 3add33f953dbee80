#pragma once
// Game 10, taking the giant's coin sack: nine coins tumble in from the top edge and keep bouncing; the child
// drags each into the giant's sack, which opens while a coin is held. The first coin in brings the giant's
// head up; he then follows the finger, looks worried at every pick-up and angry at every coin that goes in.
// The ninth coin's star burst completes the game.
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/PassiveTimer.h"
#include "framework/utils/RandomList.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/steal_coins/CoinSack.h"
#include "story/sprites/steal_coins/CoinSprite.h"
#include "story/sprites/steal_coins/GiantHead.h"

namespace story {

class StealCoinScreen : public YarnixScreenBase {
public:
    static constexpr int NUM_COINS = 10;     // the pool; one less is released, fills the sack and completes
    static constexpr int TOTAL = NUM_COINS - 1;
    static constexpr double RELEASE_DELAY = 0.25;
    static constexpr double HIT_RADIUS = 60;
    static constexpr double COMPLETE_DELAY = 1;

    StealCoinScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void onReplay(kit::Event* event) override;
    // The screen and the background picture touchable or not; the screen's touch listener held once.
    void enableTouch(bool enable);
    void dispose() override;

    // Whether a coin at (x, y) of the images layer is in the sack's mouth.
    bool onTarget(double x, double y) const;

    bool built() const { return _coinSack != nullptr; }
    const std::vector<std::shared_ptr<CoinSprite>>& coins() const { return _vCoins; }
    const std::shared_ptr<CoinSack>& sack() const { return _coinSack; }
    const std::shared_ptr<GiantHead>& giant() const { return _giant; }
    const std::shared_ptr<kit::Sprite>& backLayer() const { return _coinBackLayer; }
    const std::shared_ptr<kit::Sprite>& frontLayer() const { return _coinFrontLayer; }
    const std::shared_ptr<kit::Sprite>& imagesLayer() const { return spImages; }
    const std::shared_ptr<framework::PassiveTimer>& startTimer() const { return _startTimer; }

protected:
    void initScreen() override;
    void startScreen() override;
    void onParticlesComplete(kit::Event& event) override;

private:
    // The first item of the description's contract this game lacks, or "".
    std::string missingItem() const;
    void startPlay();
    void releaseCoin();
    void playNext(framework::RandomList<std::string>& list);

    void onCoinPress(CoinSprite& coin);
    void onCoinMove(CoinSprite& coin);
    void onCoinRelease(CoinSprite& coin);
    void onGiantShown(kit::Event& event);
    void onTouch(kit::Event& event);

    std::shared_ptr<StealCoinScreen> self() {
        return std::static_pointer_cast<StealCoinScreen>(sharedFromThis());
    }
    template <class Fn>
    auto weakly(Fn fn) {
        std::weak_ptr<StealCoinScreen> weak = self();
        return [weak, fn](kit::Event& e) {
            if (auto s = weak.lock(); s && !s->isDisposed()) (s.get()->*fn)(e);
        };
    }

    std::vector<std::shared_ptr<CoinSprite>> _vCoins;
    std::shared_ptr<framework::PassiveTimer> _startTimer;
    std::shared_ptr<CoinSack> _coinSack;
    std::shared_ptr<GiantHead> _giant;
    std::shared_ptr<kit::Sprite> _coinBackLayer, _coinFrontLayer;
    std::shared_ptr<CoinSprite::SoundList> _sfxBounce;
    framework::RandomList<std::string> _sfxDrop, _sfxCollect, _sfxAngry, _sfxWorried, _sfxAppear, _sfxParticles;
};

}  // namespace story
