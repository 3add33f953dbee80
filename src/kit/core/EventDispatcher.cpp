/*
 * Keeps listeners in one list per event type and runs them in the order they were added.
 * dispatchEvent() fixes the bubbling path first, then calls invoke() on each object until a
 * listener stops the event. Entries are shared between the lists and the copy that a running
 * dispatch walks, so removal both erases an entry and marks it removed, and the mark is what a
 * running dispatch sees.
 */
#include "kit/core/EventDispatcher.h"

#include <algorithm>

namespace kit {

// Ids count up from 1 across all types of this dispatcher, so an id means nothing to another one.
// Anonymous listeners have no owner and skip the search, so each call adds a new entry.
ListenerId EventDispatcher::add(const std::string& type, const void* owner, const std::string& name, Listener fn) {
    auto& list = _listeners[type];
    if (owner) {
        for (auto& e : list) {
            if (!e->removed && e->owner == owner && e->name == name) {
                // Replacing in place keeps the id and the position. A running dispatch that has
                // not reached this entry yet will call the new function.
                e->fn = std::move(fn);
                return e->id;
            }
        }
    }
    auto entry = std::make_shared<Entry>();
    entry->id = _nextId++;
    entry->owner = owner;
    entry->name = name;
    entry->fn = std::move(fn);
    list.push_back(entry);
    return entry->id;
}

void EventDispatcher::addEventListener(const std::string& type, const void* owner, const std::string& name,
                                       Listener fn) {
    add(type, owner, name, std::move(fn));
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    return add(type, nullptr, "", std::move(fn));
}

void EventDispatcher::removeEventListener(const std::string& type, const void* owner, const std::string& name) {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::shared_ptr<Entry>& e) {
                                  if (e->owner == owner && e->name == name) {
                                      // Reaches a dispatch in progress, whose copy still holds
                                      // this entry after the erase.
                                      e->removed = true;
                                      return true;
                                  }
                                  return false;
                              }),
               list.end());
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::shared_ptr<Entry>& e) {
                                  if (e->id == id) {
                                      e->removed = true;
                                      return true;
                                  }
                                  return false;
                              }),
               list.end());
}

void EventDispatcher::removeListenersOf(const void* owner) {
    for (auto& [type, list] : _listeners) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const std::shared_ptr<Entry>& e) {
                                      if (e->owner == owner) {
                                          e->removed = true;
                                          return true;
                                      }
                                      return false;
                                  }),
                   list.end());
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    if (type.empty()) {
        // Marked before clearing, for the dispatches still walking their copies.
        for (auto& [t, list] : _listeners)
            for (auto& e : list) e->removed = true;
        _listeners.clear();
        return;
    }
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return;
    for (auto& e : it->second) e->removed = true;
    _listeners.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = _listeners.find(type);
    // Removing the last listener can leave an empty list under its type, so finding the type is
    // not enough.
    return it != _listeners.end() && !it->second.empty();
}

bool EventDispatcher::hasEventListener(const std::string& type, const void* owner, const std::string& name) const {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return false;
    for (const auto& e : it->second)
        if (e->owner == owner && e->name == name) return true;
    return false;
}

void EventDispatcher::invoke(Event& event) {
    auto it = _listeners.find(event.type());
    if (it == _listeners.end() || it->second.empty()) return;
    // A copy: listeners may add or remove listeners (or dispose this object) while we go.
    auto snapshot = it->second;
    event._currentTarget = this;
    for (auto& entry : snapshot) {
        if (entry->removed) continue;
        // Assigning to entry->fn would otherwise destroy the function while it runs.
        auto fn = entry->fn;  // the listener may replace itself while running
        fn(event);
        if (event.stopsImmediatePropagation()) break;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    // Keep every object on the path alive until the dispatch has unwound.
    std::vector<std::shared_ptr<EventDispatcher>> keepAlive;
    // Collected before any listener runs, so a listener that changes the parent chain does not
    // change this event's route.
    std::vector<EventDispatcher*> path;
    path.push_back(this);
    if (event.bubbles())
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) path.push_back(p);
    for (EventDispatcher* p : path)
        if (auto sp = p->weak_from_this().lock()) keepAlive.push_back(std::move(sp));

    event._target = this;
    // Cleared so that an event stopped in an earlier dispatch can be sent again.
    event._stopsPropagation = event._stopsImmediatePropagation = false;
    for (EventDispatcher* p : path) {
        p->invoke(event);
        // Tested after invoke(), so stopPropagation() still lets the remaining listeners of the
        // same object run.
        if (event.stopsPropagation()) break;
    }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    // The event lives only until this call returns, so listeners must not keep a reference to it.
    Event event(type, bubbles, std::move(data));
    dispatchEvent(event);
}

}  // namespace kit
