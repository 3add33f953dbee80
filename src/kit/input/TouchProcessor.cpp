/*
 * Tracks the touches that are down and reports each change to the target hit at the start.
 * handleEvent converts SDL positions to stage coordinates and calls beginTouch, moveTouch or
 * endTouch, which update the touch and then dispatch it. A touch has to be in the list while it is
 * dispatched, since the event carries the whole list. Fingers get their own ids through a map from
 * SDL's finger ids, apart from the mouse's fixed id.
 */
#include "kit/input/TouchProcessor.h"

#include <algorithm>

#include "kit/display/Stage.h"
#include "kit/input/TouchEvent.h"

namespace kit {

TouchProcessor::TouchProcessor(std::shared_ptr<Stage> stage) : _stage(std::move(stage)) {
    // SDL counts milliseconds; timestamps are in seconds.
    _clock = [] { return static_cast<double>(SDL_GetTicks64()) / 1000.0; };
    if (_stage) {
        // Until told otherwise, window, surface and viewport all have the stage's size, so
        // positions pass through unscaled.
        _viewport = {0, 0, _stage->stageWidth(), _stage->stageHeight()};
        setSurface(static_cast<int>(_stage->stageWidth()), static_cast<int>(_stage->stageHeight()),
                   static_cast<int>(_stage->stageWidth()), static_cast<int>(_stage->stageHeight()));
    }
}

void TouchProcessor::setSurface(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
}

// With a viewport at x 100, 800 wide, and a stage 400 wide, pixel 500 becomes (500 - 100) * 400 /
// 800 = 200. Without a stage or with an empty viewport the point comes back unchanged, which
// avoids dividing by zero.
Point TouchProcessor::pixelsToStage(double px, double py) const {
    if (!_stage || _viewport.width <= 0 || _viewport.height <= 0) return {px, py};
    return {(px - _viewport.x) * _stage->stageWidth() / _viewport.width,
            (py - _viewport.y) * _stage->stageHeight() / _viewport.height};
}

// Goes from window points to pixels first: a window 800 points and 1600 pixels wide doubles x. An
// unknown window size counts as a factor of 1.
Point TouchProcessor::windowToStage(double wx, double wy) const {
    double sx = _windowWidth > 0 ? static_cast<double>(_pixelWidth) / _windowWidth : 1.0;
    double sy = _windowHeight > 0 ? static_cast<double>(_pixelHeight) / _windowHeight : 1.0;
    return pixelsToStage(wx * sx, wy * sy);
}

std::shared_ptr<Touch> TouchProcessor::touch(int id) const {
    for (const auto& t : _touches)
        if (t->id() == id) return t;
    return nullptr;
}

void TouchProcessor::beginTouch(int id, double stageX, double stageY) {
    if (touch(id) || !_stage) return;
    // With multitouch off, a second touch is refused while one is down.
    if (!_multitouch && !_touches.empty()) return;
    auto t = std::make_shared<Touch>(id);
    t->setPosition(stageX, stageY);
    t->setPosition(stageX, stageY);  // previous = current at the start
    t->setTimestamp(_clock());
    t->setPhase(TouchPhase::BEGAN);
    DisplayObject* hit = _stage->hitTest(_stage->globalToLocal({stageX, stageY}));
    // A touch that hits nothing is still tracked, though dispatch then has nobody to send it to.
    if (hit) t->setTarget(hit->sharedFromThis());
    _touches.push_back(t);
    dispatch(t);
}

void TouchProcessor::moveTouch(int id, double stageX, double stageY) {
    auto t = touch(id);
    if (!t) return;
    // A move to the same place sends no event and leaves the phase as it was.
    if (t->globalX() == stageX && t->globalY() == stageY) return;
    t->setPosition(stageX, stageY);
    t->setTimestamp(_clock());
    t->setPhase(TouchPhase::MOVED);
    dispatch(t);
}

void TouchProcessor::endTouch(int id, double stageX, double stageY) {
    auto t = touch(id);
    if (!t) return;
    t->setPosition(stageX, stageY);
    t->setTimestamp(_clock());
    t->setPhase(TouchPhase::ENDED);
    dispatch(t);
    // Removed only after the dispatch, so that listeners still find the touch in the event, in the
    // "ended" phase.
    _touches.erase(std::remove(_touches.begin(), _touches.end(), t), _touches.end());
}

void TouchProcessor::cancelTouches() {
    // Works on a copy because endTouch erases from the list being walked.
    auto copy = _touches;
    for (const auto& t : copy) endTouch(t->id(), t->globalX(), t->globalY());
    // Later motion or release of these fingers is then unknown and ignored.
    _fingers.clear();
}

// Exactly one touch changes per event, so the others become stationary first, even when the
// changed one has no target.
void TouchProcessor::dispatch(const std::shared_ptr<Touch>& changed) {
    for (const auto& t : _touches)
        if (t != changed) t->setPhase(TouchPhase::STATIONARY);
    auto target = changed->target();
    if (!target) return;
    TouchEvent event(_touches);
    target->dispatchEvent(event);
}

bool TouchProcessor::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Point p = windowToStage(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) beginTouch(MOUSE_ID, p.x, p.y);
            else endTouch(MOUSE_ID, p.x, p.y);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Mouse motion counts only while the left button's touch is down; no hover is
            // reported.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !touch(MOUSE_ID)) return false;
            Point p = windowToStage(e.motion.x, e.motion.y);
            moveTouch(MOUSE_ID, p.x, p.y);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            // Finger positions are fractions of the window, so x 0.5 on a surface 1600 pixels wide
            // is pixel 800.
            Point p = pixelsToStage(e.tfinger.x * _pixelWidth, e.tfinger.y * _pixelHeight);
            if (e.type == SDL_FINGERDOWN) {
                if (_fingers.count(e.tfinger.fingerId)) return true;
                // Counts up from 1, which keeps finger ids apart from MOUSE_ID.
                int id = _nextFingerId++;
                _fingers[e.tfinger.fingerId] = id;
                beginTouch(id, p.x, p.y);
                return true;
            }
            auto it = _fingers.find(e.tfinger.fingerId);
            if (it == _fingers.end()) return false;
            if (e.type == SDL_FINGERMOTION) {
                moveTouch(it->second, p.x, p.y);
            } else {
                // The id is copied and the entry erased before listeners run, because one that
                // calls cancelTouches clears the map and would leave the iterator dangling.
                int id = it->second;
                _fingers.erase(it);
                endTouch(id, p.x, p.y);
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace kit
