#pragma once
// Game 5, healing the bird: a sad bird has lost the five feathers of its right wing. They fall to the cloud
// bank, and the child drags each back onto its place on the wing. The bird brightens at every press, hops
// with joy at every feather that snaps in and droops at every miss; with the fifth it flies off the screen.
#include <memory>
#include <string>

#include "framework/utils/RandomList.h"
#include "kit/core/DelayedCall.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/healbird/Body.h"
#include "story/sprites/healbird/Head.h"
#include "story/sprites/healbird/Wing.h"

namespace story {

class HealBirdScreen : public YarnixScreenBase {
public:
    static constexpr double FEATHER_MARGIN = 5;
    static constexpr double FEATHER_SHOWING = 20;  // of a feather waiting above the top edge
    static constexpr double FEATHER_REST = 35;     // from the bottom edge to a fallen feather's middle
    static constexpr double DROP_TIME = 1;
    static constexpr double BEAK_DELAY = 1;

    HealBirdScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void onReplay(kit::Event* event) override;
    void dispose() override;

    int state() const { return _state; }
    bool featherDragged() const { return _featherDragged; }
    bool wingRepaired() const { return _wingRepaired; }
    const std::shared_ptr<Body>& body() const { return _body; }
    const std::shared_ptr<Head>& head() const { return _head; }
    const std::shared_ptr<Wing>& wingLeft() const { return _wingLeft; }
    const std::shared_ptr<Wing>& wingRight() const { return _wingRight; }
    bool beakClosePending() const { return _delayedBeak != nullptr; }

protected:
    void initScreen() override;
    void startScreen() override;

private:
    void placeFeathers();
    void setState(int state);
    void selectReaction();
    void playHappySound();
    void onHappySoundDone();

    void onTouch(kit::Event& event);
    void onWingOpened(kit::Event& event);
    void onWingPress(kit::Event& event);
    void onWingRelease(kit::Event& event);
    void onFeatherIn(kit::Event& event);
    void onFeatherMissed(kit::Event& event);
    void onFirstDrop(kit::Event& event);
    void onBodyComplete(kit::Event& event);

    std::shared_ptr<HealBirdScreen> self() {
        return std::static_pointer_cast<HealBirdScreen>(sharedFromThis());
    }
    template <class Fn>
    auto weakly(Fn fn) {
        std::weak_ptr<HealBirdScreen> weak = self();
        return [weak, fn](kit::Event& e) {
            if (auto s = weak.lock(); s && !s->isDisposed()) (s.get()->*fn)(e);
        };
    }

    bool _featherDragged = false;
    bool _wingRepaired = false;
    int _state;
    std::shared_ptr<Body> _body;
    std::shared_ptr<Head> _head;
    std::shared_ptr<Wing> _wingLeft, _wingRight;
    framework::RandomList<std::string> _sfxHappy;
    framework::RandomList<std::string> _sfxSelect;
    std::shared_ptr<kit::DelayedCall> _delayedBeak;
};

}  // namespace story
