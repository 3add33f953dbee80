#pragma once
// The everyday container: groups display objects so they move, turn and fade together.
#include <memory>

#include "kit/display/DisplayObjectContainer.h"

namespace kit {

class Sprite : public DisplayObjectContainer {
public:
    static std::shared_ptr<Sprite> create() { return std::make_shared<Sprite>(); }
};

}  // namespace kit
