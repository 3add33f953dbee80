#pragma once
// Framework settings: asset folders, transition ids, the density and frame-rate switches.
#include <string>

namespace framework {

struct Statics {
    static inline const std::string NEXT_SCREEN = "next_screen";
    static inline const std::string PREVIOUS_SCREEN = "prev_screen";
    // Set by the edition before any asset is read; Assets takes it once, at its first use.
    static inline std::string ASSET_FOLDER = "assets/";
    static inline const std::string SCREEN_XML_FOLDER = "screen_xml/";
    static inline const std::string AUDIO_FOLDER = "audio/";
    static inline const std::string GFX_FOLDER = "gfx/";
    static inline const std::string FONT_FOLDER = "font/";
    static inline const std::string ANIMATION_FOLDER = "animation/";
    static inline bool HD = true;
    static inline int FPS = 25;  // the stage frame rate once start-up has set it
    static inline bool IDE = false;
    static constexpr int MIN_SD = 800;
    static constexpr int MAX_2X = 2048;
};

}  // namespace framework
