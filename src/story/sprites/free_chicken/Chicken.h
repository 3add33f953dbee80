#pragma once
// The chicken of the maze game: it wraps the screen's skeletal armature "chicken", idles and clucks now and then,
// lays an egg when tapped (the first egg) or when the screen asks, and at the end breaks free and flies. It tells
// the screen of a tap ("onRelease"), a finished lay ("onAnimDone") and the start of its flight ("onComplete").
#include <memory>
#include <string>

#include "framework/sprites/ArmatureWrapper.h"
#include "framework/utils/RandomList.h"
#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"
#include "kit/display/Sprite.h"

namespace story {

class Chicken : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_CLUCK = 1;
    static constexpr int STATE_LAY = 3;
    static constexpr int STATE_ESCAPE = 4;
    static constexpr int STATE_FLY = 5;
    static constexpr double LAY_SFX_DELAY = 0.6;
    static constexpr double CLUCK_VOLUME = 0.4;
    static constexpr double QUICK_CLUCK_CHANCE = 0.8;
    static inline const std::string MOTION_IDLE = "chicken_idle";
    static inline const std::string MOTION_LAY = "chicken_lay";
    static inline const std::string MOTION_CLUCK = "chicken_cluck";
    static inline const std::string MOTION_ESCAPE = "chicken_free";
    static inline const std::string MOTION_FLY = "chicken_fly";

    static std::shared_ptr<Chicken> create(std::shared_ptr<framework::ArmatureWrapper> anim, double x = 0);
    Chicken() = default;

    double eggX() const { return _eggX; }
    double eggY() const { return _eggY; }
    int state() const { return _nChickenState; }
    int clucker() const { return _nClucker; }
    bool flipper() const { return _flipper; }
    double laySfxTime() const { return _nLaySfxTime; }
    bool touchEnabled() const { return _touchOn; }
    const std::shared_ptr<framework::ArmatureWrapper>& anim() const { return _anim; }

    void setEggPos();
    void enableTouch(bool on);
    void layEgg();
    void freeChicken();
    void cluck();
    void advanceTime(double seconds) override;
    void reset();
    void dispose() override;

    // The frames before the next cluck for a draw r in [0, 1): 2 x fps + floor(r x 4 x fps).
    static int cluckDelay(double r, int fps);
    // The armature's end of a motion (its "complete").
    void onAnimComplete();

private:
    void build(std::shared_ptr<framework::ArmatureWrapper> anim, double x);
    void randomCluckDelay();
    void animate(const std::string& motion);
    void listen();
    void stopListening();
    void flyAway();
    void onTouch(kit::Event& event);

    std::shared_ptr<framework::ArmatureWrapper> _anim;
    double _startX = 0, _startY = 0;
    double _eggX = 0, _eggY = 0;
    framework::RandomList<std::string> _cluckSfx;
    framework::RandomList<std::string> _laySfx;
    int _nClucker = 0;
    double _nLaySfxTime = 0;
    bool _flipper = true;
    int _nChickenState = STATE_IDLE;
    bool _touchOn = false;
    std::weak_ptr<kit::EventDispatcher> _listeningOn;
    kit::ListenerId _completeListener = 0;
};

}  // namespace story
