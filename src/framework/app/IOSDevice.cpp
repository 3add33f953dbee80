/*
 * Sorts a screen into a device class and keeps the result in one process-wide value. The queries
 * and the debugType without an argument read that value, so detectDevice has to run before them;
 * until then it is -1 and debugType gives an empty string.
 */
#include "framework/app/IOSDevice.h"

#include <algorithm>
#include <cctype>

#include "kit/runtime/Log.h"

namespace framework {

namespace {
std::string lowerCase(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

int IOSDevice::classify(int width, int height, const std::string& osName) {
    const int s = std::max(width, height);
    const std::string os = lowerCase(osName);
    // On Windows only exact sizes count: 1136 x 640 gives IPHONE_5, while 1280 x 720 gives
    // UNKOWN_DEVICE.
    if (os.find("windows") != std::string::npos) {
        switch (s) {
        case 480: return IPHONE_SD;
        case 960: return IPHONE_HD;
        case 1024: return IPAD_SD;
        case 1136: return IPHONE_5;
        case 2048: return IPAD_HD;
        default: return UNKOWN_DEVICE;
        }
    }
    if (os.find("ipad") != std::string::npos) return s > 1024 ? IPAD_HD : IPAD_SD;
    // Tested from the largest limit down, each limit belonging to the smaller class: 960 is still
    // IPHONE_HD and 961 is IPHONE_5.
    if (s > 960) return IPHONE_5;
    if (s > 480) return IPHONE_HD;
    return IPHONE_SD;
}

void IOSDevice::detectDevice(int width, int height, const std::string& osName) {
    const std::string os = lowerCase(osName);
    kit::trace(os);
    DEVICE_TYPE = classify(width, height, osName);
    if (os.find("windows") != std::string::npos)
        kit::trace("RUNNING IN IDE! as ", debugType());
    else if (os.find("ipad") != std::string::npos)
        kit::trace(debugType());
}

std::string IOSDevice::debugType() { return debugType(DEVICE_TYPE); }

std::string IOSDevice::debugType(int type) {
    switch (type) {
    case IPAD_SD: return "IPAD_SD";
    case IPAD_HD: return "IPAD_HD";
    case IPHONE_SD: return "IPHONE_SD";
    case IPHONE_HD: return "IPHONE_HD";
    case IPHONE_5: return "IPHONE_5";
    case UNKOWN_DEVICE: return "UNKOWN_DEVICE";
    default: return {};
    }
}

}  // namespace framework
