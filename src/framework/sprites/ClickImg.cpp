/*
 * Turns touches on the picture into press and release events and moves it by the finger's travel
 * when draggable; the constructor leaves it untouchable, so enableTouch(true) has to come first.
 */
#include "framework/sprites/ClickImg.h"

#include "framework/evt/Events.h"
#include "framework/utils/DisplayUtils.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"

namespace framework {

namespace {
const char* const TOUCH_KEY = "ClickImg.touch";
}

ClickImg::ClickImg(std::shared_ptr<kit::Texture> texture) : kit::Image(std::move(texture)) { setTouchable(false); }

void ClickImg::enableTouch(bool enable) {
    // Removing first keeps a repeated call from adding a second listener, which would double each
    // event and each drag step.
    removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    if (enable) {
        setTouchable(true);
        addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [this](kit::Event& e) { onTouch(e); });
    }
}

void ClickImg::onTouch(kit::Event& event) {
    auto touch = kit::TouchEvent::touchOf(event, this);
    if (!touch) return;
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        if (draggable) DisplayUtils::bringToFront(*this);
        dispatchEventWith(Events::EVT_PRESS, true);
    } else if (phase == kit::TouchPhase::ENDED) {
        dispatchEventWith(Events::EVT_RELEASE, true);
    } else if (phase == kit::TouchPhase::MOVED) {
        if (draggable) {
            // Movement is taken in the parent's coordinates, the space x and y are in, so a scaled
            // parent does not throw the drag off.
            auto delta = touch->getMovement(parent());
            setX(x() + delta.x);
            setY(y() + delta.y);
        }
    }
}

}  // namespace framework
