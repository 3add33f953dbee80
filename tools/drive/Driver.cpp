/*
 * Plays a script against a headless game in simulated time. run lays out the log, script, data
 * folder, clocks and random sources before it creates the game, then passes the commands to
 * execute one at a time. Commands inject touches or window events, and frame moves the shared
 * clock on by one step and lets the game respond. Log lines are kept in memory too, for the
 * commands that wait for one. A failed step is counted and the play goes on; run returns 0 for
 * none, 1 for some, 2 when the play could not start and 3 after a crash.
 */
#include "Driver.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <random>

#include <unistd.h>

#include "framework/Game.h"
#include "framework/StartupAndroid.h"
#include "framework/app/Assets.h"
#include "framework/gestures/Gesture.h"
#include "framework/utils/RandomSource.h"
#include "framework/screens/IScreen.h"
#include "framework/screens/ScreenMgr.h"
#include "kit/audio/AudioEngine.h"
#include "kit/audio/SilentBackend.h"
#include "kit/display/DisplayObjectContainer.h"
#include "kit/display/Stage.h"
#include "kit/input/TouchProcessor.h"
#include "kit/runtime/Log.h"
#include "kit/runtime/Runtime.h"
#include "story/GameTable.h"
#include "story/PKStatics.h"

namespace drive {

namespace {

int g_logFd = -1;  // log.txt, for the crash handler

// Runs inside a signal handler, where buffered streams and allocation are not allowed, hence the
// bare write and _exit. The length leaves out the terminating zero.
void onCrash(int sig) {
    if (g_logFd >= 0) {
        const char msg[] = "driver > the game crashed\n";
        (void)!::write(g_logFd, msg, sizeof msg - 1);
    }
    std::signal(sig, SIG_DFL);
    ::_exit(3);
}

// The process's resident memory in MB (0 where the system does not tell).
long residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // The file counts in pages: 51200 resident pages of 4096 bytes are 200 MB.
    return resident * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

}  // namespace

Driver::Driver(DriveOptions options) : _o(std::move(options)) {}

// The log listener and gesture clock capture this driver, so they are cleared before its members
// go. The entry is released ahead of the runtime it was made with.
Driver::~Driver() {
    kit::Log::inst().setListener(nullptr);
    framework::Gesture::setClock({});
    framework::RandomSource::set({});
    _entry.reset();
    _runtime.reset();
}

kit::DisplayObject* Driver::findByName(kit::DisplayObject& root, const std::string& name) {
    // A hidden container hides its whole subtree, so nothing below it is searched.
    if (!root.visible()) return nullptr;
    auto* container = dynamic_cast<kit::DisplayObjectContainer*>(&root);
    // Children later in the list are drawn in front: search them first.
    if (container) {
        const auto& children = container->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* hit = findByName(**it, name)) return hit;
    }
    // A container is compared after its children, so a child of the same name wins.
    return root.name() == name ? &root : nullptr;
}

void Driver::frame() {
    // The clock moves first, so whatever the game reads during this step already has the new time.
    _clockMs += FRAME_STEP * 1000;
    _runtime->pollEvents();
    _runtime->stepFrame(FRAME_STEP);
    // The software rasteriser queues a frame's drawing on its own threads: without the wait, the queued
    // frames and their memory pile up over a long play, and the frames seem to cost nothing.
    if (_finishDrawing) _finishDrawing();
}

// Derived from the clock, which grows by one step a frame; rounding removes the error of the
// repeated additions.
long Driver::frameCount() const { return std::lround(_clockMs / (FRAME_STEP * 1000)); }

void Driver::frames(int n) {
    for (int i = 0; i < n && !_runtime->quitRequested(); ++i) frame();
}

std::string Driver::currentScreen() const {
    auto root = _entry ? _entry->root() : nullptr;
    auto mgr = root ? root->screenMgr() : nullptr;
    // An empty id stands for no settled screen. During navigation this holds even if a screen
    // exists, so the waiting commands do not match halfway through a change.
    if (!mgr || mgr->navigating()) return "";
    auto screen = mgr->getCurrentScreen();
    return screen ? screen->screenId() : "";
}

// Gives a stage position, but dx and dy count in the current screen's own units. On an unrotated
// screen shown at double size, dx = 10 moves x by 20. Without a current screen the offset is
// ignored, and x and y stay as they were if the item is not found.
bool Driver::itemCentre(const std::string& name, double& x, double& y, double dx, double dy) {
    auto* item = findByName(*_runtime->stage(), name);
    if (!item) return false;
    const kit::Rectangle b = item->getBounds(_runtime->stage().get());
    x = b.x + b.width / 2;
    y = b.y + b.height / 2;
    auto root = _entry ? _entry->root() : nullptr;
    auto mgr = root ? root->screenMgr() : nullptr;
    auto screen = mgr ? std::dynamic_pointer_cast<kit::DisplayObject>(mgr->getCurrentScreen()) : nullptr;
    if ((dx != 0 || dy != 0) && screen) {
        const kit::Point local = screen->globalToLocal({x, y});
        const kit::Point moved = screen->localToGlobal({local.x + dx, local.y + dy});
        x = moved.x;
        y = moved.y;
    }
    return true;
}

