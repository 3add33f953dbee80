#pragma once
// One string of the harp: its hit rectangle (taken once, in stage coordinates, a little wider than the
// picture) and the short damped side-to-side wobble of its picture when it is plucked.
#include <memory>
#include <vector>

#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"
#include "kit/geom/Rectangle.h"

namespace story::harp {

class Wire {
public:
    static constexpr int NUM_WOBBLES = 10;
    static constexpr double MOVE_TIME = 0.05, MOVE_DIST = 4, HIT_MARGIN = 9;

    Wire(int index, std::shared_ptr<kit::DisplayObject> image, const std::shared_ptr<kit::Juggler>& clock);
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;
    ~Wire();

    int index() const { return _index; }
    const kit::Rectangle& rect() const { return _rect; }
    double startX() const { return _startX; }
    bool plucking = false;

    void pluck();
    void dispose();

private:
    void onStep();
    void removeWobble();

    std::shared_ptr<kit::DisplayObject> _image;
    int _index;
    int _wobbleCount = 0;
    std::weak_ptr<kit::Juggler> _juggler;
    double _startX = 0;
    kit::Rectangle _rect;
    std::vector<double> _wobbleX;  // the places the running wobble passes
    std::shared_ptr<kit::Tween> _wireTween;
};

}  // namespace story::harp
