#pragma once
// Moves numeric properties of a target from their values at the tween's start to given end values over time,
// along an easing curve; with a start delay, repeats, reversing and callbacks.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/ITweenable.h"
#include "kit/core/Transitions.h"

namespace kit {

class Tween : public EventDispatcher, public IAnimatable {
public:
    using Callback = std::function<void()>;

    // target may be null for a tween that drives only TweenProperty pairs (or serves as a timer). A target
    // given as shared_ptr<void> cannot name properties: use create() with the typed pointer for that.
    Tween(std::shared_ptr<void> target, double time, const std::string& transition = Transitions::LINEAR);

    // Keeps the target's ITweenable side (when it has one), so animate("x", ...) resolves names.
    template <class T>
    static std::shared_ptr<Tween> create(const std::shared_ptr<T>& target, double time,
                                         const std::string& transition = Transitions::LINEAR) {
        auto tween = std::make_shared<Tween>(std::shared_ptr<void>(target), time, transition);
        if constexpr (std::is_polymorphic_v<T>) {
            tween->_tweenable = std::dynamic_pointer_cast<ITweenable>(target);
            tween->_identity = identityOf(target.get());
        }
        return tween;
    }
    static std::shared_ptr<Tween> create(std::nullptr_t, double time,
                                         const std::string& transition = Transitions::LINEAR) {
        return std::make_shared<Tween>(nullptr, time, transition);
    }

    // The address tweens of an object are known by: the start of the whole object for polymorphic types, so
    // any base pointer of one object gives the same identity.
    template <class T>
    static const void* identityOf(const T* p) {
        if constexpr (std::is_polymorphic_v<T>)
            return p ? dynamic_cast<const void*>(p) : nullptr;
        else
            return static_cast<const void*>(p);
    }

    // A property the target names (through ITweenable); an unknown name logs a line and is ignored.
    // Animating the same name again replaces its end value.
    Tween& animate(const std::string& property, double endValue);
    Tween& animate(TweenProperty property, double endValue);
    Tween& moveTo(double x, double y);  // "x" and "y"
    Tween& scaleTo(double scale);       // "scaleX" and "scaleY"
    Tween& fadeTo(double alpha);        // "alpha"

    void advanceTime(double time) override;

    const void* target() const { return _identity; }
    bool targetExpired() const { return _hasTarget && _target.expired(); }
    const std::string& transition() const { return _transitionName; }
    void setTransition(const std::string& name);
    void setTransitionFunc(TransitionFunc fn);

    double totalTime() const { return _totalTime; }
    // Seconds into the current cycle; negative while the delay (or a repeat delay) runs.
    double currentTime() const { return _currentTime; }
    double progress() const;  // the curve applied to the current time ratio
    bool isComplete() const { return _complete; }

    double delay() const { return _delay; }
    void setDelay(double seconds);  // meant for before the first advance
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count; }  // 0: repeats forever
    double repeatDelay() const { return _repeatDelay; }
    void setRepeatDelay(double seconds) { _repeatDelay = seconds; }
    bool reverse() const { return _reverse; }
    void setReverse(bool reverse) { _reverse = reverse; }  // every second cycle runs backwards

    void setOnStart(Callback fn) { _onStart = std::move(fn); }
    void setOnUpdate(Callback fn) { _onUpdate = std::move(fn); }
    void setOnRepeat(Callback fn) { _onRepeat = std::move(fn); }
    void setOnComplete(Callback fn) { _onComplete = std::move(fn); }
    const Callback& onStart() const { return _onStart; }
    const Callback& onUpdate() const { return _onUpdate; }
    const Callback& onRepeat() const { return _onRepeat; }
    const Callback& onComplete() const { return _onComplete; }

    // Added to the juggler that ran this tween once it completes.
    const std::shared_ptr<Tween>& nextTween() const { return _nextTween; }
    void setNextTween(std::shared_ptr<Tween> next) { _nextTween = std::move(next); }

private:
    struct Prop {
        TweenProperty property;
        double start = 0.0;
        double end = 0.0;
    };
    void addProp(TweenProperty property, double endValue);
    void readStartValues();
    void apply(double ratio, bool backwards);
    void finish();
    static void call(const Callback& fn);

    std::weak_ptr<void> _target;
    std::weak_ptr<ITweenable> _tweenable;
    const void* _identity = nullptr;
    bool _hasTarget = false;
    std::vector<Prop> _props;
    TransitionFunc _transitionFunc;
    std::string _transitionName;
    double _totalTime = 0.0;
    double _currentTime = 0.0;
    double _delay = 0.0;
    double _repeatDelay = 0.0;
    int _repeatCount = 1;
    int _cycle = -1;  // -1 until the first advance after the delay
    bool _reverse = false;
    bool _complete = false;
    Callback _onStart, _onUpdate, _onRepeat, _onComplete;
    std::shared_ptr<Tween> _nextTween;
};

}  // namespace kit
