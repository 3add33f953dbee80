#pragma once
// The event names that screens, sprites and services send to one another.
#include <string>

namespace framework {

struct Events {
    static inline const std::string EVT_NAV_BY_DATA = "onNavigateData";
    static inline const std::string EVT_NAV_TO_SCREEN = "onNavigateScreen";
    static inline const std::string EVT_ASSETS_LOADED = "onAssetsLoaded";
    static inline const std::string EVT_ANIM_DONE = "onAnimDone";
    static inline const std::string EVT_PRESS = "onPress";
    static inline const std::string EVT_RELEASE = "onRelease";
    static inline const std::string EVT_CLICK = "onClick";
    static inline const std::string EVT_DRAG = "onDrag";  // declared; nothing sends it
    static inline const std::string EVT_DROP = "onDrop";  // declared; nothing sends it
    static inline const std::string EVT_MOVE = "onMove";
    static inline const std::string EVT_START = "onStart";
    static inline const std::string EVT_STOP = "onStop";
    static inline const std::string EVT_COMPLETE = "onComplete";
    static inline const std::string EVT_READY = "onReady";
    static inline const std::string EVT_UPDATE = "onUpdate";
    static inline const std::string EVT_ACTIVATE = "onActivate";
    static inline const std::string EVT_DEACTIVATE = "onDeactivate";
    static inline const std::string EVT_COLLECT = "onCollect";
    static inline const std::string TIMER_COMPLETE = "timerComplete";
    static inline const std::string TIMER = "timer";
    static inline const std::string SOUND_COMPLETE = "soundComplete";
    // The display kit's own tap event, which buttons and touch regions send.
    static inline const std::string TRIGGERED = "triggered";
};

}  // namespace framework
