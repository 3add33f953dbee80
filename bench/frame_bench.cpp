// The main thread's time per frame on each game of the Lite edition, as a share of the frame budget (40 ms
// at 25 fps): the edition runs headless as the driver runs it (fixed 40 ms steps, frame clocks), goes from
// the title through the map to the game, and then plays a stretch of it (the watering can poured over every
// hole; a finger stroked across the others). Each stretch is timed frame by frame: the main thread's CPU
// time (the rasterizer's threads not counted) and the wall time with each frame drawn to the end. Rounds
// run the games in turn; each figure is the median of the rounds. The last line is the busiest game's share.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "LiteEdition.h"
#include "framework/Game.h"
#include "framework/StartupAndroid.h"
#include "framework/app/Assets.h"
#include "framework/gestures/Gesture.h"
#include "framework/screens/IScreen.h"
#include "framework/screens/ScreenMgr.h"
#include "framework/utils/RandomSource.h"
#include "kit/audio/AudioEngine.h"
#include "kit/audio/SilentBackend.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/render/Painter.h"
#include "kit/render/Renderer.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "story/GameTable.h"
#include "story/PKStatics.h"

namespace fs = std::filesystem;

namespace {

constexpr double FRAME_STEP = 1.0 / 25;
constexpr double BUDGET_MS = FRAME_STEP * 1000;
constexpr int ROUNDS = 3;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One step of a played stretch: finger 0 goes down, moves or goes up at (x, y) (stage units), then frames run.
struct Step {
    enum Kind { Down, Move, Up, Wait } kind;
    double x = 0, y = 0;
    int frames = 0;
};

// What is played on each game: the watering can poured over every hole (as the watering play does), and a
// slow stroke across the middle of the others.
std::vector<Step> stretchOf(const std::string& id) {
    if (id == "water_beans") {
        std::vector<Step> s{{Step::Down, 68, 98}, {Step::Move, 48, 80}, {Step::Wait, 0, 0, 80}};
        for (double x : {98.0, 148.0, 192.0, 240.0}) {
            s.push_back({Step::Move, x, 80});
            s.push_back({Step::Wait, 0, 0, 79});
        }
        s.push_back({Step::Up, 240, 80});
        s.push_back({Step::Wait, 0, 0, 60});
        return s;
    }
    std::vector<Step> s{{Step::Down, 60, 200}};
    for (int i = 1; i <= 100; ++i) {
        s.push_back({Step::Move, 60 + 4.0 * i, 170 + 60.0 * ((i / 10) % 2)});
        s.push_back({Step::Wait, 0, 0, 2});
    }
    s.push_back({Step::Up, 460, 200});
    s.push_back({Step::Wait, 0, 0, 100});
    return s;
}

kit::DisplayObject* findByName(kit::DisplayObject& root, const std::string& name) {
    if (!root.visible()) return nullptr;
    if (auto* container = dynamic_cast<kit::DisplayObjectContainer*>(&root)) {
        const auto& children = container->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* hit = findByName(**it, name)) return hit;
    }
    return root.name() == name ? &root : nullptr;
}

struct Measure {
    double cpuMs = 0;   // main thread, mean over the stretch
    double wallMs = 0;  // each frame drawn to the end, mean over the stretch
    int frames = 0;
    bool reached = false;
};

// A run of the edition from a fresh store where game row is open, to the game, then its stretch.
class Session {
public:
    Session(const fs::path& installRoot, const fs::path& data, const story::GameRow& row)
        : _installRoot(installRoot), _data(data), _row(row) {}
    ~Session() {
        framework::Gesture::setClock({});
        framework::RandomSource::set({});
        _entry.reset();
        _runtime.reset();
    }

