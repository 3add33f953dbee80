/*
 * Turns the screen's pixel width into a density class, kept in one static field that the class
 * queries read.
 */
#include "framework/app/AndroidDevice.h"

#include <algorithm>
#include <cctype>

#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"

namespace framework {

int AndroidDevice::classify(int width, bool hd) {
    // With hd on, the comparisons are strict, so 1899 falls below the 4X limit and 1900 reaches
    // it.
    if (!hd) return RESOLUTION_2X;
    if (width < Statics::MIN_SD) return RESOLUTION_SD;
    if (width < WIDTH_4X) return RESOLUTION_2X;
    return RESOLUTION_4X;
}

void AndroidDevice::detectDevice(int width, int /*height*/, const std::string& osName) {
    DEVICE_TYPE = classify(width, Statics::HD);
    std::string lower = osName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    kit::trace(lower);
    kit::trace("*** ", debugType());
}

std::string AndroidDevice::debugType() {
    switch (DEVICE_TYPE) {
    case RESOLUTION_SD: return "RESOLUTION_SD";
    case RESOLUTION_2X: return "RESOLUTION_2X";
    case RESOLUTION_4X: return "RESOLUTION_4X";
    // Covers the initial -1, before detectDevice() has run.
    default: return {};
    }
}

}  // namespace framework
