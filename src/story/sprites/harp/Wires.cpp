/*
 * Turns a finger's moves over the hit area into plucked strings and chords. A touch event reaches
 * onTouch, which tests the finger's stage position against the strings' rectangles and hands a
 * newly entered string to countAndPluck, which wobbles it and sends the events. The count and the
 * time of the last pluck outlive a touch, so a strum can go on after a short lift of the finger.
 */
#include "story/sprites/harp/Wires.h"

#include "framework/gestures/Gesture.h"
#include "kit/input/TouchEvent.h"
#include "kit/input/TouchPhase.h"

namespace story::harp {

namespace {
const char* const KEY = "Wires";
}

std::shared_ptr<Wires> Wires::create(const std::shared_ptr<kit::Juggler>& juggler,
                                     const std::shared_ptr<kit::DisplayObject>& hitArea, MsClock clock) {
    auto wires = std::make_shared<Wires>(juggler, hitArea, std::move(clock));
    wires->enable(true);
    return wires;
}

Wires::Wires(const std::shared_ptr<kit::Juggler>& juggler, const std::shared_ptr<kit::DisplayObject>& hitArea,
             MsClock clock)
    : _hitArea(hitArea), _juggler(juggler), _clock(std::move(clock)) {}

Wires::~Wires() {
    if (auto area = _hitArea.lock()) area->removeEventListener(kit::Event::TOUCH, this, KEY);
}

double Wires::now() const {
    // Whole milliseconds, as the application's clock gives them.
    return static_cast<double>(static_cast<long long>(_clock ? _clock() : framework::Gesture::nowMs()));
}

// The image must already stand in its final place, because Wire takes its hit rectangle here,
// once.
void Wires::createString(int index, const std::shared_ptr<kit::DisplayObject>& image) {
    _wires.push_back(std::make_unique<Wire>(index, image, _juggler.lock()));
}

void Wires::enable(bool on) {
    auto area = _hitArea.lock();
    if (!area) return;
    // Removing first keeps a second enable(true) from registering the handler twice.
    area->removeEventListener(kit::Event::TOUCH, this, KEY);
    if (!on) return;
    std::weak_ptr<Wires> weak = std::static_pointer_cast<Wires>(shared_from_this());
    area->addEventListener(kit::Event::TOUCH, this, KEY, [weak](kit::Event& e) {
        if (auto w = weak.lock()) w->onTouch(e);
    });
}

void Wires::onTouch(kit::Event& event) {
    auto* te = dynamic_cast<kit::TouchEvent*>(&event);
    auto area = _hitArea.lock();
    if (!te || !area) return;
    auto touches = te->getTouches(area.get());
    if (touches.empty()) return;
    const auto& touch = touches.front();
    const std::string& phase = touch->phase();
    if (phase == kit::TouchPhase::BEGAN) {
        const double t = now();
        if (t - _releaseTime > RETOUCH_MS) {
            _pluckCount = 0;
            _lastPluckTime = t;
        }
    } else if (phase == kit::TouchPhase::MOVED) {
        const kit::Point at = touch->getLocation(nullptr);
        for (std::size_t i = 0; i < _wires.size() && i < 5; ++i) {
            Wire& wire = *_wires[i];
            if (wire.rect().contains(at)) {
                // The flag stops a finger moving inside one string from plucking it at each move.
                // It falls when the finger leaves, and also when the 0.475 s wobble ends, so a
                // finger still moving there plucks again.
                if (!wire.plucking) countAndPluck(wire);
            } else {
                wire.plucking = false;
            }
        }
    } else if (phase == kit::TouchPhase::ENDED) {
        _releaseTime = now();
    }
}

// Plucks at 0, 100, 200, 300 and 400 ms bring the count to 5, above PLUCKS_PER_STRUM, so the fifth
// sends CHORD before its own PLUCK and the count restarts. A gap of 250 ms or more sets the count
// to 0, and the next pluck then counts as 1 whatever its gap.
void Wires::countAndPluck(Wire& wire) {
    wire.plucking = true;
    const double t = now();
    const double gap = _pluckCount == 0 ? 0 : t - _lastPluckTime;
    ++_pluckCount;
    _lastPluckTime = t;
    if (gap < STRUM_THRESHOLD_MS) {
        if (_pluckCount > PLUCKS_PER_STRUM) {
            _pluckCount = 0;
            dispatchEventWith(CHORD);
        }
    } else {
        _pluckCount = 0;
    }
    wire.pluck();
    _arg.index = wire.index();
    dispatchEventWith(PLUCK, false, _arg);
}

void Wires::dispose() {
    if (auto area = _hitArea.lock()) area->removeEventListener(kit::Event::TOUCH, this, KEY);
    // With the area forgotten, a later enable does nothing.
    _hitArea.reset();
    for (auto& wire : _wires) wire->dispose();
    _wires.clear();
    _juggler.reset();
}

}  // namespace story::harp
