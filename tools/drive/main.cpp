// pomkins-drive: runs an edition headless and plays a script of touches and waits (see README.md).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Driver.h"
#include "FullEdition.h"
#include "LiteEdition.h"
#include "kit/runtime/Runtime.h"

namespace {

// Prints the reason and the option summary to stderr and returns 2, so a caller can end with one
// return and the exit code matches the driver's own for an unusable start.
int usage(const char* why) {
    std::fprintf(stderr,
                 "pomkins-drive: %s\nusage: pomkins-drive --edition lite|full [--window WxH] [--lang CODE] "
                 "[--data DIR] [--seed N] [--progress ID=unlocked|completed,...] --script FILE --out DIR\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    drive::DriveOptions o;
    std::string edition;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Options come in pairs, so the value is claimed before the name is looked at: a lone last
        // word ends here whether or not it is a known option.
        if (i + 1 >= argc) return usage(("no value after " + a).c_str());
        const std::string v = argv[++i];
        if (a == "--edition") {
            edition = v;
        } else if (a == "--window") {
            if (std::sscanf(v.c_str(), "%dx%d", &o.windowW, &o.windowH) != 2 || o.windowW <= 0 || o.windowH <= 0)
                return usage("--window takes WxH, e.g. 1024x768");
        } else if (a == "--lang") {
            o.lang = v;
        } else if (a == "--data") {
            o.dataFolder = v;
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--progress") {
            // ID=STATE[,ID=STATE...]
            std::size_t from = 0;
            while (from <= v.size()) {
                // With no further comma the end is clamped to the string's length, and from then
                // passes it, which ends the loop. For a=unlocked,b=completed (22 characters) from
                // goes 0, 11, 23. A trailing comma leaves one empty pair, which is refused.
                const std::size_t comma = std::min(v.find(',', from), v.size());
                const std::string pair = v.substr(from, comma - from);
                const std::size_t eq = pair.find('=');
                if (eq == std::string::npos || eq == 0) return usage("--progress takes ID=unlocked|completed[,...]");
                o.progress.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
                from = comma + 1;
            }
        } else if (a == "--seed") {
            char* end = nullptr;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end) return usage("--seed takes a whole number");
        } else {
            return usage(("unknown option " + a).c_str());
        }
    }
    if (edition == "lite") o.edition = story::liteEdition();
    else if (edition == "full") o.edition = story::fullEdition();
    else return usage("--edition takes lite or full");
    if (o.script.empty() || o.out.empty()) return usage("--script and --out are needed");
    // The final 0 keeps a value already set in the environment, so these are just defaults. They
    // have to be in place before the driver starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    o.installRoot = kit::Runtime::basePath();
    drive::Driver driver(o);
    return driver.run();
}
