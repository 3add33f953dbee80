#pragma once
// The settings a Runtime starts with: window, stage, frame rate and headless mode.
#include <cstdint>
#include <string>

namespace kit {

struct RuntimeConfig {
    std::string title = "Pomkins";
    int windowWidth = 1024;   // window points
    int windowHeight = 768;
    bool resizable = true;
    double stageWidth = 512;  // stage units
    double stageHeight = 384;
    std::uint32_t stageColor = 0x000000;
    double frameRate = 25;     // frames (and clock steps) per second
    double maxFrameTime = 0.25;  // a longer frame (a stall, a dragged window) passes only this much time
    // On a resize the viewport becomes the whole drawing surface again.
    bool viewportFollowsWindow = true;
    // The offscreen video driver (real OpenGL without a display): for tests and the headless driver.
    bool headless = false;
};

}  // namespace kit
