#pragma once
// One eye of the giant: a pupil that follows a point within its own radius, two lids that blink and open
// wide, and an eyebrow; three moods (idle, worried, angry), every change a short tween on the screen's clock.
// After a blink that ends while idle the pupil glances aside.
#include <memory>

#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"

namespace story {

class GiantEye : public std::enable_shared_from_this<GiantEye> {
public:
    static constexpr int STATE_IDLE = 1, STATE_WORRIED = 2, STATE_ANGRY = 3;
    static constexpr int LOOK_LEFT = 1, LOOK_RIGHT = 2, LOOK_CENTRE = 3;
    static constexpr double BLINK_TIME = 0.15;
    static constexpr double BLINK_DIST = 30;
    static constexpr double WIDE = 40;         // lids and brow when worried
    static constexpr double ANGRY_TURN = 0.26;  // the brow's turn, times its horizontal scale

    // The pupil's pivot goes to its centre (half its width on both axes); it keeps its place on screen.
    GiantEye(std::shared_ptr<kit::DisplayObject> pupil, std::shared_ptr<kit::DisplayObject> lidTop,
             std::shared_ptr<kit::DisplayObject> lidBottom, std::shared_ptr<kit::DisplayObject> eyebrow,
             const std::shared_ptr<kit::Juggler>& clock);

    void worried();
    void idle();
    void angry();
    // Both lids close and reopen; dir (LOOK_*, or 0) is the glance that may follow.
    void blink(int dir);
    // The pupil at once toward (x, y) of the head's space, at most its radius from its rest centre.
    void look(double x, double y);
    void dispose();

    int state() const { return _state; }
    double restX() const { return _nX; }
    double restY() const { return _nY; }
    double maxPupil() const { return _nMaxPupil; }
    double lidTopY() const { return _topY; }
    double lidBottomY() const { return _bottomY; }
    double browY() const { return _browY; }

private:
    // The lid back to its place for the mood, then the glance rule with dir.
    void lidBack(const std::shared_ptr<kit::DisplayObject>& lid, int dir);
    void glance(int dir);
    double lidPlace(bool top) const;
    void tween(const std::shared_ptr<kit::DisplayObject>& target, double x, double y, bool moveX = true);
    void tweenBrow(double y, double rotation);

    std::shared_ptr<kit::DisplayObject> _lidTop, _lidBottom;
    std::weak_ptr<kit::Juggler> _juggler;
    int _blinkCounter = 0;
    double _topY = 0, _bottomY = 0;
    std::shared_ptr<kit::DisplayObject> _pupil;
    double _nEyeDiameter = 0, _nPupilRadius = 0, _nMaxPupil = 0;
    double _nX = 0, _nY = 0;
    std::shared_ptr<kit::DisplayObject> _eyebrow;
    double _browY = 0;
    int _state = STATE_IDLE;
};

}  // namespace story
