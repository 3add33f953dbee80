/*
 * Steps a tween through its delay, cycles and repeats, and writes the eased values to its
 * properties. One signed clock drives it all: _currentTime is negative during a delay and runs
 * from 0 to _totalTime within a cycle, while _cycle stays -1 until the first cycle begins. Start
 * values are read at that moment, not when animate() is called, so a tween that waits picks up
 * where its target stands by then. The target is held only weakly; once it is gone, the next
 * advance ends the tween without onComplete.
 */
#include "kit/core/Tween.h"

#include <algorithm>
#include <cmath>

#include "kit/runtime/Log.h"

namespace kit {

namespace {
double validTime(double t, const char* what) {
    if (std::isfinite(t) && t >= 0.0) return t;
    trace("Tween: invalid ", what, " ", t, ", using 0");
    return 0.0;
}
}  // namespace

// _hasTarget records that a target was given, because an expired weak pointer and one that was
// never set both lock to null.
Tween::Tween(std::shared_ptr<void> target, double time, const std::string& transition)
    : _target(target), _identity(target.get()), _hasTarget(target != nullptr),
      _totalTime(validTime(time, "time")) {
    setTransition(transition);
}

void Tween::setTransition(const std::string& name) {
    _transitionFunc = Transitions::getTransition(name);
    _transitionName = Transitions::has(name) ? name : Transitions::LINEAR;
}

void Tween::setTransitionFunc(TransitionFunc fn) {
    if (!fn) {
        trace("Tween: empty transition function, using linear");
        fn = &Transitions::linear;
    }
    _transitionFunc = std::move(fn);
    _transitionName.clear();
}

void Tween::setDelay(double seconds) {
    seconds = validTime(seconds, "delay");
    // Takes the old delay back before putting in the new one, so time already run is kept: at -2
    // with a delay of 2, setDelay(0.5) gives -2 + 2 - 0.5 = -0.5.
    _currentTime = _currentTime + _delay - seconds;
    _delay = seconds;
}

Tween& Tween::animate(const std::string& property, double endValue) {
    auto tweenable = _tweenable.lock();
    if (!tweenable) {
        trace("Tween: cannot animate \"", property, "\": the target names no properties");
        return *this;
    }
    auto prop = tweenable->tweenProperty(property);
    if (!prop || !prop->get || !prop->set) {
        trace("Tween: unknown property \"", property, "\"");
        return *this;
    }
    // Without a name, a second animate() of this property would not find its entry in addProp and
    // would add a rival one.
    if (prop->name.empty()) prop->name = property;
    addProp(std::move(*prop), endValue);
    return *this;
}

Tween& Tween::animate(TweenProperty property, double endValue) {
    if (!property.get || !property.set) {
        trace("Tween: property \"", property.name, "\" lacks a getter or a setter");
        return *this;
    }
    addProp(std::move(property), endValue);
    return *this;
}

Tween& Tween::moveTo(double x, double y) { return animate("x", x).animate("y", y); }
Tween& Tween::scaleTo(double scale) { return animate("scaleX", scale).animate("scaleY", scale); }
Tween& Tween::fadeTo(double alpha) { return animate("alpha", alpha); }

void Tween::addProp(TweenProperty property, double endValue) {
    if (!std::isfinite(endValue)) {
        trace("Tween: invalid end value for \"", property.name, "\"");
        return;
    }
    Prop* slot = nullptr;
    // Unnamed properties are never matched with each other; each gets its own entry.
    if (!property.name.empty()) {
        auto it = std::find_if(_props.begin(), _props.end(),
                               [&](const Prop& p) { return p.property.name == property.name; });
        if (it != _props.end()) slot = &*it;
    }
    if (!slot) slot = &_props.emplace_back();
    slot->property = std::move(property);
    slot->end = endValue;
    // Added after the start: it starts from where it stands now.
    if (_cycle >= 0) {
        // The getter may reach into the target, so it is not called once the target has gone.
        auto keep = _target.lock();
        if (!_hasTarget || keep) slot->start = slot->property.get();
    }
}

void Tween::readStartValues() {
    for (auto& p : _props) p.start = p.property.get();
}

void Tween::apply(double ratio, bool backwards) {
    // A backwards cycle runs the same curve from its far end: ratio 0.25 is eased as 0.75, and
    // ratio 1 lands on the start value.
    const double r = backwards ? 1.0 - ratio : ratio;
    const double eased = _transitionFunc(r);
    for (auto& p : _props) {
        // The ends are set exactly, whatever the curve and the float steps give.
        double value = r >= 1.0 ? p.end : r <= 0.0 ? p.start : p.start + (p.end - p.start) * eased;
        p.property.set(value);
    }
}

// Takes no account of reverse: a backwards cycle also goes from 0 to 1 here. A tween of no length
// gives the curve's start before its first cycle and its end afterwards.
double Tween::progress() const {
    double ratio = 0.0;
    if (_totalTime > 0.0)
        ratio = std::clamp(_currentTime / _totalTime, 0.0, 1.0);
    else if (_cycle >= 0)
        ratio = 1.0;
    return _transitionFunc(ratio);
}

void Tween::call(const Callback& fn) {
    if (!fn) return;
    Callback copy = fn;  // the callback may replace itself
    copy();
}

void Tween::finish() {
    // Must be set before the event goes out: the juggler's listener asks isComplete() to decide
    // whether nextTween joins.
    _complete = true;
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
}

void Tween::advanceTime(double time) {
    if (_complete) return;
    if (!std::isfinite(time) || time < 0.0) time = 0.0;
    auto self = weak_from_this().lock();  // a callback may drop the last owner of this tween
    double left = time;
    for (;;) {
        // Held for the whole step, so the setters never reach a freed target.
        auto target = _target.lock();
        if (_hasTarget && !target) {
            finish();
            return;
        }
        _currentTime += left;
        left = 0.0;
        if (_currentTime < 0.0) return;
        if (_currentTime > _totalTime) {
            left = _currentTime - _totalTime;
            _currentTime = _totalTime;
        }
        if (_cycle < 0) {
            _cycle = 0;
            // onStart first: it may set the values the tween then starts from.
            call(_onStart);
            // A callback may advance this tween itself and so complete it; the checks of _complete
            // after callbacks stop the outer call then.
            if (_complete) return;
            readStartValues();
        }
        const double ratio = _totalTime > 0.0 ? _currentTime / _totalTime : 1.0;
        apply(ratio, _reverse && _cycle % 2 == 1);
        call(_onUpdate);
        if (_complete || _currentTime < _totalTime) return;

        // A count of 0 or less never makes a cycle the last one.
        const bool last = _repeatCount > 0 && _cycle + 1 >= _repeatCount;
        if (last) {
            // Sent before onComplete, so onComplete may hand the tween to another juggler.
            finish();
            call(_onComplete);
            return;
        }
        ++_cycle;
        // The pause between cycles is negative time, just like the start delay.
        _currentTime = -_repeatDelay;
        call(_onRepeat);
        // A cycle of no length runs once per advance, never in a loop.
        if (_complete || left <= 0.0 || _totalTime + _repeatDelay <= 0.0) return;
    }
}

}  // namespace kit
