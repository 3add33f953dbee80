#pragma once
// The one application record: display and stage size, the release flag, the screen last left and the
// application's own data object.
#include <memory>
#include <string>

namespace framework {

// A viewport or screen rectangle in device pixels.
struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

class AppData {
public:
    static inline bool IOS = false;
    static inline bool ANDROID = false;

    static AppData& inst();

    std::string previousScreen;
    std::string previousScreenType;
    bool releaseBuild = true;  // every run is a release run
    std::shared_ptr<void> userData;  // the application's own data object; the application casts it back

    void init(const Rect& viewport);        // records the display size, cut to whole numbers
    void stageSize(int width, int height);  // records the stage size in layout units

    int displayW() const { return _displayW; }
    int displayH() const { return _displayH; }
    int stageW() const { return _stageW; }
    int stageH() const { return _stageH; }
    double displayRatio() const { return _stageW > 0 ? static_cast<double>(_displayW) / _stageW : 1.0; }

    // The display's content-scale factor (viewport width / stage width) as last set by the stage sizing;
    // descriptions choose their density variants from it while they are parsed.
    double contentScaleFactor() const { return _contentScaleFactor; }
    void setContentScaleFactor(double factor) { _contentScaleFactor = factor; }

    template <typename T>
    std::shared_ptr<T> userDataAs() const { return std::static_pointer_cast<T>(userData); }

private:
    AppData() = default;
    int _displayW = 0, _displayH = 0, _stageW = 0, _stageH = 0;
    double _contentScaleFactor = 1.0;
};

}  // namespace framework
