#pragma once
// The density class of an Android screen, chosen by its pixel width.
#include <string>

namespace framework {

struct AndroidDevice {
    static inline int DEVICE_TYPE = -1;
    static constexpr int RESOLUTION_SD = 1;
    static constexpr int RESOLUTION_2X = 2;
    static constexpr int RESOLUTION_4X = 4;
    static constexpr int WIDTH_4X = 1900;  // the 4X threshold (not MAX_2X)

    // The class for a width: with hd off always 2X; the height plays no part.
    static int classify(int width, bool hd);
    // Sets DEVICE_TYPE from the width and Statics::HD; logs the OS name in lower case and the class.
    static void detectDevice(int width, int height, const std::string& osName = {});

    static bool isSD() { return DEVICE_TYPE == RESOLUTION_SD; }
    static bool is2X() { return DEVICE_TYPE == RESOLUTION_2X; }
    static bool is4X() { return DEVICE_TYPE == RESOLUTION_4X; }
    static std::string debugType();  // "RESOLUTION_SD", "RESOLUTION_2X", "RESOLUTION_4X" or empty
};

}  // namespace framework
