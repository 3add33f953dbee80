#pragma once
// The story's constants (game ids in story order, store name, locale codes, analytics event names) and the
// build switches that the entry and root objects set while starting.
#include <cstddef>
#include <string>
#include <vector>

#include "story/GameTable.h"

namespace story {

class PKStatics {
public:
    PKStatics() = delete;

    static inline const std::string SCREEN_PLANT = "plant_beans";
    static inline const std::string SCREEN_WATER = "water_beans";
    static inline const std::string SCREEN_GROW = "grow_bean";
    static inline const std::string SCREEN_CLIMB = "climb_beanstalk";
    static inline const std::string SCREEN_BIRD = "heal_bird";
    static inline const std::string SCREEN_REVEAL = "reveal_castle";
    static inline const std::string SCREEN_GATE = "open_gate";
    static inline const std::string SCREEN_KEY = "fix_key";
    static inline const std::string SCREEN_CAT = "feed_cat";
    static inline const std::string SCREEN_COINS = "coin_sack";
    static inline const std::string SCREEN_CHICKEN = "free_the_chicken";
    static inline const std::string SCREEN_HARP = "steal_harp";
    static inline const std::string SCREEN_DESCEND = "descend_beanstalk";
    static inline const std::string SCREEN_CHOP = "chop_beanstalk";
    static inline const std::string SCREEN_RAINING = "raining_coins";
    static constexpr std::size_t GAME_COUNT = 15;
    // The games' ids in story order, as the game table lists them.
    static const std::vector<std::string>& screenIds() {
        static const std::vector<std::string> ids = [] {
            std::vector<std::string> list;
            for (const auto& row : GameTable::rows()) list.push_back(row.id);
            return list;
        }();
        return ids;
    }

    static inline const std::string APP_NAME = "Vinequest";  // name of the progress store
    static inline const std::string PROGRESS = "progress";   // its key holding the games' entries
    static constexpr int SHADOW_DISTANCE = 6;                // right and down, in layout units

    static inline const std::string ENGLISH = "en";
    static inline const std::string FRENCH = "fr";
    static inline const std::string SPANISH = "es";
    static inline const std::string RUSSIAN = "ru";
    static inline const std::string ARABIC = "ar";
    static inline const std::string ITALIAN = "it";
    static inline const std::string TURKISH = "tr";

    static inline const std::string PAGE_VIEW = "Game Started";
    static inline const std::string GAME_COMPLETED = "Game Completed";

    // Switches, with their values before start-up changes them.
    static inline bool SAVE_PROGRESS = true;     // progress is read from and written to the store
    static inline bool CLEAR_PROGRESS = false;   // the stored progress is erased when PKData is made
    static inline bool UNLOCK_CHEAT = true;      // the menu treats every game as unlocked
    static inline bool COMPLETED_CHEAT = true;   // the menu treats every game as completed
    static inline bool POD_ENABLED = false;      // the climbing games keep the pea pod (else the "alt" leaf)
    static inline bool LITE = false;             // set by the Lite entry object

    // What the root object sets once PKData exists: progress saved, nothing erased, no cheats.
    static void forceReleaseSwitches() {
        SAVE_PROGRESS = true;
        CLEAR_PROGRESS = false;
        UNLOCK_CHEAT = false;
        COMPLETED_CHEAT = false;
    }
    // Every switch back to its value before start-up (for tests).
    static void restoreInitialSwitches() {
        SAVE_PROGRESS = true;
        CLEAR_PROGRESS = false;
        UNLOCK_CHEAT = true;
        COMPLETED_CHEAT = true;
        POD_ENABLED = false;
        LITE = false;
    }
};

}  // namespace story
