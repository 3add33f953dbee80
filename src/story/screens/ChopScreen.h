#pragma once
// Game 14, chopping the beanstalk down: horizontal strokes of a finger across the chopping section are axe
// blows; each throws chips and shows a deeper notch, and the tenth fells the top of the stalk, which topples
// over with a bounce and a crash while the Pomkins smile. The giant's hand sweeps across now and then.
#include <memory>
#include <string>
#include <vector>

#include "framework/gestures/GestureInfo.h"
#include "framework/motion/BounceX.h"
#include "framework/utils/RandomList.h"
#include "kit/core/Tween.h"
#include "kit/display/Quad.h"
#include "story/screens/YarnixScreenBase.h"

namespace framework {
class SwipeGesture;
}

namespace story {

class ChoppedStalk;
class ChopFragment;
class GiantHand;
class Pomkin;

class ChopScreen : public YarnixScreenBase {
public:
    static constexpr int POOL_SIZE = 30;
    static constexpr int MAX_FRAGS = 20;
    static constexpr double STROKE_TIME = 0.3;
    static constexpr double AREA_RISE = 20;      // the stroke area sits this far above the stage's middle
    static constexpr double CHIP_SPREAD = 15;
    static constexpr double FALL_TIME = 2.5;
    static constexpr double FALL_ROTATION = 1.57;
    static constexpr double FALL_RISE = 12;
    static constexpr double CRASH_AFTER = 0.7;
    static constexpr double COMPLETE_DELAY = 2;
    static constexpr double GROUND_RISE = 100;   // the Pomkins' ground line above the bottom edge

    ChopScreen(std::shared_ptr<kit::DisplayObjectContainer> parent, std::shared_ptr<framework::ScreenData> data);

    // Chips a stroke throws: its mean speed in px per 16 ms, none for a zero duration, at most max.
    static int chipCount(double distance, int durationMs, int max = MAX_FRAGS);

    void onReplay(kit::Event* event) override;
    void dispose() override;

    const std::shared_ptr<ChoppedStalk>& stalk() const { return _choppedStalk; }
    const std::shared_ptr<GiantHand>& hand() const { return _hand; }
    const std::shared_ptr<framework::SwipeGesture>& swipe() const { return _swipe; }
    const std::shared_ptr<kit::Sprite>& topple() const { return _topple; }
    const std::vector<std::shared_ptr<ChopFragment>>& fragments() const { return _vFragments; }
    const std::vector<std::shared_ptr<Pomkin>>& pomkins() const { return _vPomkins; }
    const std::shared_ptr<kit::Tween>& fallTween() const { return _fallTween; }
    const std::shared_ptr<kit::Sprite>& imageLayer() const { return spImages; }
    bool crashed() const { return _crashed; }
    // One blow as the stroke detector reports it (the end point in stage coordinates).
    void blow(const framework::GestureInfo& info);

protected:
    void initScreen() override;
    void startScreen() override;

private:
    std::shared_ptr<ChopScreen> self() { return std::static_pointer_cast<ChopScreen>(sharedFromThis()); }
    std::shared_ptr<kit::DisplayObject> image(const std::string& id) const;
    void listenToStalk();
    void makePomkins();
    void onStalkFelled();
    void throwChip(double x, double y, double direction);
    bool built() const { return _choppedStalk != nullptr; }

    std::shared_ptr<ChoppedStalk> _choppedStalk;
    std::shared_ptr<kit::Quad> _bgQuad;
    std::shared_ptr<framework::SwipeGesture> _swipe;
    std::shared_ptr<kit::Sprite> _topple;
    std::vector<std::shared_ptr<ChopFragment>> _vFragments;
    std::vector<std::shared_ptr<Pomkin>> _vPomkins;
    int _maxFrags = MAX_FRAGS;
    std::shared_ptr<GiantHand> _hand;
    std::shared_ptr<framework::BounceX> _arrowL, _arrowR;
    framework::RandomList<std::string> _sfxAxe;
    double _stalkX = 0, _stalkY = 0;
    double _topChopX = 0, _topChopY = 0;
    std::shared_ptr<kit::Tween> _fallTween;
    bool _crashed = false;
};

}  // namespace story
