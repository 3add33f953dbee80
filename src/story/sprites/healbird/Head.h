#pragma once
// The bird's head: the head picture (turning about its pivot) with two eyes beneath its openings, four beaks
// (open or closed, happy or sad) and a tear. While the bird idles it blinks every 3 to 10 seconds and then
// tilts one way or the other, or looks up and sheds a tear.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/healbird/Eye.h"
#include "story/sprites/healbird/TearDrop.h"

namespace story {

class Head : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr double ROTATION = 7;                    // degrees
    static constexpr double RAD = 0.12217304763960307;       // the same in radians

    Head(const std::shared_ptr<kit::Juggler>& clock, const DisplayTable& images);
    // Builds the head from the pictures and joins the clock.
    static std::shared_ptr<Head> create(const std::shared_ptr<kit::Juggler>& clock, const DisplayTable& images);

    int mood() const { return _mood; }
    void setMood(int mood);
    int state() const { return _state; }
    void setState(int state) { _state = state; }

    void reset();
    void look(double stageX, double stageY);
    void lookStraight(bool includeHead = true);
    void tilt();
    void cry();
    void openBeak();
    void closeBeak();
    void openEyes();
    void closeEyes();

    const std::shared_ptr<Eye>& eyeLeft() const { return _eyeLeft; }
    const std::shared_ptr<Eye>& eyeRight() const { return _eyeRight; }
    const std::shared_ptr<kit::DisplayObject>& headImg() const { return _headImg; }
    const std::shared_ptr<kit::DisplayObject>& beakOpenHappy() const { return _beakOpenHappy; }
    const std::shared_ptr<kit::DisplayObject>& beakShutHappy() const { return _beakShutHappy; }
    const std::shared_ptr<kit::DisplayObject>& beakOpenSad() const { return _beakOpenSad; }
    const std::shared_ptr<kit::DisplayObject>& beakShutSad() const { return _beakShutSad; }
    const TearDrop& teardrop() const { return *_teardrop; }
    int blinkTimeout() const { return _blinkTimeout; }
    double bottomY() const { return _bottomY; }
    void setScreenW(double w) { _screenW = w; }

    void advanceTime(double time) override;
    void dispose() override;

private:
    void build(const DisplayTable& images);
    void showBeak(const std::shared_ptr<kit::DisplayObject>& shown);
    void drawBlinkTimeout();

    std::weak_ptr<kit::Juggler> _clock;
    std::shared_ptr<kit::DisplayObject> _headImg;
    std::shared_ptr<Eye> _eyeLeft, _eyeRight;
    std::shared_ptr<kit::DisplayObject> _beakOpenHappy, _beakShutHappy, _beakOpenSad, _beakShutSad;
    std::unique_ptr<TearDrop> _teardrop;
    int _mood;
    int _state;
    int _fps;
    int _blinkTimeout = 0;
    double _screenW;
    double _bottomY = 0;
};

}  // namespace story
