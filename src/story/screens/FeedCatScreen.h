#pragma once
// Game 9, feeding the grumpy cat: a tap on the glowing door brings the cat up, hissing; five treats are offered
// one by one and the child drags each to the cat's mouth. Holding a treat calms the cat; after the fifth meal
// it purrs, falls asleep and slides away, the door opens and the torches light.
#include <memory>
#include <string>
#include <vector>

#include "framework/utils/RandomList.h"
#include "kit/core/DelayedCall.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/PulseAlpha.h"
#include "story/sprites/cat/Cat.h"
#include "story/sprites/cat/CatTreat.h"

namespace story {

class FeedCatScreen : public YarnixScreenBase {
public:
    static constexpr int NUM_TREATS = 5;
    static constexpr double SHADOW_DISTANCE = 6;
    static constexpr double TREAT_DELAY = 1;
    static constexpr double COMPLETION_DELAY = 3;
    static constexpr double THUNDER_VOLUME = 0.5;
    static inline const std::vector<std::string> TREAT_IDS = {
        "blue_fish", "blue_heart", "blue_star", "yellow_fish", "yellow_heart", "yellow_star",
        "pink_fish", "pink_heart", "pink_star"};
    static inline const std::vector<std::string> SPOT_IDS = {"cl", "tl", "tc", "tr", "cr"};
    static inline const std::vector<std::string> FIRE_IDS = {"flame_l", "flicker_l", "flame_r", "flicker_r"};
    static inline const std::string TREAT_NAME = "treat";  // every treat's name, so a finger finds the one shown

    // The shadow picture of a treat id, by the first shape word it contains (fish, heart, star).
    static std::string shadowOf(const std::string& treatId);
    // The ids of the description contract that the built screen lacks (a background picture counts as "bg").
    std::vector<std::string> missingContract() const;

    FeedCatScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void afterBuild() override;
    void advanceTime(double seconds) override;
    void onClickDoor(kit::Event& event);
    void enableTouch(bool on);
    void onReplay(kit::Event* event) override;
    void dispose() override;

    const std::shared_ptr<Cat>& cat() const { return _cat; }
    const std::vector<std::shared_ptr<CatTreat>>& treats() const { return _vTreats; }
    std::shared_ptr<CatTreat> treatById(int id) const;
    int draggingTreat() const { return _nDraggingTreat; }
    bool sfxBusy() const { return _bSfxBusy; }
    int idleTimer() const { return _nIdleTimer; }
    int idleDelay() const { return _nIdleDelay; }
    int thunderTimer() const { return _nThunderTimer; }
    int thunderDelay() const { return _nThunderDelay; }
    bool treatPending() const { return _delayedCall != nullptr; }
    const std::shared_ptr<PulseAlpha>& doorPulse() const { return _oDoorPulse; }
    const std::shared_ptr<kit::Image>& background() const { return bgImage; }

protected:
    void initScreen() override;
    void startScreen() override;
    void particleFX(kit::DisplayObject& item) override;

private:
    void initTreats();
    void createTreat(int i, const std::string& treatId, const std::string& spotId);
    void activateTreat();
    void onTouch(kit::Event& event);
    void onPressTreat(CatTreat& treat);
    void onDropTreat(CatTreat& treat, kit::Point p);
    void onStartEating(kit::Event& event);
    void onTreatEaten(kit::Event& event);
    void catSFX(const std::string& id);
    void onCatSfxEnd();
    void idleSfx();
    void catPacified();
    void rescaleBg();
    void scheduleTreat();
    void cancelTreat();
    void bindDoor();

    std::shared_ptr<FeedCatScreen> self() { return std::static_pointer_cast<FeedCatScreen>(sharedFromThis()); }
    template <class Fn>
    auto weakly(Fn fn) {
        std::weak_ptr<FeedCatScreen> weak = self();
        return [weak, fn](kit::Event& e) {
            if (auto s = weak.lock(); s && !s->isDisposed()) (s.get()->*fn)(e);
        };
    }

    std::shared_ptr<Cat> _cat;
    std::vector<std::shared_ptr<CatTreat>> _vTreats;
    std::vector<std::shared_ptr<CatTreat>> _holder;
    std::shared_ptr<kit::DelayedCall> _delayedCall;
    std::shared_ptr<PulseAlpha> _oDoorPulse;
    int _nDraggingTreat = -1;
    framework::RandomList<std::string> _angrySounds;
    framework::RandomList<std::string> _happySounds;
    bool _bSfxBusy = false;
    std::string _voiceId;  // the line that keeps the voice busy
    int _nIdleTimer = 0;
    int _nIdleDelay = 0;
    int _nThunderTimer = 0;
    int _nThunderDelay = 0;
};

}  // namespace story
