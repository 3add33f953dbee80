#pragma once
// The root of the display tree: its size is the stage size in stage units, its colour clears each frame.
#include <cstdint>
#include <memory>

#include "kit/display/DisplayObjectContainer.h"

namespace kit {

class Stage : public DisplayObjectContainer {
public:
    Stage(double stageWidth, double stageHeight, std::uint32_t color = 0x000000)
        : _stageWidth(stageWidth), _stageHeight(stageHeight), _color(color) {}
    static std::shared_ptr<Stage> create(double w, double h, std::uint32_t color = 0x000000) {
        return std::make_shared<Stage>(w, h, color);
    }

    double stageWidth() const { return _stageWidth; }
    double stageHeight() const { return _stageHeight; }
    void setStageWidth(double w) { _stageWidth = w; }
    void setStageHeight(double h) { _stageHeight = h; }
    std::uint32_t color() const { return _color; }  // 0xRRGGBB
    void setColor(std::uint32_t c) { _color = c; }

    // The stage itself takes touches anywhere on it that no child takes.
    DisplayObject* hitTest(const Point& localPoint) override;

private:
    double _stageWidth;
    double _stageHeight;
    std::uint32_t _color;
};

}  // namespace kit
