#include "kit/core/Juggler.h"

#include <algorithm>
#include <cmath>

#include "kit/runtime/Log.h"

namespace kit {

namespace {
const std::string kListenerName = "juggler";
}

Juggler::~Juggler() {
    // Also marks the slots, so an advance that outlives this juggler runs none of its remaining steps.
    for (auto& slot : _slots) drop(slot);
}

bool Juggler::reaches(const Juggler* other) const {
    if (other == this) return true;
    for (const auto& slot : _slots) {
        if (slot->removed) continue;
        const auto step = slot->lock();
        if (auto* nested = dynamic_cast<const Juggler*>(step.get()); nested && nested->reaches(other)) return true;
    }
    return false;
}

void Juggler::add(std::shared_ptr<IAnimatable> step) { insert(step, false); }

void Juggler::addHeldWeakly(const std::shared_ptr<IAnimatable>& step) { insert(step, true); }

void Juggler::insert(const std::shared_ptr<IAnimatable>& step, bool weakly) {
    if (!step || contains(step.get())) return;
    if (auto* nested = dynamic_cast<const Juggler*>(step.get()); nested && nested->reaches(this)) {
        trace("Juggler: refused to add a juggler that holds this one");
        return;
    }
    // A slot left by a weakly held step that is gone may carry the same address: it goes first.
    std::erase_if(_slots, [&](const auto& s) {
        if (s->raw != step.get()) return false;
        s->removed = true;
        return true;
    });
    auto slot = std::make_shared<Slot>();
    if (weakly) {
        slot->weakStep = step;
    } else {
        slot->step = step;
    }
    slot->raw = step.get();
    if (auto dispatcher = std::dynamic_pointer_cast<EventDispatcher>(step)) {
        slot->dispatcher = dispatcher;
        const IAnimatable* raw = step.get();
        // Removed again when the step leaves or this juggler goes, so `this` never dangles.
        dispatcher->addEventListener(Event::REMOVE_FROM_JUGGLER, this, kListenerName,
                                     [this, raw](Event&) { onRemoveNotice(raw); });
    }
    _slots.push_back(std::move(slot));
}

void Juggler::drop(const std::shared_ptr<Slot>& slot) {
    slot->removed = true;
    if (auto d = slot->dispatcher.lock()) d->removeEventListener(Event::REMOVE_FROM_JUGGLER, this, kListenerName);
    slot->step.reset();  // a running step stays alive through the advance's own reference
    slot->weakStep.reset();
}

void Juggler::remove(const IAnimatable* step) {
    if (!step) return;
    auto it = std::find_if(_slots.begin(), _slots.end(), [&](const auto& s) { return s->raw == step; });
    if (it == _slots.end()) return;
    auto slot = *it;
    _slots.erase(it);
    drop(slot);
}

bool Juggler::contains(const IAnimatable* step) const {
    if (!step) return false;
    return std::any_of(_slots.begin(), _slots.end(), [&](const auto& s) { return s->holds(step); });
}

void Juggler::purge() {
    auto slots = std::move(_slots);
    _slots.clear();
    for (auto& slot : slots) drop(slot);
}

void Juggler::onRemoveNotice(const IAnimatable* step) {
    auto it = std::find_if(_slots.begin(), _slots.end(), [&](const auto& s) { return s->raw == step; });
    if (it == _slots.end()) return;
    auto tween = std::dynamic_pointer_cast<Tween>((*it)->step);
    remove(step);
    if (tween && tween->isComplete() && !tween->targetExpired() && tween->nextTween())
        add(tween->nextTween());
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> call, double delay) {
    auto dc = DelayedCall::create(std::move(call), delay);
    add(dc);
    return dc;
}

void Juggler::removeTweens(const void* target) {
    if (!target) return;
    std::vector<const IAnimatable*> doomed;
    for (const auto& slot : _slots)
        if (auto* t = dynamic_cast<const Tween*>(slot->step.get()); t && t->target() == target) doomed.push_back(t);
    for (auto* step : doomed) remove(step);
}

bool Juggler::containsTweens(const void* target) const {
    if (!target) return false;
    return std::any_of(_slots.begin(), _slots.end(), [&](const auto& slot) {
        auto* t = dynamic_cast<const Tween*>(slot->step.get());
        return t && t->target() == target;
    });
}

void Juggler::removeDelayedCalls() {
    std::vector<const IAnimatable*> doomed;
    for (const auto& slot : _slots)
        if (auto* d = dynamic_cast<const DelayedCall*>(slot->step.get())) doomed.push_back(d);
    for (auto* step : doomed) remove(step);
}

void Juggler::advanceTime(double time) {
    if (!std::isfinite(time) || time < 0.0) time = 0.0;
    _elapsedTime += time;
    if (_slots.empty()) return;
    // The steps present now, in order; each is checked again right before it runs.
    const auto snapshot = _slots;
    bool gone = false;
    for (const auto& slot : snapshot) {
        if (slot->removed) continue;
        auto step = slot->lock();  // alive while it runs, even if it purges this juggler
        if (step) {
            step->advanceTime(time);
        } else {
            gone = true;  // a weakly held step that was freed
        }
    }
    if (gone) {
        std::erase_if(_slots, [](const auto& s) {
            if (s->step || !s->weakStep.expired()) return false;
            s->removed = true;
            return true;
        });
    }
}

}  // namespace kit
