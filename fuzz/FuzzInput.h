#pragma once
// What every fuzz target shares: the log kept quiet and empty between inputs, the input as text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/runtime/Log.h"

namespace fuzz {

inline std::string quietText(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        kit::Log::inst().setEcho(false);
        return true;
    }();
    (void)silenced;
    kit::Log::inst().clear();
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
