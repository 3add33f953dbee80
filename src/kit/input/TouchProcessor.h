#pragma once
// Turns SDL finger and mouse events (or direct calls from tests and the headless driver) into touches on the
// stage: hit-tests the stage when a touch begins, keeps that target for the touch's life, and sends a
// TouchEvent to it (bubbling). Fingers and the mouse may be down together; SDL's mouse events synthesised from
// fingers, and finger events synthesised from the mouse, are ignored so one physical touch counts once.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kit/geom/Rectangle.h"
#include "kit/input/Touch.h"

namespace kit {

class Stage;

class TouchProcessor {
public:
    static constexpr int MOUSE_ID = 0;

    explicit TouchProcessor(std::shared_ptr<Stage> stage);

    // Window geometry: SDL reports the mouse in window points and fingers in 0..1 of the window; drawing
    // happens in surface pixels, and the viewport (in those pixels) shows the stage.
    void setSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void setViewport(const Rectangle& pixels) { _viewport = pixels; }
    Point pixelsToStage(double px, double py) const;

    // Touches in stage coordinates. A began with an id already down, or a move or end of an id that is not
    // down, is ignored.
    void beginTouch(int id, double stageX, double stageY);
    void moveTouch(int id, double stageX, double stageY);
    void endTouch(int id, double stageX, double stageY);
    // Ends every touch where it is (the window lost the focus).
    void cancelTouches();

    // True when the event was a touch or mouse event it used.
    bool handleEvent(const SDL_Event& event);

    bool multitouchEnabled() const { return _multitouch; }
    void setMultitouchEnabled(bool on) { _multitouch = on; }
    int numTouches() const { return static_cast<int>(_touches.size()); }
    std::shared_ptr<Touch> touch(int id) const;
    // Seconds for the touches' timestamps (SDL's clock by default).
    void setClock(std::function<double()> clock) { _clock = std::move(clock); }

private:
    void dispatch(const std::shared_ptr<Touch>& changed);
    Point windowToStage(double wx, double wy) const;
    std::shared_ptr<Stage> _stage;
    std::vector<std::shared_ptr<Touch>> _touches;  // in the order they began
    std::map<SDL_FingerID, int> _fingers;
    int _nextFingerId = 1;
    Rectangle _viewport{0, 0, 0, 0};
    int _windowWidth = 0, _windowHeight = 0, _pixelWidth = 0, _pixelHeight = 0;
    bool _multitouch = true;
    std::function<double()> _clock;
};

}  // namespace kit
