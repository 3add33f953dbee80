#pragma once
// How a display object's pixels combine with what is already drawn. Auto takes the parent's mode.
#include <string>

namespace kit {

enum class BlendMode { Auto, Normal, Add, Multiply, Screen, Erase, Mask, None };

// "auto", "normal", "add", "multiply", "screen", "erase", "mask", "none"; unknown names give Auto.
BlendMode blendModeFromName(const std::string& name);
const char* blendModeName(BlendMode mode);

}  // namespace kit
