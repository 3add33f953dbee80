#pragma once
// Names of the ways a texture is sampled when drawn larger or smaller than its pixels.
#include <string>

namespace kit {

struct TextureSmoothing {
    static inline const std::string NONE = "none";
    static inline const std::string BILINEAR = "bilinear";
    static inline const std::string TRILINEAR = "trilinear";
};

}  // namespace kit
