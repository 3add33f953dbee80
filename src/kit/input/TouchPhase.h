#pragma once
// The phases a touch goes through.
#include <string>

namespace kit {

struct TouchPhase {
    static inline const std::string HOVER = "hover";
    static inline const std::string BEGAN = "began";
    static inline const std::string MOVED = "moved";
    static inline const std::string STATIONARY = "stationary";
    static inline const std::string ENDED = "ended";
};

}  // namespace kit
