// Plays the Lite edition headless at its real frame pace and changes screens: the title to the menu, the menu
// to each game and back, the last game to the end screen and back to the menu. For each change it measures
// the longest main-thread frame (thread CPU time, from the request to two frames after the new screen is
// built) and prints it against the frame budget; rounds are repeated and each change's median is taken.
// Last line: "screen change longest frame/budget: X", the worst change.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "LiteEdition.h"
#include "framework/Game.h"
#include "framework/StartupAndroid.h"
#include "framework/app/Assets.h"
#include "framework/evt/Events.h"
#include "framework/screens/IScreen.h"
#include "framework/screens/ScreenMgr.h"
#include "kit/audio/AudioEngine.h"
#include "kit/audio/SilentBackend.h"
#include "kit/core/EventDispatcher.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"

namespace {

// CPU time of the calling thread only, so sleeping and work done on other threads do not count.
// Example: 1 s and 500000000 ns give 1500.0.
double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Change {
    std::string from;
    std::string item;  // the transition item of the leaving screen
    std::string to;
};

// The cpu and wall maxima are kept separately and may come from different frames. They count as a
// result only when reached is true.
struct Longest {
    double cpu = 0;
    double wall = 0;
    int frames = 0;
    bool reached = false;
};

class Bench {
public:
    Bench(std::shared_ptr<kit::Runtime> runtime, std::shared_ptr<framework::StartupAndroid> entry, double budgetMs)
        : _runtime(std::move(runtime)), _entry(std::move(entry)), _budget(budgetMs) {}

    // One frame at the real pace; its main-thread time and wall time.
    std::pair<double, double> frame() {
        const double w0 = wallMs(), c0 = threadMs();
        _runtime->pollEvents();
        _runtime->stepFrame(_budget / 1000.0);
        // Both clocks are read before the sleep, so the idle rest of the frame is in neither
        // figure.
        const double cpu = threadMs() - c0, wall = wallMs() - w0;
        // With a budget of 40 ms, a frame of 15 ms sleeps 25 ms; one of 50 ms leaves -10 and the
        // next starts at once.
        const double rest = _budget - wall;
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
        return {cpu, wall};
    }

    std::shared_ptr<framework::ScreenMgr> mgr() const {
        auto root = _entry->root();
        return root ? root->screenMgr() : nullptr;
    }

    // Id of the screen on show, or an empty string while there is no manager, a navigation is
    // running or no screen is current. Callers compare it with a non-empty id, so a half-done
    // change does not match.
    std::string settled() const {
        auto m = mgr();
        if (!m || m->navigating()) return "";
        auto screen = m->getCurrentScreen();
        return screen ? screen->screenId() : "";
    }

    // Checks before each frame and once more after the last, so a screen that arrives on frame
    // maxFrames still counts, and one already there costs no frame.
    bool waitFor(const std::string& id, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (settled() == id) return true;
            frame();
        }
        return settled() == id;
    }

    // Waits for the leaving screen, sends it the transition item as an event and times frames
    // until the target has settled. Returns early with reached false when the leaving screen does
    // not come within 500 frames or is no event dispatcher.
    Longest change(const Change& c) {
        Longest out;
        if (!waitFor(c.from, 500)) return out;
        for (int i = 0; i < 10; ++i) frame();  // the screen has started
        auto screen = std::dynamic_pointer_cast<kit::EventDispatcher>(mgr()->getCurrentScreen());
        if (!screen) return out;
        screen->dispatchEventWith(framework::Events::EVT_NAV_BY_DATA, false, c.item);
        // Stays -1 until the target settles, then counts the frames run since. If it settles in
        // frame 7, after becomes 0 there, 1 in frame 8 and 2 in frame 9, which ends the loop with
        // frames at 9.
        int after = -1;
        for (int i = 0; i < 500 && after < 2; ++i) {
            auto [cpu, wall] = frame();
            out.cpu = std::max(out.cpu, cpu);
            out.wall = std::max(out.wall, wall);
            ++out.frames;
            if (after >= 0) ++after;
            else if (settled() == c.to) after = 0;
        }
        out.reached = after >= 0;
        return out;
    }

private:
    std::shared_ptr<kit::Runtime> _runtime;
    std::shared_ptr<framework::StartupAndroid> _entry;
    double _budget;
};

