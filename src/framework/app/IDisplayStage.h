#pragma once
// What the stage sizing needs of the display: its viewport in device pixels and its stage size in layout
// units. The display's own object implements it once the display exists.
#include "framework/app/AppData.h"

namespace framework {

class IDisplayStage {
public:
    virtual ~IDisplayStage() = default;
    virtual Rect viewport() const = 0;
    virtual void setViewport(const Rect& viewport) = 0;
    virtual int stageWidth() const = 0;
    virtual int stageHeight() const = 0;
    virtual void setStageSize(int width, int height) = 0;
};

}  // namespace framework
