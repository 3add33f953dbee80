#pragma once
// Sends string-typed events to listeners, bubbling up a parent chain (the display tree).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/core/Event.h"

namespace kit {

using Listener = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    // A listener known by its owner and a name: adding the same (type, owner, name) again replaces it,
    // so it is held once; removal by the same key is exact.
    void addEventListener(const std::string& type, const void* owner, const std::string& name, Listener fn);
    void removeEventListener(const std::string& type, const void* owner, const std::string& name);
    // An anonymous listener, known by the id returned.
    ListenerId addEventListener(const std::string& type, Listener fn);
    void removeEventListener(const std::string& type, ListenerId id);
    // Every listener of owner, on every type.
    void removeListenersOf(const void* owner);
    // Every listener of type, or of every type when type is empty.
    void removeEventListeners(const std::string& type = "");
    bool hasEventListener(const std::string& type) const;
    bool hasEventListener(const std::string& type, const void* owner, const std::string& name) const;

    // Sends event to this object's listeners, then (when it bubbles) up the bubbleParent() chain.
    // Listeners added during a dispatch wait for the next one; listeners removed during it are skipped.
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

    // The next object an event bubbles to (a display object's parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

private:
    struct Entry {
        ListenerId id = 0;
        const void* owner = nullptr;
        std::string name;
        Listener fn;
        bool removed = false;
    };
    void invoke(Event& event);
    ListenerId add(const std::string& type, const void* owner, const std::string& name, Listener fn);
    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> _listeners;
    ListenerId _nextId = 1;
};

}  // namespace kit
