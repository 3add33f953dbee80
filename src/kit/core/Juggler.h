#pragma once
// The animation clock: advances its steps (tweens, delayed calls, sprites, nested jugglers) in the order they
// joined, once per advance. Steps may be added, removed or purged at any time, also from inside a step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/DelayedCall.h"
#include "kit/core/EventDispatcher.h"
#include "kit/core/IAnimatable.h"
#include "kit/core/Transitions.h"
#include "kit/core/Tween.h"

namespace kit {

class Juggler : public IAnimatable {
public:
    Juggler() = default;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;
    ~Juggler() override;
    static std::shared_ptr<Juggler> create() { return std::make_shared<Juggler>(); }

    // A step is held at most once; adding it again does nothing. A step that is an EventDispatcher leaves
    // when it sends Event::REMOVE_FROM_JUGGLER (a completed tween's nextTween then joins).
    // A step added during an advance first runs on the next advance.
    void add(std::shared_ptr<IAnimatable> step);
    // Like add, but the clock does not keep the step alive: for an object that steps itself on a clock it
    // holds (a screen on its own clock), which would otherwise never be freed. A step that is gone leaves.
    void addHeldWeakly(const std::shared_ptr<IAnimatable>& step);
    // A step removed during an advance does not run in it, even when it comes later in the order.
    void remove(const IAnimatable* step);
    bool contains(const IAnimatable* step) const;
    void purge();  // drops every step
    std::size_t size() const { return _slots.size(); }

    template <class T>
    std::shared_ptr<Tween> tween(const std::shared_ptr<T>& target, double time,
                                 const std::string& transition = Transitions::LINEAR) {
        auto t = Tween::create(target, time, transition);
        add(t);
        return t;
    }
    std::shared_ptr<Tween> tween(std::nullptr_t, double time, const std::string& transition = Transitions::LINEAR) {
        return tween(std::shared_ptr<void>(), time, transition);
    }
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> call, double delay);

    // Tweens are known by their target's identity (Tween::identityOf); a typed pointer is turned into it.
    void removeTweens(const void* target);
    bool containsTweens(const void* target) const;
    template <class T>
    void removeTweens(const T* target) { removeTweens(Tween::identityOf(target)); }
    template <class T>
    bool containsTweens(const T* target) const { return containsTweens(Tween::identityOf(target)); }
    void removeDelayedCalls();  // every delayed call on this juggler

    void advanceTime(double time) override;
    double elapsedTime() const { return _elapsedTime; }

private:
    struct Slot {
        std::shared_ptr<IAnimatable> step;  // empty for a step held weakly
        std::weak_ptr<IAnimatable> weakStep;
        const IAnimatable* raw = nullptr;   // the step's identity
        std::weak_ptr<EventDispatcher> dispatcher;
        bool removed = false;
        std::shared_ptr<IAnimatable> lock() const { return step ? step : weakStep.lock(); }
        bool holds(const IAnimatable* s) const { return raw == s && !removed && (step || !weakStep.expired()); }
    };
    void insert(const std::shared_ptr<IAnimatable>& step, bool weakly);
    void drop(const std::shared_ptr<Slot>& slot);
    void onRemoveNotice(const IAnimatable* step);
    bool reaches(const Juggler* other) const;  // other is this juggler or nested in it

    std::vector<std::shared_ptr<Slot>> _slots;
    double _elapsedTime = 0.0;
};

}  // namespace kit
