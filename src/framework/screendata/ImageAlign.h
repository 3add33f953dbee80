#pragma once
// The alignment codes of positioned items: "l", "c", "r" across, "t", "c", "b" down; anything else is none.
#include <string>

namespace framework {

struct ImageAlign {
    static inline const std::string LEFT = "l";
    static inline const std::string RIGHT = "r";
    static inline const std::string TOP = "t";
    static inline const std::string BOTTOM = "b";
    static inline const std::string CENTER = "c";
    static inline const std::string NONE = "";
};

}  // namespace framework
