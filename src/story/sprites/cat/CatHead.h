#pragma once
// The cat's head, a child of its leaning body: shows the mood (slit pupils and fangs out when angry), moves the
// tongue, stretches the neck toward far points, blinks every few seconds and runs a meal (eyes shut, tongue
// flicking and the head bobbing for two seconds), after which it sends "onComplete".
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/cat/CatEye.h"

namespace story {

class CatHead : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr double STRETCH_SPEED = 0.3;
    static constexpr double TONGUE_EXTENT = 20;
    static constexpr double FANG_EXTENT = 18;
    static constexpr double TONGUE_TIME = 0.2;
    static constexpr double RESTORE_TIME = 0.2;
    static constexpr double BOB = 3;

    // Takes "iris_l", "pupil_l", "lid_l", the same with "_r", "head", "tongue", "fang_l", "fang_r" and "nose";
    // h0 is how far the head's rest point lies above the cat's origin, less half the head's height. The
    // eyes join the clock first, then the head.
    static std::shared_ptr<CatHead> create(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock,
                                           double h0, int fps);
    CatHead(const DisplayTable& images, const std::shared_ptr<kit::Juggler>& clock, double h0, int fps);

    double baseY() const { return _nBaseY; }
    double maxY() const { return _nMaxY; }
    double headHeight() const { return _nHeight; }
    double stretchAmount() const { return _nBaseY - _nStretchY; }
    const std::shared_ptr<CatEye>& eyeL() const { return _eyeL; }
    const std::shared_ptr<CatEye>& eyeR() const { return _eyeR; }
    const std::shared_ptr<kit::DisplayObject>& tongue() const { return _tongue; }
    const std::shared_ptr<kit::DisplayObject>& fangL() const { return _fangL; }
    const std::shared_ptr<kit::DisplayObject>& fangR() const { return _fangR; }
    double tongueInY() const { return _nTongueInY; }
    double tongueOutY() const { return _nTongueOutY; }
    double tongueEatY() const { return _nTongueEatY; }
    double fangsInY() const { return _nFangsIn; }
    double fangsOutY() const { return _nFangsOut; }
    int eatCounter() const { return _nEatCounter; }
    int blinkTimeout() const { return _nBlinkTimeout; }
    bool isEating() const { return _nEatCounter > 0; }

    void look(double stageX, double stageY);
    void stretch();
    void unstretch();
    void evilCat(bool on);
    void setEvil();
    void restore();
    void blink();
    void restoreEyes();
    void openMouth();
    void closeMouth();
    void tongueIn();
    void tongueOut();
    void startEating();
    void stopEating();
    void goToSleep();
    void reset();
    // Every running tween of the head, its fangs, tongue and pupils taken off the clock.
    void removeTweens();

    void advanceTime(double seconds) override;
    void dispose() override;

private:
    void setBlinkTimeout();
    void tongueTo(double y);

    std::shared_ptr<kit::DisplayObject> _tongue, _fangL, _fangR;
    std::shared_ptr<CatEye> _eyeL, _eyeR;
    std::weak_ptr<kit::Juggler> _juggler;
    double _nStretchY = 0;
    double _nTongueInY = 0, _nTongueOutY = 0, _nTongueEatY = 0;
    double _nBaseY = 0, _nMaxY = 0, _nEatY = 0, _nHeight = 0;
    double _nFangsIn = 0, _nFangsOut = 0;
    int _nBlinkTimeout = 0;
    int _nEatCounter = -1;
    int _nEatDuration;
    int _nFPS;
};

}  // namespace story
