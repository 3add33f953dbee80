#pragma once
// The grumpy cat of the feed-cat game: body, hind legs, tail and head assembled from the screen's pictures.
// It waits hidden below the stage, springs into its seat, leans toward a finger (or idly from side to side,
// glancing at the offered treat), stretches its neck toward far points, decides when a dragged treat has
// reached its mouth, eats (sending "onStart"), and at the end falls asleep and slides away ("onComplete").
#include <memory>
#include <string>

#include "framework/utils/ItemList.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"
#include "kit/geom/Point.h"
#include "story/sprites/DisplayTable.h"
#include "story/sprites/cat/CatHead.h"
#include "story/sprites/cat/CatModes.h"

namespace story {

class Cat : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr double EAT_THRESHOLD = 20;
    static constexpr double SETTLED = 0.005;
    static constexpr double EASE = 0.2;
    static constexpr double POUNCE_TIME = 0.25;
    static constexpr double SLIDE_TIME = 0.5;
    static inline const std::string MOUTH_NAME = "mouth";

    // The lean toward a point at (lx, ly) from the cat's origin: 0 straight up, positive clockwise, within
    // plus or minus 0.2 pi.
    static double leanToward(double lx, double ly);

    // Takes "body", "h_leg_l", "h_leg_r" and the head's pictures from images, and the tail animation.
    Cat(const DisplayTable& images, std::shared_ptr<kit::DisplayObject> tail, const std::shared_ptr<kit::Juggler>& clock,
        int fps);
    static std::shared_ptr<Cat> create(const DisplayTable& images, std::shared_ptr<kit::DisplayObject> tail,
                                       const std::shared_ptr<kit::Juggler>& clock, int fps) {
        return std::make_shared<Cat>(images, std::move(tail), clock, fps);
    }

    const std::shared_ptr<CatHead>& head() const { return _catHead; }
    const std::shared_ptr<kit::Sprite>& catBody() const { return _catBody; }
    int mode() const { return _nMode; }
    bool isEating() const { return _nMode == CatModes::EAT; }
    bool isSleeping() const { return _nMode == CatModes::SLEEP; }
    double targetLean() const { return _nTargetR; }
    double seatY() const { return _nCatY; }
    double offScreenY() const { return _nOffScreenY; }
    void setOffScreenY(double y);
    kit::Point treatPt() const { return _treatPt; }
    kit::Point gaze() const { return _ptGlobal; }
    int idleCounter() const { return _nIdleCounter; }

    void pounce();
    void startIdle();
    void look(double x, double y);
    void follow(double x, double y);
    void restore();
    void evilCat(bool on);
    void setEvil();
    bool hitTestMouth(double x, double y) const;
    kit::Point ptMouth() const;  // the mouth in stage coordinates
    void openMouth();
    void closeMouth();
    void restoreEyes();
    void startEating();
    void stopEating();
    void treatEaten(bool last);
    void setTreatPt(double x, double y);
    void reset();
    // Every running tween of the cat and of its head's parts taken off the clock, and the head's meal ended.
    void dropMotions();

    void advanceTime(double seconds) override;
    void dispose() override;

    bool isEvil = false;
    bool isDraggingTreat = false;

private:
    void addHindLeg(const DisplayTable& images, const char* id, std::shared_ptr<kit::Sprite>& holder);
    void rotateCat(double r);
    void randomRotation();
    void defaultGaze();
    void stopEatingSfx();
    void placeMouthMarker();

    std::shared_ptr<CatHead> _catHead;
    std::shared_ptr<kit::Sprite> _catBody;
    std::shared_ptr<kit::DisplayObject> _tail;
    std::shared_ptr<kit::DisplayObject> _body;
    std::shared_ptr<kit::Sprite> _mouthMarker;  // an empty sprite at the mouth, named so a finger can find it
    std::weak_ptr<kit::Juggler> _juggler;
    std::shared_ptr<kit::Sprite> _legL, _legR;
    double _nBodyBaseY = 0;
    double _nCatY = 0;
    int _nMode = -1;
    kit::Point _treatPt{-1, -1};
    kit::Point _ptGlobal, _ptLocal, _ptLocalMouth;
    int _nIdleCounter = 0;
    int _nIdleTime;
    framework::ItemList<std::string> _eatingSfx;
    double _nOffScreenY = 0;
    double _nTargetR = 0;
};

}  // namespace story
