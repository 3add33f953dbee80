#pragma once
// The runtime seen as the display the stage sizing works on: its viewport in device pixels and its stage size.
#include <memory>

#include "framework/app/IDisplayStage.h"

namespace kit {
class Runtime;
}

namespace framework {

class RuntimeDisplayStage : public IDisplayStage {
public:
    explicit RuntimeDisplayStage(kit::Runtime& runtime) : _runtime(runtime) {}
    Rect viewport() const override;
    void setViewport(const Rect& viewport) override;
    int stageWidth() const override;
    int stageHeight() const override;
    void setStageSize(int width, int height) override;

private:
    kit::Runtime& _runtime;
};

}  // namespace framework
