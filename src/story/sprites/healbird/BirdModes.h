#pragma once
// The bird's moods and states, shared by its head and the healing screen.

namespace story {

struct BirdModes {
    static constexpr int MOOD_HAPPY = 1;
    static constexpr int MOOD_SAD = 2;
    static constexpr int STATE_IDLE = 1;
    static constexpr int STATE_SELECT = 2;
    static constexpr int STATE_CELEBRATE = 3;
};

}  // namespace story
