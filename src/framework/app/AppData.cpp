/*
 * Holds the display and stage sizes in one shared record, made on the first call of inst().
 */
#include "framework/app/AppData.h"

namespace framework {

AppData& AppData::inst() {
    static AppData data;
    return data;
}

void AppData::init(const Rect& viewport) {
    _displayW = static_cast<int>(viewport.width);
    _displayH = static_cast<int>(viewport.height);
}

void AppData::stageSize(int width, int height) {
    _stageW = width;
    _stageH = height;
}

}  // namespace framework
