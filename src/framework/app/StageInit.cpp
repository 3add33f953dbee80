/*
 * Works out the stage size from the device class and the viewport, then applies it. setStageSize
 * gathers the inputs from the display and the global settings, lets compute decide without side
 * effects, and writes the result back to the display, CONTENT_SCALE and AppData. The device
 * classes must therefore be detected before it runs.
 */
#include "framework/app/StageInit.h"

#include <algorithm>
#include <cmath>

#include "framework/app/AndroidDevice.h"
#include "framework/app/IOSDevice.h"
#include "framework/app/Statics.h"
#include "kit/runtime/Log.h"

namespace framework {

namespace {
// Rounds up so that an odd pixel count is still covered: 1281 / 2 gives 641 units, not 640.
int ceilDiv(int v, int d) { return static_cast<int>(std::ceil(static_cast<double>(v) / d)); }
}  // namespace

// On a 1280 x 720 screen laid out as 1024 x 768, contentScale is 0.9375, the factor 2 and
// viewport.x 160. The bar then starts at 1024 * 0.9375 / 2 = 480; the screen ends at (1280 - 160)
// / 2 = 560, which leaves 80, so the quarter stage of 128 wins.
Rect StageLayout::sideBar() const {
    const double factor = contentScaleFactor();
    const double x = viewport.width * contentScale / factor;
    const double screenRight = (displayW - viewport.x) / factor;
    return {x, 0, std::max(stageW * 0.25, screenRight - x), static_cast<double>(stageH)};
}

StageLayout StageInit::compute(const StageInput& in) {
    StageLayout out;
    out.stageW = in.stageW;
    out.stageH = in.stageH;
    out.viewport = in.viewport;
    out.contentScale = in.contentScale;
    // The real screen width is kept apart because the short-screen case replaces the viewport
    // width, and sideBar still needs the original.
    out.displayW = in.displayW > 0 ? in.displayW : static_cast<int>(in.viewport.width);
    const int w = static_cast<int>(in.viewport.width);
    const int h = static_cast<int>(in.viewport.height);

    // Android wins when both flags are set. A class without a case keeps the incoming stage size.
    if (in.android) {
        switch (in.androidType) {
        case AndroidDevice::RESOLUTION_SD:
            out.stageW = w;
            out.stageH = h;
            break;
        case AndroidDevice::RESOLUTION_2X:
            if (h >= SHORT_SCREEN_HEIGHT) {
                out.stageW = ceilDiv(w, 2);
                out.stageH = ceilDiv(h, 2);
            } else {
                // A short screen: lay out 4:3 on 512 x 384 and scale the content down to the height.
                out.viewport.width = 1024;
                out.viewport.height = 768;
                out.stageW = 512;
                out.stageH = 384;
                out.contentScale = h / 768.0;
                // Centres the scaled content: with w = 1280 and h = 720 it is 960 pixels wide,
                // which leaves 160 on the left.
                out.viewport.x = (w - 1024 * out.contentScale) * 0.5;
                out.viewportChanged = true;
            }
            break;
        case AndroidDevice::RESOLUTION_4X:
            out.stageW = ceilDiv(w, 4);
            out.stageH = ceilDiv(h, 4);
            break;
        default: break;
        }
    } else if (in.ios) {
        switch (in.iosType) {
        case IOSDevice::IPHONE_SD:
        case IOSDevice::IPHONE_HD: out.stageW = 480; out.stageH = 320; break;
        case IOSDevice::IPAD_SD:
        case IOSDevice::IPAD_HD: out.stageW = 512; out.stageH = 384; break;
        case IOSDevice::IPHONE_5: out.stageW = 568; out.stageH = 320; break;
        case IOSDevice::UNKOWN_DEVICE:
            // Width picks the divisor: 799 stays 799, 800 becomes 400, and 2048 is already divided
            // by 4 and becomes 512.
            if (w < Statics::MIN_SD) {
                out.stageW = w;
                out.stageH = h;
            } else if (w < Statics::MAX_2X) {
                out.stageW = ceilDiv(w, 2);
                out.stageH = ceilDiv(h, 2);
            } else {
                out.stageW = ceilDiv(w, 4);
                out.stageH = ceilDiv(h, 4);
            }
            break;
        default: break;
        }
    }
    return out;
}

StageLayout StageInit::setStageSize(IDisplayStage& display) {
    StageInput in;
    in.viewport = display.viewport();
    in.stageW = display.stageWidth();
    in.stageH = display.stageHeight();
    in.android = AppData::ANDROID;
    in.ios = AppData::IOS;
    in.androidType = AndroidDevice::DEVICE_TYPE;
    in.iosType = IOSDevice::DEVICE_TYPE;
    in.contentScale = CONTENT_SCALE;
    in.displayW = AppData::inst().displayW();

    if (in.ios && !in.android) kit::trace("Game setStageSize IOS: ", IOSDevice::debugType());
    if (in.android && in.androidType == AndroidDevice::RESOLUTION_2X)
        kit::trace("Android height: ", static_cast<int>(in.viewport.height));

    StageLayout out = compute(in);
    display.setStageSize(out.stageW, out.stageH);
    if (out.viewportChanged) display.setViewport(out.viewport);
    // The scale is read back as input by the next run. If the display then reports the 1024 x 768
    // viewport set above, the taller branch gives the same 512 x 384 stage and this scale is kept.
    CONTENT_SCALE = out.contentScale;

    kit::trace("* SIZE W: ", out.stageW, " H: ", out.stageH);
    AppData::inst().stageSize(out.stageW, out.stageH);
    AppData::inst().setContentScaleFactor(out.contentScaleFactor());
    return out;
}

}  // namespace framework
