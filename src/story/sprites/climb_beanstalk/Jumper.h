#pragma once
// The beanstalk climber: jumps in arcs onto leaves, into the nest and onto the pea pod when its screen says
// so, hops on the spot when a target is out of reach, blinks while it stands, and reports landings, items
// collected and the end of the climb by events.
#include <memory>
#include <string>

#include "framework/utils/RandomList.h"
#include "kit/core/DelayedCall.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/core/Tween.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/climb_beanstalk/Pt3.h"

namespace story {

class Leaf;
class Nest;
class PeaPod;

class Jumper : public kit::Sprite, public kit::IAnimatable {
public:
    using Layer = std::shared_ptr<kit::DisplayObjectContainer>;

    static constexpr double BEZIER_H = 100;      // arc height per second of flight
    static constexpr double PX_SEC = 300;        // flight speed
    static constexpr double FLIP_THRESHOLD = 300;  // longer jumps spin
    static constexpr double HOP_HEIGHT = 60;
    static constexpr double HOP_TIME = 0.3;
    static constexpr double HATCH_SFX_DELAY = 0.55;

    // Takes "character_shadow", "character", "eyes_open", "eyes_blink" and "character_jump" out of images;
    // start is in the coordinates of the layer the jumper climbs in.
    static std::shared_ptr<Jumper> create(double startX, double startY, const DisplayTable& images,
                                          const std::shared_ptr<kit::Juggler>& juggler);

    double trackingX() const { return _ptJump ? _ptJump->x : 0; }
    double trackingY() const { return _ptJump ? _ptJump->y : 0; }
    double trackingOffset() const { return _ptJump ? _ptJump->offset : 0; }
    bool isJumping() const { return _bJumping; }

    void jumpToLeaf(const std::shared_ptr<Leaf>& leaf, const Layer& layer);
    void jumpOnSpot(const Layer& layer);
    void jumpToNest(const std::shared_ptr<Nest>& nest, const Layer& layer);
    void jumpToPod(const std::shared_ptr<PeaPod>& pod, const Layer& layer);
    void landSfx();
    // The descending game's ending: after the final leaf, a jump down to the ground.
    void startDescent(const std::shared_ptr<Leaf>& leaf, const Layer& layer);
    void finish(const Layer& layer);
    void jumpDown(const Layer& layer);
    void doBlink();
    void reset();
    void dispose() override;
    void advanceTime(double time) override;

    // The pictures, for the screens' checks.
    const std::shared_ptr<kit::DisplayObject>& shadow() const { return _shadow; }
    const std::shared_ptr<kit::DisplayObject>& body() const { return _body; }
    const std::shared_ptr<kit::DisplayObject>& eyesOpen() const { return _eyesOpen; }
    const std::shared_ptr<kit::DisplayObject>& eyesBlink() const { return _eyesBlink; }
    const std::shared_ptr<kit::DisplayObject>& bodyJumping() const { return _bodyJumping; }
    int finishCounter() const { return _nFinishCounter; }
    int blinkTimeout() const { return _nBlinkTimeout; }

private:
    using EndFunction = void (Jumper::*)(const Layer&);

    void build(double startX, double startY, const DisplayTable& images, const std::shared_ptr<kit::Juggler>& juggler);
    std::shared_ptr<Jumper> self();
    void intoLayer(const Layer& layer);
    std::shared_ptr<kit::Tween> jumpToPt(double tx, double ty);
    void doFlip(double direction);
    void resetCharacter();
    void jumpState(double targetX);
    void onJumpedToLeaf(const std::shared_ptr<Leaf>& leaf);
    void onJumpedToNest(const std::shared_ptr<Nest>& nest);
    void onJumpedToPod(const std::shared_ptr<PeaPod>& pod);
    void comeDown(double groundY);
    void onFinished();

    std::weak_ptr<kit::Juggler> _juggler;
    std::shared_ptr<kit::DisplayObject> _shadow, _body, _eyesOpen, _eyesBlink, _bodyJumping;
    double _startX = 0, _startY = 0;
    std::shared_ptr<Pt3> _ptJump;
    bool _bJumping = false;
    int _nBlinkTimeout = 0;
    int _nFinishCounter = 0;
    std::weak_ptr<kit::DisplayObjectContainer> _spFinishParent;
    framework::RandomList<std::string> _sfxLand;
    std::shared_ptr<kit::DelayedCall> _delayedSfx;
    EndFunction _endFunction = &Jumper::finish;
    int _nFPS = 25;
    int _nResets = 0;
};

}  // namespace story
