/*
 * Puts a horizontal swipe detector on each non-null region once the base screen's own setup has
 * run, and on disposal detaches and disposes the detectors before the base class's disposal.
 */
#include "framework/screens/SwipeTestScreen.h"

#include "framework/gestures/SwipeGesture.h"
#include "framework/sprites/RegionSprite.h"
#include "kit/core/Event.h"
#include "kit/runtime/Log.h"

namespace framework {

void SwipeTestScreen::initScreen() {
    ScreenBase::initScreen();
    for (const auto& [id, region] : regions) {
        if (!region) continue;
        // A region without event bindings is built untouchable; the detector needs its touches.
        region->setTouchable(true);
        auto gesture = SwipeGesture::create(Gesture::HORIZONTAL, SWIPE_DISTANCE, SWIPE_TIME, region, region, juggler);
        // The listener outlives this loop, so it captures its own copy of the id.
        std::string name = id;
        gesture->addEventListener(Gesture::GESTURE_ACHIEVED, this, "swipe", [name](kit::Event& e) {
            auto info = e.dataAs<std::shared_ptr<GestureInfo>>();
            kit::trace(Gesture::GESTURE_ACHIEVED, " ", name, " ", info ? info->distance : 0);
        });
        _gestures.push_back(std::move(gesture));
    }
}

void SwipeTestScreen::dispose() {
    if (isDisposed()) return;
    for (const auto& gesture : _gestures) {
        // Listeners come off first, so nothing sent during the gesture's disposal reaches this
        // screen.
        gesture->removeListenersOf(this);
        gesture->dispose();
    }
    _gestures.clear();
    ScreenBase::dispose();
}

}  // namespace framework
