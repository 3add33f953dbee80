#pragma once
// The bird's tear: the picture falls 45 units from its placed y and fades out in half a second, then waits
// hidden at its start for the next tear.
#include <memory>

#include "kit/core/Juggler.h"
#include "kit/display/DisplayObject.h"

namespace story {

class TearDrop {
public:
    static constexpr double FALL = 45;
    static constexpr double TIME = 0.5;

    TearDrop(std::shared_ptr<kit::DisplayObject> picture, const std::shared_ptr<kit::Juggler>& clock);

    void cry();
    void dispose();  // stops a tear under way
    const std::shared_ptr<kit::DisplayObject>& picture() const { return _picture; }
    double startY() const { return _startY; }
    double endY() const { return _endY; }

private:
    std::shared_ptr<kit::DisplayObject> _picture;
    std::weak_ptr<kit::Juggler> _clock;
    double _startY = 0, _endY = 0;
};

}  // namespace story
