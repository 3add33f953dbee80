/*
 * Checks how the screen size becomes a device class, and how that class becomes a stage size,
 * viewport and content scale. The classes come from AndroidDevice and IOSDevice;
 * StageInit::compute then works on plain input values, while setStageSize applies its result to a
 * display and to the global state. Most tests are tables with rows on both sides of a threshold.
 * Device type, platform flag and content scale are shared by the whole process, so tests that
 * change them have to mind what they leave for the next.
 */
#include <gtest/gtest.h>

#include "framework/TestAssets.h"
#include "framework/app/AndroidDevice.h"
#include "framework/app/IOSDevice.h"
#include "framework/app/StageInit.h"
#include "framework/app/Statics.h"

using namespace framework;

namespace {

// The display's stage and viewport, without a window.
class FakeDisplay : public IDisplayStage {
public:
    // The setters store what they are given, so a second setStageSize starts from the viewport and
    // stage the first one left, as on a real display.
    Rect vp;
    int sw = 0, sh = 0;
    Rect viewport() const override { return vp; }
    void setViewport(const Rect& v) override { vp = v; }
    int stageWidth() const override { return sw; }
    int stageHeight() const override { return sh; }
    void setStageSize(int w, int h) override { sw = w; sh = h; }
};

// With HD on, the class changes at widths 800 and 1900, each belonging to the higher class. With
// HD off the width does not matter: 320, 799 and 1900 all give 2X.
TEST(AndroidDevice, ClassFollowsWidthAtThresholds) {
    struct Case {
        int width;
        bool hd;
        int type;
    } cases[] = {
        {799, true, AndroidDevice::RESOLUTION_SD},  {800, true, AndroidDevice::RESOLUTION_2X},
        {1899, true, AndroidDevice::RESOLUTION_2X}, {1900, true, AndroidDevice::RESOLUTION_4X},
        {2560, true, AndroidDevice::RESOLUTION_4X}, {320, false, AndroidDevice::RESOLUTION_2X},
        {799, false, AndroidDevice::RESOLUTION_2X}, {1900, false, AndroidDevice::RESOLUTION_2X},
    };
    for (const auto& c : cases) EXPECT_EQ(AndroidDevice::classify(c.width, c.hd), c.type) << c.width << " hd " << c.hd;
}

TEST(AndroidDevice, DetectUsesHdSwitchIgnoresHeightAndLogs) {
    const bool hd = Statics::HD;
    kit::Log::inst().clear();
    Statics::HD = true;
    AndroidDevice::detectDevice(1080, 2400, "Linux");  // a tall portrait screen: only the width counts
    EXPECT_TRUE(AndroidDevice::is2X());
    // The system name is logged in lower case, followed by the class found.
    EXPECT_EQ(kit::Log::inst().lines(), (std::vector<std::string>{"linux", "*** RESOLUTION_2X"}));
    AndroidDevice::detectDevice(700, 400);
    EXPECT_TRUE(AndroidDevice::isSD());
    Statics::HD = false;
    AndroidDevice::detectDevice(2560, 1600);
    EXPECT_TRUE(AndroidDevice::is2X());
    Statics::HD = hd;
    // A type that is none of the known classes has an empty name.
    AndroidDevice::DEVICE_TYPE = 7;
    EXPECT_EQ(AndroidDevice::debugType(), "");
}

// On Windows the size has to match a known device exactly, in either orientation, so 1280 x 720 is
// unknown. An iPhone is sorted by ranges of its larger side: up to 480 is SD, 481 to 960 is HD,
// and 961 is already IPHONE_5.
TEST(IOSDevice, ClassByLargerSideAndSystemName) {
    struct Case {
        int w, h;
        const char* os;
        int type;
    } cases[] = {
        {320, 480, "Windows 10", IOSDevice::IPHONE_SD}, {960, 640, "WINDOWS", IOSDevice::IPHONE_HD},
        {768, 1024, "windows", IOSDevice::IPAD_SD},     {1136, 640, "Windows", IOSDevice::IPHONE_5},
        {2048, 1536, "Windows", IOSDevice::IPAD_HD},    {1280, 720, "Windows", IOSDevice::UNKOWN_DEVICE},
        {1024, 768, "iPad OS", IOSDevice::IPAD_SD},     {2048, 1536, "iPad OS", IOSDevice::IPAD_HD},
        {480, 320, "iPhone OS", IOSDevice::IPHONE_SD},  {481, 320, "iPhone OS", IOSDevice::IPHONE_HD},
        {960, 640, "iPhone OS", IOSDevice::IPHONE_HD},  {961, 640, "iPhone OS", IOSDevice::IPHONE_5},
    };
    for (const auto& c : cases) EXPECT_EQ(IOSDevice::classify(c.w, c.h, c.os), c.type) << c.w << "x" << c.h << " " << c.os;
    kit::Log::inst().clear();
    IOSDevice::detectDevice(1024, 768, "Windows 10");
    EXPECT_EQ(kit::Log::inst().lines(), (std::vector<std::string>{"windows 10", "RUNNING IN IDE! as IPAD_SD"}));
    IOSDevice::DEVICE_TYPE = -1;
}

// In class 2X a screen lower than 750 gets a fixed 512 x 384 stage, scaled to fit the height. For
// 1280 x 720 the scale is 720 / 768 = 0.9375, the content is 1024 * 0.9375 = 960 wide, and the
// viewport starts at (1280 - 960) / 2 = 160. From 750 on, the stage is half the screen and the
// scale is 1.
TEST(StageInit, AndroidRowsOfTheWorkedExamples) {
    struct Case {
        int type;
        int w, h;
        int stageW, stageH;
        double contentScale;
        Rect viewport;
        double factor;
    } cases[] = {
        {AndroidDevice::RESOLUTION_2X, 1280, 720, 512, 384, 0.9375, {160, 0, 1024, 768}, 2},
        {AndroidDevice::RESOLUTION_2X, 800, 480, 512, 384, 0.625, {80, 0, 1024, 768}, 2},
        {AndroidDevice::RESOLUTION_2X, 1024, 749, 512, 384, 749 / 768.0, {(1024 - 1024 * (749 / 768.0)) * 0.5, 0, 1024, 768}, 2},
        {AndroidDevice::RESOLUTION_2X, 1024, 750, 512, 375, 1, {0, 0, 1024, 750}, 2},
        {AndroidDevice::RESOLUTION_2X, 1024, 768, 512, 384, 1, {0, 0, 1024, 768}, 2},
        {AndroidDevice::RESOLUTION_2X, 1281, 800, 641, 400, 1, {0, 0, 1281, 800}, 1281 / 641.0},
        {AndroidDevice::RESOLUTION_SD, 640, 480, 640, 480, 1, {0, 0, 640, 480}, 1},
        {AndroidDevice::RESOLUTION_4X, 1920, 1200, 480, 300, 1, {0, 0, 1920, 1200}, 4},
        {AndroidDevice::RESOLUTION_4X, 1922, 1080, 481, 270, 1, {0, 0, 1922, 1080}, 1922 / 481.0},
        {-1, 1280, 720, 100, 50, 1, {0, 0, 1280, 720}, 12.8},  // no class yet: the stage keeps its size
    };
    for (const auto& c : cases) {
        StageInput in;
        in.viewport = {0, 0, static_cast<double>(c.w), static_cast<double>(c.h)};
        // A stage of 100 x 50 matches no computed row, so the last row can show that it was left
        // alone; its factor is 1280 / 100 = 12.8.
        in.stageW = 100;
        in.stageH = 50;
        in.android = true;
        in.androidType = c.type;
        StageLayout out = StageInit::compute(in);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(out.stageW, c.stageW);
        EXPECT_EQ(out.stageH, c.stageH);
        EXPECT_DOUBLE_EQ(out.contentScale, c.contentScale);
        EXPECT_DOUBLE_EQ(out.viewport.x, c.viewport.x);
        EXPECT_DOUBLE_EQ(out.viewport.width, c.viewport.width);
        EXPECT_DOUBLE_EQ(out.viewport.height, c.viewport.height);
        // The factor is viewport width over stage width. A stage size is a whole number, so an odd
        // width shifts it slightly: 1281 / 2 becomes 641, and the factor is 1281 / 641, not 2.
        EXPECT_DOUBLE_EQ(out.contentScaleFactor(), c.factor);
    }
}

// The bar starts at the content's right edge and is a quarter of the stage wide, 128, or wider if
// the screen's edge lies further off. At 1280 x 720 it starts at 480 and the edge is at (1280 -
// 160) / 2 = 560, so 128 suffices. At 1280 x 400 it starts at about 266.7 and the edge is at about
// 453.3, so it has to be about 186.7 wide.
TEST(StageInit, SideBarReachesTheScreensRightEdge) {
    struct Case {
        int w, h;
        Rect bar;
    } cases[] = {
        {1280, 720, {480, 0, 128, 384}},
        {800, 480, {320, 0, 128, 384}},
        // A wide short screen: a quarter of the stage would leave a strip of the screen uncovered.
        {1280, 400, {512 * (400 / 768.0), 0, (1280 - (1280 - 1024 * (400 / 768.0)) * 0.5) / 2 - 512 * (400 / 768.0), 384}},
    };
    for (const auto& c : cases) {
        StageInput in;
        in.viewport = {0, 0, static_cast<double>(c.w), static_cast<double>(c.h)};
        in.android = true;
        in.androidType = AndroidDevice::RESOLUTION_2X;
        const Rect bar = StageInit::compute(in).sideBar();
        EXPECT_DOUBLE_EQ(bar.x, c.bar.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(bar.width, c.bar.width) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(bar.height, c.bar.height) << c.w << "x" << c.h;
    }
}

// An unknown device is sized by its width: below 800 the stage equals the screen, from 800 it is
// half, from 2048 a quarter. Fractions round up, as 1537 / 4 = 384.25 giving 385 shows.
TEST(StageInit, IosRowsAndNoPlatform) {
    struct Case {
        int type;
        int w, h;
        int stageW, stageH;
    } cases[] = {
        {IOSDevice::IPHONE_SD, 480, 320, 480, 320},       {IOSDevice::IPHONE_HD, 960, 640, 480, 320},
        {IOSDevice::IPAD_SD, 1024, 768, 512, 384},        {IOSDevice::IPAD_HD, 2048, 1536, 512, 384},
        {IOSDevice::IPHONE_5, 1136, 640, 568, 320},       {IOSDevice::UNKOWN_DEVICE, 799, 600, 799, 600},
        {IOSDevice::UNKOWN_DEVICE, 800, 601, 400, 301},   {IOSDevice::UNKOWN_DEVICE, 2047, 1536, 1024, 768},
        {IOSDevice::UNKOWN_DEVICE, 2048, 1537, 512, 385},
    };
    for (const auto& c : cases) {
        StageInput in;
        in.viewport = {0, 0, static_cast<double>(c.w), static_cast<double>(c.h)};
        in.ios = true;
        in.iosType = c.type;
        StageLayout out = StageInit::compute(in);
        EXPECT_EQ(out.stageW, c.stageW) << IOSDevice::debugType(c.type) << " " << c.w;
        EXPECT_EQ(out.stageH, c.stageH) << IOSDevice::debugType(c.type) << " " << c.w;
    }
    // Neither platform flag is set, so the Android type is ignored and the stage keeps its 300 x
    // 200.
    StageInput none;
    none.viewport = {0, 0, 1280, 720};
    none.stageW = 300;
    none.stageH = 200;
    none.androidType = AndroidDevice::RESOLUTION_2X;
    StageLayout out = StageInit::compute(none);
    EXPECT_EQ(out.stageW, 300);
    EXPECT_EQ(out.stageH, 200);
}

TEST(StageInit, SetStageSizeTwiceGivesTheSameStageAndScale) {
    fwtest::assetFolder();
    const bool android = AppData::ANDROID;
    AppData::ANDROID = true;
    AndroidDevice::DEVICE_TYPE = AndroidDevice::RESOLUTION_2X;
    StageInit::CONTENT_SCALE = 1;
    FakeDisplay display;
    display.vp = {0, 0, 1280, 400};
    // Records the true 1280 x 400 before the viewport is replaced. Later calls depend on it: the
    // replaced viewport is 768 high, and sizing from that would give a scale of 1 in place of 400
    // / 768.
    AppData::inst().init(display.vp);
    kit::Log::inst().clear();

    StageLayout first = StageInit::setStageSize(display);
    EXPECT_EQ(kit::Log::inst().lines(), (std::vector<std::string>{"Android height: 400", "* SIZE W: 512 H: 384"}));
    const double cs = 400 / 768.0;
    const Rect viewport{(1280 - 1024 * cs) * 0.5, 0, 1024, 768};
    EXPECT_EQ(display.vp, viewport);
    EXPECT_EQ(display.sw, 512);
    EXPECT_EQ(display.sh, 384);
    EXPECT_DOUBLE_EQ(StageInit::CONTENT_SCALE, cs);
    EXPECT_EQ(AppData::inst().stageW(), 512);
    EXPECT_EQ(AppData::inst().stageH(), 384);
    EXPECT_DOUBLE_EQ(AppData::inst().contentScaleFactor(), 2);

    StageLayout second = StageInit::setStageSize(display);
    // The second call finds the viewport already in place, so it reports no change and must not
    // shrink or shift the content again.
    EXPECT_FALSE(second.viewportChanged);
    EXPECT_EQ(display.vp, viewport);
    EXPECT_EQ(display.sw, 512);
    EXPECT_EQ(display.sh, 384);
    EXPECT_DOUBLE_EQ(StageInit::CONTENT_SCALE, cs);
    // The side bar of either call starts at the scaled content's right edge and reaches the screen's.
    for (const StageLayout& l : {first, second}) {
        EXPECT_DOUBLE_EQ(l.sideBar().x, 512 * cs);
        EXPECT_DOUBLE_EQ(l.sideBar().x + l.sideBar().width, (1280 - viewport.x) / 2);
    }

    // Puts the shared state back, so that later tests do not start with this screen's scale or
    // device class.
    StageInit::CONTENT_SCALE = 1;
    AppData::ANDROID = android;
    AndroidDevice::DEVICE_TYPE = -1;
}

// Display sizes are cut, not rounded: 1280.7 becomes 1280. The ratio is display over stage, 1280 /
// 640 = 2, and a stage of 0 x 0 gives 1, which avoids a division by zero.
TEST(AppData, RecordsDisplayCutToWholeNumbersAndIsReleaseBuild) {
    AppData& app = AppData::inst();
    EXPECT_TRUE(app.releaseBuild);
    app.init({0, 0, 1280.7, 720.2});
    EXPECT_EQ(app.displayW(), 1280);
    EXPECT_EQ(app.displayH(), 720);
    app.stageSize(0, 0);
    EXPECT_DOUBLE_EQ(app.displayRatio(), 1);  // no stage yet
    app.stageSize(640, 360);
    EXPECT_DOUBLE_EQ(app.displayRatio(), 2);
    struct Progress { int games = 3; };
    app.userData = std::make_shared<Progress>();
    EXPECT_EQ(app.userDataAs<Progress>()->games, 3);
    // AppData is a single shared object, so the test's data is released here and does not stay for
    // later tests.
    app.userData.reset();
}

}  // namespace