    Measure run() {
        Measure m;
        if (!start()) return m;
        if (!waitFor("title", 250)) return m;
        frames(5);
        if (!tap("play") || !waitFor("main_menu", 300)) return m;
        frames(20);
        if (!tap(_row.button + "_unlocked") || !waitFor(_row.id, 300)) return m;
        frames(25);
        m.reached = true;
        auto& touch = _runtime->touchProcessor();
        double cpu = 0, wall = 0;
        for (const Step& s : stretchOf(_row.id)) {
            if (s.kind == Step::Down) touch.beginTouch(0, s.x, s.y);
            if (s.kind == Step::Move) touch.moveTouch(0, s.x, s.y);
            if (s.kind == Step::Up) touch.endTouch(0, s.x, s.y);
            for (int i = 0; i < std::max(1, s.frames); ++i) {
                const double c0 = threadCpuMs(), w0 = wallMs();
                frame();
                cpu += threadCpuMs() - c0;
                finish();
                wall += wallMs() - w0;
                ++m.frames;
            }
        }
        m.cpuMs = cpu / m.frames;
        m.wallMs = wall / m.frames;
        return m;
    }

private:
    bool start() {
        std::error_code ec;
        fs::remove_all(_data, ec);
        fs::create_directories(_data, ec);
        // The store: every game before this one completed, this one open.
        nlohmann::json store = nlohmann::json::object();
        auto& progress = store[story::PKStatics::PROGRESS];
        progress = nlohmann::json::object();
        for (const auto& r : story::GameTable::rows()) {
            const bool self = r.id == _row.id;
            progress[r.id] = {{"unlocked", 2}, {"completed", self ? 0 : 2}};
            if (self) break;
        }
        std::ofstream(_data / (story::PKStatics::APP_NAME + ".json"), std::ios::binary | std::ios::trunc)
            << store.dump(1);

        framework::Assets::setInstallRoot(_installRoot);
        auto clock = [this] { return _clockMs; };
        kit::AudioEngine::inst().useBackend(std::make_shared<kit::SilentBackend>(clock));
        framework::Gesture::setClock(clock);
        auto engine = std::make_shared<std::mt19937_64>(1);
        framework::RandomSource::set([engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); });
        const story::Edition edition = story::liteEdition();
        kit::RuntimeConfig config = edition.runtimeConfig(_installRoot);
        config.headless = true;
        config.resizable = false;
        config.windowWidth = 1024;
        config.windowHeight = 768;
        _runtime = kit::Runtime::create(config);
        if (!_runtime) return false;
        _runtime->setTimerSource(clock);
        _runtime->touchProcessor().setClock([this] { return _clockMs / 1000.0; });
        story::EditionOptions options;
        options.preferredLanguages = {"en"};
        options.dataFolder = _data;
        _entry = edition.makeEntry(_runtime, options);
        return _entry != nullptr;
    }

    void frame() {
        _clockMs += FRAME_STEP * 1000;
        _runtime->pollEvents();
        _runtime->stepFrame(FRAME_STEP);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Waits for the GPU to finish the frame by reading one pixel back.
    void finish() {
        std::uint8_t px[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(_runtime->painter().renderer()->sdl(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    }
    std::string currentScreen() const {
        auto root = _entry ? _entry->root() : nullptr;
        auto mgr = root ? root->screenMgr() : nullptr;
        if (!mgr || mgr->navigating()) return "";
        auto screen = mgr->getCurrentScreen();
        return screen ? screen->screenId() : "";
    }
    bool waitFor(const std::string& id, int max) {
        for (int i = 0; i < max; ++i) {
            if (currentScreen() == id) return true;
            frame();
        }
        std::fprintf(stderr, "frame_bench: screen %s not reached\n", id.c_str());
        return false;
    }
    bool tap(const std::string& name) {
        auto* item = findByName(*_runtime->stage(), name);
        if (!item) {
            std::fprintf(stderr, "frame_bench: no item %s\n", name.c_str());
            return false;
        }
        const kit::Rectangle b = item->getBounds(_runtime->stage().get());
        auto& touch = _runtime->touchProcessor();
        touch.beginTouch(0, b.x + b.width / 2, b.y + b.height / 2);
        frame();
        touch.endTouch(0, b.x + b.width / 2, b.y + b.height / 2);
        frame();
        return true;
    }

    fs::path _installRoot, _data;
    story::GameRow _row;
    std::shared_ptr<kit::Runtime> _runtime;
    std::shared_ptr<framework::StartupAndroid> _entry;
    double _clockMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // The editions' asset folders sit in the built tree's apps/ folder, beside the bench's own folder.
    fs::path installRoot = argc > 1 ? fs::path(argv[1]) : fs::path(kit::Runtime::basePath()) / ".." / "apps";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    kit::Log::inst().setEcho(false);
    const fs::path data = fs::temp_directory_path() / ("pomkins_frame_bench_" + std::to_string(getpid()));

    const std::vector<story::GameRow> games = story::GameTable::shipped(true);
    std::vector<std::vector<double>> cpu(games.size()), wall(games.size());
    std::vector<int> frames(games.size(), 0);
    for (int r = 0; r < ROUNDS; ++r) {
        for (size_t g = 0; g < games.size(); ++g) {
            Measure m = Session(installRoot, data, games[g]).run();
            kit::Log::inst().clear();
            if (!m.reached) {
                std::fprintf(stderr, "frame_bench: %s was not reached (asset folder: %s)\n", games[g].id.c_str(),
                             installRoot.string().c_str());
                return 1;
            }
            cpu[g].push_back(m.cpuMs);
            wall[g].push_back(m.wallMs);
            frames[g] = m.frames;
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);

    double busiest = 0;
    for (size_t g = 0; g < games.size(); ++g) {
        const double c = median(cpu[g]), w = median(wall[g]);
        std::printf("%s: main thread %.2f ms/frame (%.1f %% of the budget), drawn to the end %.2f ms/frame, "
                    "%d frames, median of %d rounds\n",
                    games[g].id.c_str(), c, c / BUDGET_MS * 100, w, frames[g], ROUNDS);
        busiest = std::max(busiest, c / BUDGET_MS);
    }
    std::printf("frame share of budget: %.3f\n", busiest);
    return 0;
}
