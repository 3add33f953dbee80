#pragma once
// Runs an edition headless and plays a script on it: fixed frame steps, touches through the runtime's
// touch processor, items found by name in the display tree, screenshots and the log in the output folder.
#include <filesystem>
#include <fstream>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DriveScript.h"
#include "story/Edition.h"

namespace kit {
class DisplayObject;
class Runtime;
}  // namespace kit
namespace framework {
class StartupAndroid;
}

namespace drive {

struct DriveOptions {
    story::Edition edition;
    int windowW = 1024, windowH = 768;
    std::string lang;                 // empty: the system's languages
    std::filesystem::path dataFolder; // empty: <out>/data
    std::filesystem::path script;
    std::filesystem::path out;
    std::filesystem::path installRoot;  // the folder holding the editions' asset folders
    std::uint64_t seed = 1;             // the random draws of the game and the runtime
    // Progress laid into the store before the start: game id -> "unlocked" (every earlier game completed,
    // this one open) or "completed" (this one and every earlier one completed).
    std::vector<std::pair<std::string, std::string>> progress;
};

class Driver {
public:
    static constexpr double FRAME_STEP = 1.0 / 25;

    explicit Driver(DriveOptions options);
    ~Driver();
    // 0: every step went through; 1: an until- line ran out of frames, or an item was not found; 2: the
    // script or the start-up is unusable; 3: the game crashed.
    int run();

    // The display object of that name nearest the top of the display tree that is visible, or nullptr.
    static kit::DisplayObject* findByName(kit::DisplayObject& root, const std::string& name);

private:
    bool execute(const DriveCommand& c);
    void frame();
    void frames(int n);
    long frameCount() const;  // frames run since the start
    std::string currentScreen() const;
    // The item's centre on the stage, moved by dx, dy in the current screen's units (the units of its
    // description, also where the screens are scaled into the stage).
    bool itemCentre(const std::string& name, double& x, double& y, double dx = 0, double dy = 0);
    // False, with a failed step, when the point lies outside the window, where no finger could touch it.
    bool reachable(const DriveCommand& c, const std::string& name, double x, double y);
    void focus(bool gained);
    // Writes the progress options into the data folder's store; false (with a log line) when one is unknown.
    bool layProgress();
    void fail(const DriveCommand& c, const std::string& why);

    DriveOptions _o;
    std::ofstream _log;
    std::vector<std::string> _lines;  // every log line of the run
    std::size_t _logCursor = 0;       // until-log looks at lines from here on
    std::shared_ptr<kit::Runtime> _runtime;
    std::shared_ptr<framework::StartupAndroid> _entry;
    int _failures = 0;
    double _clockMs = 0;  // every clock the game reads: 40 ms a frame
    // The GL driver's glFinish (null when there is no GL context): each frame's drawing ends before the next.
    void (*_finishDrawing)() = nullptr;
};

}  // namespace drive
