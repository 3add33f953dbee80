#pragma once
// One eye of the cat: an iris, a pupil that follows a point within it and narrows to a slit when the cat is
// angry, and a lid (a child of the head) shown for a blink or while the eye is shut.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/Sprite.h"

namespace story {

class CatEye : public kit::Sprite, public kit::IAnimatable {
public:
    static constexpr double EVIL_SCALE = 0.3;
    static constexpr int BLINK_FRAMES = 10;
    static constexpr double MOOD_TIME = 0.3;

    // The eye's centre is the pupil's centre as placed; the eye joins the clock.
    static std::shared_ptr<CatEye> create(std::shared_ptr<kit::DisplayObject> iris, std::shared_ptr<kit::DisplayObject> pupil,
                                          std::shared_ptr<kit::DisplayObject> lid, const std::shared_ptr<kit::Juggler>& clock);
    CatEye(std::shared_ptr<kit::DisplayObject> iris, std::shared_ptr<kit::DisplayObject> pupil,
           std::shared_ptr<kit::DisplayObject> lid, const std::shared_ptr<kit::Juggler>& clock);

    const std::shared_ptr<kit::DisplayObject>& lid() const { return _lid; }
    const std::shared_ptr<kit::DisplayObject>& pupil() const { return _pupil; }
    double maxPupil() const { return _nMaxPupil; }
    int blinkFramesLeft() const { return _nBlink; }

    void initLid();                 // the lid to the eye's place, hidden
    void look(double stageX, double stageY);
    void restore();                 // the pupil centred
    void evilEye(bool on);          // the pupil's slit (on) or circle (off) over 0.3 s
    void setEvil();                 // the slit at once
    void blink();
    void shut();
    void open();

    void advanceTime(double seconds) override;
    void dispose() override;

private:
    std::shared_ptr<kit::DisplayObject> _iris, _pupil, _lid;
    std::weak_ptr<kit::Juggler> _juggler;
    double _nEyeDiameter = 0, _nEyeRadius = 0, _nPupilRadius = 0, _nMaxPupil = 0;
    int _nBlink = 0;
};

}  // namespace story
