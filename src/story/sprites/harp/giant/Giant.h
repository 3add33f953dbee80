#pragma once
// The sleeping giant of the harp game: a head lying at the bottom of the stage whose eyes close stage by
// stage as he dozes, whose mouth relaxes, who rocks when fast asleep and starts when his head is touched. He
// hears his right eye (the left one runs in step) and tells the screen with his own events.
#include <memory>
#include <string>

#include "kit/core/Juggler.h"
#include "kit/display/Quad.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/harp/giant/Eye.h"

namespace story::harp {

class Giant : public kit::Sprite {
public:
    static inline const std::string ASLEEP = "onAsleep";
    static inline const std::string AWAKE = "onAwake";
    static inline const std::string SETTLING = "onSettling";
    static inline const std::string DOZE = "onDoze";

    static constexpr double ADJ_Y = -400;  // every part sits this far above the origin, the rocking pivot
    static constexpr double MOUTH_CLOSE_WAIT = 1.5, ROCK_TIME = 1.5, WAKE_TURN = 0.1, SETTLE_TURN = 0.3;
    static constexpr double HIT_X = -105, HIT_Y = -460, HIT_W = 215, HIT_H = 230;

    static std::shared_ptr<Giant> create(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock);
    explicit Giant(const std::shared_ptr<kit::Juggler>& clock);

    void init();  // takes the rest angle from the present rotation
    const std::shared_ptr<kit::Quad>& hit() const { return _hit; }
    void doze();
    void wake();
    void reset();
    void dispose() override;

    const std::shared_ptr<Eye>& leftEye() const { return _eyeLeft; }
    const std::shared_ptr<Eye>& rightEye() const { return _eyeRight; }
    double startAngle() const { return _startAngle; }
    double sleepAngle() const { return _sleepAngle; }
    double wakeAngle() const { return _wakeAngle; }
    const std::shared_ptr<kit::DisplayObject>& mouthOpen() const { return _mouthOpenImg; }
    const std::shared_ptr<kit::DisplayObject>& mouthRelaxed() const { return _mouthRelaxedImg; }
    const std::shared_ptr<kit::DisplayObject>& mouthClosed() const { return _mouthClosedImg; }
    const std::shared_ptr<kit::DisplayObject>& head() const { return _headImg; }
    bool rocking() const { return _rocking; }

private:
    void build(const DisplayTable& images);
    void showMouth(const std::shared_ptr<kit::DisplayObject>& mouth);
    void turnTo(double angle, double time, bool rock);
    void sleep();
    void onEyeSettling();
    void onEyeDoze();
    void onEyeAsleep();
    void removeTween(std::shared_ptr<kit::Tween>& tween);

    std::weak_ptr<kit::Juggler> _juggler;
    std::shared_ptr<Eye> _eyeLeft, _eyeRight;
    std::shared_ptr<kit::Quad> _hit;
    std::shared_ptr<kit::DisplayObject> _headImg, _mouthOpenImg, _mouthRelaxedImg, _mouthClosedImg;
    std::shared_ptr<kit::DisplayObject> _browImgLeft, _browImgRight;
    double _startAngle = -1, _sleepAngle = -1, _wakeAngle = -1;
    double _headStartY = 0, _mouthOpenStartY = 0, _mouthRelaxedStartY = 0, _mouthClosedStartY = 0;
    std::shared_ptr<kit::Tween> _tweenMouthDelay, _tweenRotate;
    bool _rocking = false;
};

}  // namespace story::harp