// Sorts its own copy, so the caller's samples keep their order. With an even count it takes the
// upper middle value: {10, 20, 30, 40} gives 30. No samples give 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // argv[1]: the folder holding the edition's asset folder (a built tree's apps/); argv[2]: rounds.
    const std::filesystem::path installRoot = argc > 1 ? argv[1] : "build/apps/";
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // The last argument 0 leaves a driver already set in the environment alone. Both are set
    // before the runtime is created.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    kit::Log::inst().setEcho(false);

    const auto edition = story::liteEdition();
    if (!std::filesystem::is_directory(installRoot / edition.assetFolder)) {
        std::fprintf(stderr, "screen_change_bench: no %s in %s\n", edition.assetFolder.c_str(),
                     installRoot.string().c_str());
        return 1;
    }
    framework::Assets::setInstallRoot(installRoot.string() + "/");
    kit::AudioEngine::inst().useBackend(std::make_shared<kit::SilentBackend>());
    kit::RuntimeConfig config = edition.runtimeConfig(installRoot);
    config.headless = true;
    config.resizable = false;
    auto runtime = kit::Runtime::create(config);
    if (!runtime) {
        std::fprintf(stderr, "screen_change_bench: no headless display\n");
        return 1;
    }
    // As in the application's own loop: frames never wait for the decoding workers.
    runtime->setWaitsForWorkers(false);
    const auto data = std::filesystem::temp_directory_path() / ("pomkins_screen_change_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    story::EditionOptions options;
    options.dataFolder = data;
    options.preferredLanguages = {"en"};
    auto entry = edition.makeEntry(runtime, options);
    const double budget = 1000.0 / runtime->frameRate();
    Bench bench(runtime, entry, budget);

    // Order matters: each change starts on the screen the one before it ended on, and change()
    // gives up if that screen does not appear.
    std::vector<Change> changes = {{"zq", "next_screen", "title"}, {"title", "next_screen", "main_menu"}};
    const std::vector<std::pair<std::string, std::string>> games = {{"btn_bean_played", "plant_beans"},
                                                                    {"btn_water_played", "water_beans"},
                                                                    {"btn_grow_played", "grow_bean"},
                                                                    {"btn_climb_played", "climb_beanstalk"},
                                                                    {"btn_bird_played", "heal_bird"}};
    for (const auto& [item, game] : games) {
        changes.push_back({"main_menu", item, game});
        changes.push_back({game, "main_menu", "main_menu"});
    }
    // A second visit to this game, this time to leave it for the end screen. It shares its name
    // with the visit in the loop, so that change collects two samples a round.
    changes.push_back({"main_menu", "btn_bird_played", "heal_bird"});
    changes.push_back({"heal_bird", "next_screen", "end"});
    changes.push_back({"end", "next_screen", "main_menu"});

    std::map<std::string, std::vector<double>> cpu, wall;
    std::vector<std::string> order;
    int status = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& c : changes) {
            if (round > 0 && c.from == "zq") continue;  // the logo shows once
            const std::string name = c.from + " -> " + c.to;
            const Longest l = bench.change(c);
            if (!l.reached) {
                std::fprintf(stderr, "screen_change_bench: %s did not happen\n", name.c_str());
                // Ends both loops; the changes measured so far are still printed, and the process
                // returns 1.
                status = 1;
                break;
            }
            // Must come before cpu[name], which creates the entry. The list keeps the order of
            // play, where the map sorts by name.
            if (!cpu.count(name)) order.push_back(name);
            cpu[name].push_back(l.cpu);
            wall[name].push_back(l.wall);
        }
        if (status) break;
        // Goes back to the title, where the next round begins; this change is not recorded.
        if (round + 1 < rounds) bench.change({"main_menu", "main_menu", "title"});
    }
    std::printf("frame budget %.0f ms; longest main-thread frame of each change (median of %d rounds):\n", budget,
                rounds);
    double worst = 0;
    for (const auto& name : order) {
        const double c = median(cpu[name]);
        worst = std::max(worst, c);
        std::printf("  %-32s %7.1f ms cpu  %7.1f ms wall  %.2f of the budget\n", name.c_str(), c, median(wall[name]),
                    c / budget);
    }
    entry.reset();
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::printf("screen change longest frame/budget: %.2f\n", worst / budget);
    return status;
}
