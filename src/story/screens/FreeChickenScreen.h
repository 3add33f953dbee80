#pragma once
// Game 11, freeing the chicken: a tap on the chicken lays an egg, which walks to the middle of a maze of dots;
// the child draws a path with a finger and the egg walks it into the cup shown at one of six places. After three
// eggs in three different cups the chicken breaks free and flies off.
#include <memory>
#include <string>

#include "framework/utils/RandomList.h"
#include "kit/core/DelayedCall.h"
#include "kit/core/Tween.h"
#include "story/screens/YarnixScreenBase.h"
#include "story/sprites/free_chicken/Chicken.h"
#include "story/sprites/free_chicken/Egg.h"
#include "story/sprites/free_chicken/Maze.h"

namespace story {

class FreeChickenScreen : public YarnixScreenBase {
public:
    static constexpr int TOTAL_TARGETS = 3;
    static constexpr double CUP_TIME = 1;    // the egg sits in its cup
    static constexpr double NEXT_EGG_TIME = 2;
    static constexpr double FLY_TIME = 1;
    static constexpr double FLY_X = 100, FLY_Y = -100;

    FreeChickenScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    void onReplay(kit::Event* event) override;
    void dispose() override;

    const std::shared_ptr<Maze>& maze() const { return _oMaze; }
    const std::shared_ptr<Egg>& egg() const { return _egg; }
    const std::shared_ptr<Chicken>& chicken() const { return _chicken; }
    int targetsLeft() const { return _nTargets; }
    bool stepPending() const { return _delayedNext != nullptr; }
    bool flying() const { return _flyTween != nullptr; }

protected:
    void initScreen() override;
    void onBonesTextureParsed(kit::Event& event) override;

private:
    void initEgg();
    void initMaze();
    void shuffleCups();
    void initChicken();
    void onClickChicken();
    void onEggLaid();
    void nextTarget();
    void onEggReady();
    void onEggReachTarget();
    void onEggJumped(int index);
    void eggFinished(int index);
    void chickenEscape();
    void onChickenFree();
    void onFlownOff();
    void disposeDelayedCall();
    void disposeChicken();
    void delayNext(std::function<void(FreeChickenScreen&)> step, double delay);

    std::shared_ptr<framework::ClickImg> getCupImg(int n) const;
    std::shared_ptr<framework::ClickImg> getEggInCupImg(int n) const;
    std::shared_ptr<framework::ClickImg> image(const std::string& id) const;
    void hideImg(const std::string& id) const;
    std::shared_ptr<kit::Texture> bgTexture(const std::string& name) const;

    std::shared_ptr<FreeChickenScreen> self() {
        return std::static_pointer_cast<FreeChickenScreen>(sharedFromThis());
    }

    std::shared_ptr<Maze> _oMaze;
    std::shared_ptr<Egg> _egg;
    std::shared_ptr<Chicken> _chicken;
    framework::RandomList<int> _cups;
    int _nTargets = TOTAL_TARGETS;
    int _nTotalTargets = TOTAL_TARGETS;
    std::shared_ptr<kit::DelayedCall> _delayedNext;
    std::shared_ptr<kit::Tween> _flyTween;
};

}  // namespace story
