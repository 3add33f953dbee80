/*
 * Carries one message from a sender to its listeners. EventDispatcher sets the targets and clears
 * the stop flags as a dispatch begins, then reads those flags between listeners and between
 * objects, so a listener steers the dispatch by calling the stop methods. The target pointers do
 * not own what they point to.
 */
#pragma once
// An event of the display kit: a string type, an optional data value, and its propagation state.
#include <any>
#include <string>

namespace kit {

class EventDispatcher;

class Event {
public:
    // Event types the kit itself sends.
    static inline const std::string ADDED = "added";
    static inline const std::string REMOVED = "removed";
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string TRIGGERED = "triggered";
    static inline const std::string COMPLETE = "complete";
    static inline const std::string ENTER_FRAME = "enterFrame";
    static inline const std::string REMOVE_FROM_JUGGLER = "removeFromJuggler";
    static inline const std::string RESIZE = "resize";
    static inline const std::string CONTEXT3D_CREATE = "context3DCreate";
    static inline const std::string ROOT_CREATED = "rootCreated";
    static inline const std::string SOUND_COMPLETE = "soundComplete";
    static inline const std::string TOUCH = "touch";

    explicit Event(std::string type, bool bubbles = false, std::any data = {});
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    const std::any& data() const { return _data; }
    void setData(std::any data) { _data = std::move(data); }
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    // data() as T, or fallback when it holds something else.
    template <typename T>
    T dataAs(T fallback = T{}) const {
        // The type must match exactly: data holding the int 3 gives the fallback when read as
        // double.
        if (const T* p = std::any_cast<T>(&_data)) return *p;
        return fallback;
    }

    void stopPropagation() { _stopsPropagation = true; }
    // Sets both flags because the dispatcher tests one between listeners and the other before
    // moving up the chain.
    void stopImmediatePropagation() { _stopsPropagation = _stopsImmediatePropagation = true; }
    bool stopsPropagation() const { return _stopsPropagation; }
    bool stopsImmediatePropagation() const { return _stopsImmediatePropagation; }

private:
    // Lets the dispatcher write the targets and flags, which have no public setters.
    friend class EventDispatcher;
    std::string _type;
    bool _bubbles;
    std::any _data;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _stopsPropagation = false;
    bool _stopsImmediatePropagation = false;
};

}  // namespace kit
