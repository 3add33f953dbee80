/*
 * Hooks a detection object's touches to a gesture, records the area the gesture is judged against,
 * and supplies the clock that times it. A subclass calls init() once a shared_ptr owns the object;
 * until that succeeds, _onStage stays false. setAnimatable() then joins or leaves the juggler as
 * attempts come and go, and dispose() undoes the hook-up.
 */
#include "framework/gestures/Gesture.h"

#include <chrono>

#include "kit/runtime/Log.h"

namespace framework {

namespace {
const char* const TOUCH_KEY = "Gesture.touch";
std::function<double()>& clockFn() {
    static std::function<double()> fn;
    return fn;
}
}  // namespace

// A clock that was set wins. Otherwise time counts from the first call, on a steady clock that
// changes to the system time cannot move.
double Gesture::nowMs() {
    if (clockFn()) return clockFn()();
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

// Setting an empty function brings the steady clock back.
void Gesture::setClock(std::function<double()> clock) { clockFn() = std::move(clock); }

Gesture::Gesture(std::int32_t axis, const std::shared_ptr<kit::DisplayObject>& detectionObj,
                 const std::shared_ptr<kit::DisplayObject>&, const std::shared_ptr<kit::Juggler>& juggler)
    : _detectionObj(detectionObj), _info(std::make_shared<GestureInfo>()), _swipeDir(axis), _juggler(juggler) {}

void Gesture::init(const std::shared_ptr<kit::DisplayObject>& gestureObj) {
    auto detection = _detectionObj.lock();
    if (!detection || !detection->stage()) {
        kit::trace("ERROR : Gesture : _init > detection object must be added to the display list");
        return;
    }
    _onStage = true;
    // The listener holds only a weak reference, so the detection object does not keep the gesture
    // alive.
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    detection->addEventListener(kit::Event::TOUCH, this, TOUCH_KEY, [weak](kit::Event& e) {
        if (auto self = std::static_pointer_cast<Gesture>(weak.lock())) self->onTouch(e);
    });
    const auto& area = gestureObj ? gestureObj : detection;
    _gestureRect = area->getBounds(nullptr);
}

// Switching off without a juggler stays silent, because SwipeGesture does it on every reset.
void Gesture::setAnimatable(bool on) {
    auto juggler = _juggler.lock();
    if (on) {
        if (!juggler) {
            kit::trace("ERROR : Gesture : set animatable > can not be made animatable as no juggler is defined");
            return;
        }
        if (!juggler->contains(this)) juggler->add(std::static_pointer_cast<Gesture>(shared_from_this()));
    } else if (juggler) {
        juggler->remove(this);
    }
}

void Gesture::dispose() {
    if (auto juggler = _juggler.lock()) juggler->remove(this);
    if (auto detection = _detectionObj.lock()) detection->removeEventListener(kit::Event::TOUCH, this, TOUCH_KEY);
    // This clears the end point in the same object that was sent to listeners, so they must read
    // it before disposing.
    if (_info) _info->dispose();
    _detectionObj.reset();
    _info.reset();
    _onStage = false;
}

}  // namespace framework