bool Driver::reachable(const DriveCommand& c, const std::string& name, double x, double y) {
    const auto& stage = *_runtime->stage();
    // The right and bottom edges lie outside: on a stage 800 wide, 799.5 can be reached and 800
    // cannot. The failure is recorded here, so callers just return.
    if (x >= 0 && y >= 0 && x < stage.stageWidth() && y < stage.stageHeight()) return true;
    fail(c, "item " + name + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                ") lies outside the window: no finger reaches it");
    return false;
}

// Merges the requested progress into the stored file and keeps its other keys. Each requested game
// also completes all the rows before it in the table; later rows are left alone. The file is
// written after the loop, so a wrong id or state leaves it untouched.
bool Driver::layProgress() {
    if (_o.progress.empty()) return true;
    const auto file = _o.dataFolder / (story::PKStatics::APP_NAME + ".json");
    nlohmann::json store = nlohmann::json::object();
    if (std::ifstream in(file); in) {
        // The false makes parse return a discarded value instead of throwing; that is not an
        // object, so a damaged store starts again empty.
        store = nlohmann::json::parse(in, nullptr, false);
        if (!store.is_object()) store = nlohmann::json::object();
    }
    auto& progress = store[story::PKStatics::PROGRESS];
    if (!progress.is_object()) progress = nlohmann::json::object();
    for (const auto& [id, state] : _o.progress) {
        if (!story::GameTable::find(id) || (state != "unlocked" && state != "completed")) {
            kit::trace("driver > --progress ", id, "=", state, ": no such game or state (unlocked, completed)");
            return false;
        }
        for (const auto& row : story::GameTable::rows()) {
            const bool self = row.id == id;
            // With rows A, B, C, "B=unlocked" gives A completed 2 and B completed 0; "B=completed"
            // gives 2 for both.
            const int completed = self && state == "unlocked" ? 0 : 2;
            progress[row.id] = {{"unlocked", 2}, {"completed", completed}};
            if (self) break;
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << store.dump(1);
    kit::trace("driver > progress laid into ", file.string());
    return static_cast<bool>(out);
}

void Driver::focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    // Handed straight to the runtime instead of SDL's queue, so it does not wait for the next
    // frame's polling.
    _runtime->handleEvent(e);
}

void Driver::fail(const DriveCommand& c, const std::string& why) {
    ++_failures;
    kit::trace("driver > FAILED line ", c.line, " (", c.text, "): ", why);
    std::fprintf(stderr, "pomkins-drive: line %d (%s): %s\n", c.line, c.text.c_str(), why.c_str());
}

// The result says whether to go on, not whether the step worked: failed steps return true, and
// false means that the game asked to quit. The numbers are indexed without checks because the
// parser has matched their count to the verb.
bool Driver::execute(const DriveCommand& c) {
    auto& touch = _runtime->touchProcessor();
    const auto& n = c.numbers;
    if (c.verb == "wait") {
        // A fraction is dropped: "wait 2.5" runs 2 frames.
        frames(static_cast<int>(n[0]));
    } else if (c.verb == "tap") {
        // Press and release each get a frame, so the game sees the finger down before it lifts.
        touch.beginTouch(0, n[0], n[1]);
        frame();
        touch.endTouch(0, n[0], n[1]);
        frame();
    } else if (c.verb == "drag") {
        const int steps = static_cast<int>(n[4]);
        touch.beginTouch(0, n[0], n[1]);
        frame();
        // "drag 0 0 100 0 4" passes through 25, 50, 75 and 100. With 0 steps the loop and its
        // division are skipped, and the finger lifts at the end point.
        for (int i = 1; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            touch.moveTouch(0, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
            frame();
        }
        touch.endTouch(0, n[2], n[3]);
        frame();
    } else if (c.verb == "down" || c.verb == "move" || c.verb == "up") {
        // Without a name these are the position itself; with one they are the offset, and
        // itemCentre overwrites x and y.
        double x = n[1], y = n[2];
        if (!c.name.empty() && !itemCentre(c.name, x, y, n[1], n[2])) {
            fail(c, "no displayed item named " + c.name);
            return true;
        }
        if (!c.name.empty() && !reachable(c, c.name, x, y)) return true;
        const int finger = static_cast<int>(n[0]);
        // No frame runs here, so several fingers can change within the same frame; the script lets
        // time pass with a wait.
        if (c.verb == "down") touch.beginTouch(finger, x, y);
        else if (c.verb == "move") touch.moveTouch(finger, x, y);
        else touch.endTouch(finger, x, y);
    } else if (c.verb == "tap-item" || c.verb == "drag-item") {
        double x = 0, y = 0;
        if (!itemCentre(c.name, x, y)) {
            fail(c, "no displayed item named " + c.name);
            return true;
        }
        if (!reachable(c, c.name, x, y)) return true;
        if (c.verb == "tap-item") {
            touch.beginTouch(0, x, y);
            frame();
            touch.endTouch(0, x, y);
            frame();
            return true;
        }
        double tx = 0, ty = 0;
        if (!c.name2.empty()) {
            // The target is located before the finger goes down, so one that moves during the drag
            // is not followed.
            if (!itemCentre(c.name2, tx, ty, n.size() == 2 ? n[0] : 0, n.size() == 2 ? n[1] : 0)) {
                fail(c, "no displayed item named " + c.name2);
                return true;
            }
            if (!reachable(c, c.name2, tx, ty)) return true;
        } else {
            tx = n[0];
            ty = n[1];
        }
        constexpr int STEPS = 10;
        touch.beginTouch(0, x, y);
        frame();
        for (int i = 1; i <= STEPS; ++i) {
            // From x = 100 to 200 the moves land on 110, 120 and so on, the last one exactly on
            // the target.
            touch.moveTouch(0, x + (tx - x) * i / STEPS, y + (ty - y) * i / STEPS);
            frame();
        }
        touch.endTouch(0, tx, ty);
        frame();
    } else if (c.verb == "shot") {
        const auto file = _o.out / (c.name + ".png");
        if (!_runtime->saveScreenshot(file.string())) fail(c, "cannot save " + file.string());
        else kit::trace("driver > shot ", file.string());
    } else if (c.verb == "until-screen") {
        const int max = n.empty() ? DriveScript::DEFAULT_MAX_FRAMES : static_cast<int>(n[0]);
        int i = 0;
        // Tested before the first frame, so a screen already showing costs no time.
        for (; currentScreen() != c.name && i < max && !_runtime->quitRequested(); ++i) frame();
        if (currentScreen() != c.name)
            fail(c, "the screen is \"" + currentScreen() + "\" after " + std::to_string(i) + " frames");
    } else if (c.verb == "until-left") {
        // Until another screen than ID is up and settled: a play that must not depend on what comes next.
        const int max = n.empty() ? DriveScript::DEFAULT_MAX_FRAMES : static_cast<int>(n[0]);
        // An empty id does not count as having left, so the wait lasts through the transition.
        auto left = [&] { return !currentScreen().empty() && currentScreen() != c.name; };
        int i = 0;
        for (; !left() && i < max && !_runtime->quitRequested(); ++i) frame();
        if (!left()) fail(c, "the screen is still \"" + c.name + "\" after " + std::to_string(i) + " frames");
        else kit::trace("driver > left ", c.name, " for ", currentScreen());
    } else if (c.verb == "until-log") {
        const int max = n.empty() ? DriveScript::DEFAULT_MAX_FRAMES : static_cast<int>(n[0]);
        // Consumes the kept lines up to and including the match. With lines a, b, c and "b"
        // wanted, only c remains, so waiting twice for one text needs two such lines. Lines logged
        // before this command and not yet consumed can match as well.
        auto found = [&] {
            bool hit = false;
            for (; !hit && _logCursor < _lines.size(); ++_logCursor)
                hit = _lines[_logCursor].find(c.name) != std::string::npos;
            // Lines looked past are never looked at again.
            _lines.erase(_lines.begin(), _lines.begin() + static_cast<std::ptrdiff_t>(_logCursor));
            _logCursor = 0;
            return hit;
        };
        int i = 0;
        bool ok = found();
        for (; !ok && i < max && !_runtime->quitRequested(); ++i) {
            frame();
            ok = found();
        }
        if (!ok) fail(c, "no log line with \"" + c.name + "\" after " + std::to_string(i) + " frames");
    } else if (c.verb == "memory") {
        kit::trace("driver > memory: ", residentMegabytes(), " MB resident after ", frameCount(), " frames");
    } else if (c.verb == "background") {
        focus(false);
    } else if (c.verb == "foreground") {
        focus(true);
    }
    return !_runtime->quitRequested();
}

int Driver::run() {
    std::error_code ec;
    std::filesystem::create_directories(_o.out, ec);
    _log.open(_o.out / "log.txt", std::ios::binary | std::ios::trunc);
    if (!_log) {
        std::fprintf(stderr, "pomkins-drive: cannot write %s\n", (_o.out / "log.txt").string().c_str());
        return 2;
    }
    kit::Log::inst().setEcho(false);
    // Lines go to memory for until-log and to the file, flushed one by one so that a crash does
    // not lose the last of them.
    kit::Log::inst().setListener([this](const std::string& line) {
        _lines.push_back(line);
        _log << line << '\n';
        _log.flush();
    });
    // A second descriptor on the log for the crash handler, which cannot use the stream. dup keeps
    // it open past fclose, and append mode puts its message after what the stream has written.
    if (FILE* f = std::fopen((_o.out / "log.txt").string().c_str(), "ab")) {
        g_logFd = ::dup(::fileno(f));
        std::fclose(f);
    }
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onCrash);

    auto script = DriveScript::load(_o.script.string());
    if (!script) {
        kit::trace("driver > cannot read the script ", _o.script.string());
        return 2;
    }
    for (const auto& e : script->errors) kit::trace("driver > script ", e);
    // One bad line stops the whole script before anything is played, after all the errors are
    // logged.
    if (!script->errors.empty()) return 2;

    if (_o.dataFolder.empty()) {
        // No data folder given: every run starts from a first run's progress.
        _o.dataFolder = _o.out / "data";
        // Only this default folder is emptied; one named in the options keeps its contents.
        std::filesystem::remove_all(_o.dataFolder, ec);
    }
    std::filesystem::create_directories(_o.dataFolder, ec);
    if (!layProgress()) return 2;
    framework::Assets::setInstallRoot(_o.installRoot);
    // Every clock the game reads follows the frames, and the draws follow the seed: a script plays the same
    // way on any machine, however fast the frames run.
    auto clock = [this] { return _clockMs; };
    kit::AudioEngine::inst().useBackend(std::make_shared<kit::SilentBackend>(clock));
    framework::Gesture::setClock(clock);
    // Shared, so copies of the function draw from one sequence instead of each repeating it.
    auto engine = std::make_shared<std::mt19937_64>(_o.seed);
    framework::RandomSource::set([engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); });

    kit::RuntimeConfig config = _o.edition.runtimeConfig(_o.installRoot);
    config.headless = true;
    config.resizable = false;
    config.windowWidth = _o.windowW;
    config.windowHeight = _o.windowH;
    _runtime = kit::Runtime::create(config);
    if (!_runtime) {
        kit::trace("driver > no headless display");
        return 2;
    }
    // The lookup needs a current GL context, so it follows the creation of the runtime; without a
    // context frame skips the wait.
    if (SDL_GL_GetCurrentContext())
        _finishDrawing = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    _runtime->setTimerSource(clock);
    // This clock is in seconds, while the others are in milliseconds.
    _runtime->touchProcessor().setClock([this] { return _clockMs / 1000.0; });
    // A separate engine, so draws from the runtime do not shift the sequence of the game's other
    // source; both repeat for the same seed.
    auto runtimeEngine = std::make_shared<std::mt19937_64>(_o.seed ^ 0x9e3779b97f4a7c15ULL);
    _runtime->setRandomSource(
        [runtimeEngine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*runtimeEngine); });
    story::EditionOptions options;
    if (!_o.lang.empty()) options.preferredLanguages = {_o.lang};
    options.dataFolder = _o.dataFolder;
    kit::trace("driver > edition ", _o.edition.name, ", window ", _o.windowW, "x", _o.windowH, ", script ",
               _o.script.string());
    try {
        // Created after the clocks and random sources are in place, so that what the game reads
        // while starting is repeatable too.
        _entry = _o.edition.makeEntry(_runtime, options);
        for (const auto& c : script->commands) {
            // A game that quits ends the play without counting as a failure; the remaining
            // commands are skipped.
            if (!execute(c)) {
                kit::trace("driver > the game ended at line ", c.line);
                break;
            }
        }
    } catch (const std::exception& e) {
        // Exceptions end here and signals in onCrash, both with status 3.
        kit::trace("driver > the game crashed: ", e.what());
        std::fprintf(stderr, "pomkins-drive: the game crashed: %s\n", e.what());
        return 3;
    }
    // A failed start shows up only here, after the commands, and takes precedence over the count
    // of failed steps.
    const int status = _entry ? _entry->exitStatus() : 2;
    if (status != 0) {
        kit::trace("driver > the game could not start");
        return 2;
    }
    kit::trace("driver > done: ", _failures, " failed step", _failures == 1 ? "" : "s");
    std::fprintf(stderr, "pomkins-drive: %d failed step%s; log in %s\n", _failures, _failures == 1 ? "" : "s",
                 (_o.out / "log.txt").string().c_str());
    return _failures ? 1 : 0;
}

}  // namespace drive
