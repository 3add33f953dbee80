#pragma once
// The model class of an iOS device, chosen by its larger pixel side and the OS name.
#include <string>

namespace framework {

struct IOSDevice {
    static inline int DEVICE_TYPE = -1;
    static constexpr int IPHONE_SD = 1;
    static constexpr int IPHONE_HD = 2;
    static constexpr int IPAD_SD = 3;
    static constexpr int IPAD_HD = 4;
    static constexpr int IPHONE_5 = 5;
    static constexpr int UNKOWN_DEVICE = 6;

    static int classify(int width, int height, const std::string& osName);
    // Sets DEVICE_TYPE; logs the OS name first, then the class where the rules say so.
    static void detectDevice(int width, int height, const std::string& osName = {});

    static bool isIPAD_SD() { return DEVICE_TYPE == IPAD_SD; }
    static bool isIPAD_HD() { return DEVICE_TYPE == IPAD_HD; }
    static bool isIPHONE_SD() { return DEVICE_TYPE == IPHONE_SD; }
    static bool isIPHONE_HD() { return DEVICE_TYPE == IPHONE_HD; }
    static bool isIPHONE_5() { return DEVICE_TYPE == IPHONE_5; }
    static std::string debugType();
    static std::string debugType(int type);
};

}  // namespace framework
