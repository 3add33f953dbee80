#pragma once
// What the feed-cat game's cat is doing: hidden before its pounce, springing up, leaning idly, following a
// finger, eating, straightening up, glancing at the offered treat, asleep.

namespace story {

struct CatModes {
    static constexpr int HIDDEN = -1;
    static constexpr int POUNCE = 0;
    static constexpr int IDLE = 1;
    static constexpr int FOLLOW = 2;
    static constexpr int EAT = 3;
    static constexpr int RESTORE = 4;
    static constexpr int GLANCE = 5;
    static constexpr int SLEEP = 6;
};

}  // namespace story
