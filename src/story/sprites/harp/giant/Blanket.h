#pragma once
// The giant's blanket: it breathes with him while he sleeps (rising a little and tilting, 1.5 s each way),
// jumps up when he is woken and falls back when he settles.
#include <memory>

#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"

namespace story::harp {

class Blanket {
public:
    static constexpr double MOVE_TIME = 1.5, MOVE_DIST = 1, MOVE_ANGLE_DEG = 1.5, LIFT_TIME = 0.1, DROP_TIME = 0.3;

    Blanket(std::shared_ptr<kit::DisplayObject> image, const std::shared_ptr<kit::Juggler>& clock);
    Blanket(const Blanket&) = delete;
    Blanket& operator=(const Blanket&) = delete;

    void move();
    void lift();
    void drop();
    void stopMove();
    void reset() { stopMove(); }
    void dispose();

    bool moving() const { return _moving; }
    double startY() const { return _startY; }
    double startAngle() const { return _startAngle; }
    double endY() const { return _endY; }
    double endAngle() const { return _endAngle; }
    const std::shared_ptr<kit::DisplayObject>& image() const { return _image; }

private:
    void moveTo(double y, double rotation, bool loop, double time = -1);
    void reverseMove();
    void removeTween();

    bool _moving = false;
    std::shared_ptr<kit::DisplayObject> _image;
    std::weak_ptr<kit::Juggler> _juggler;
    double _startY = 0, _startAngle = 0, _endY = 0, _endAngle = 0;
    std::shared_ptr<kit::Tween> _moveTween;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace story::harp
