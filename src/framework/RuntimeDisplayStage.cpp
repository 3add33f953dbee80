/*
 * Passes the stage sizing's reads and writes straight to the runtime and keeps no copy, so a read
 * gives the runtime's present value.
 */
#include "framework/RuntimeDisplayStage.h"

#include "kit/display/Stage.h"
#include "kit/runtime/Runtime.h"

namespace framework {

Rect RuntimeDisplayStage::viewport() const {
    const kit::Rectangle v = _runtime.viewport();
    return {v.x, v.y, v.width, v.height};
}

void RuntimeDisplayStage::setViewport(const Rect& v) { _runtime.setViewport({v.x, v.y, v.width, v.height}); }

// The cast cuts a fraction off, so callers get whole layout units.
int RuntimeDisplayStage::stageWidth() const { return static_cast<int>(_runtime.stage()->stageWidth()); }

int RuntimeDisplayStage::stageHeight() const { return static_cast<int>(_runtime.stage()->stageHeight()); }

void RuntimeDisplayStage::setStageSize(int width, int height) { _runtime.setStageSize(width, height); }

}  // namespace framework
