#pragma once
// The giant's face at the castle window: hidden below and left of the window, it slides out now and then,
// lingers a moment and slides back. Not a display object: it moves the face picture it is given.
#include <memory>

#include "kit/core/IAnimatable.h"
#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"

namespace story {

class GiantFace : public kit::IAnimatable, public std::enable_shared_from_this<GiantFace> {
public:
    static constexpr double TWEEN_TIME = 0.9;   // seconds of each slide
    static constexpr double LINGER_TIME = 1.6;  // seconds shown
    static constexpr double HIDE_DROP = 0.7;    // of the picture's height, below the shown place

    // The picture's place now is the shown place; the picture moves to the hide place at once.
    GiantFace(std::shared_ptr<kit::DisplayObject> face, std::shared_ptr<kit::Juggler> clock);

    // Slides out (ease-out), lingers, slides back.
    void show();
    // Slides back to the hide place (ease-in).
    void hide();
    void advanceTime(double seconds) override;
    void dispose();

    bool lingering() const;
    double showX() const { return _nShowX; }
    double showY() const { return _nShowY; }
    double hideX() const { return _nHideX; }
    double hideY() const { return _nHideY; }

private:
    void slideTo(double x, double y, const char* transition);

    std::shared_ptr<kit::DisplayObject> _face;
    std::weak_ptr<kit::Juggler> _juggler;
    double _nShowX = 0, _nShowY = 0, _nHideX = 0, _nHideY = 0;
    double _nLingerTime = 0;
};

}  // namespace story
