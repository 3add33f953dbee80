#pragma once
// Turns the device class into the stage size in layout units, the display's viewport and the scale of
// the content holder.
#include "framework/app/AppData.h"
#include "framework/app/IDisplayStage.h"

namespace framework {

// Everything the sizing decides, for the display and for the root object's side bar.
struct StageLayout {
    int stageW = 0;
    int stageH = 0;
    Rect viewport;              // the display's viewport afterwards
    double contentScale = 1;    // CONTENT_SCALE afterwards
    bool viewportChanged = false;
    int displayW = 0;           // the screen's own pixel width
    // Viewport width / stage width: the factor that picks density variants (1 without a stage).
    double contentScaleFactor() const { return stageW > 0 ? viewport.width / stageW : 1.0; }
    // The black bar right of the scaled content, in layout units (meaningful when contentScale != 1):
    // a quarter of the stage wide, or wider when the screen reaches further to the right.
    Rect sideBar() const;
};

// What the sizing reads.
struct StageInput {
    Rect viewport;
    int stageW = 0;  // the stage size now, kept when no row applies
    int stageH = 0;
    bool android = false;
    bool ios = false;
    int androidType = -1;
    int iosType = -1;
    double contentScale = 1;
    int displayW = 0;  // the screen's pixel width; 0: the viewport's width
};

struct StageInit {
    static inline double CONTENT_SCALE = 1;
    static constexpr int SHORT_SCREEN_HEIGHT = 750;

    // The pure sizing rules.
    static StageLayout compute(const StageInput& in);
    // Reads the display, the detected classes and AppData's display size, applies compute's result to the display, updates
    // CONTENT_SCALE, logs the size and records it (and the content-scale factor) in AppData.
    static StageLayout setStageSize(IDisplayStage& display);
};

}  // namespace framework
