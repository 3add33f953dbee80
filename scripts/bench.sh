#!/usr/bin/env bash
# Runs the benchmarks of a built tree (its folder as the argument, build/ by default) and prints one result
# line each. The benchmarks' own detail goes to stderr.
set -euo pipefail
BUILD=${1:-build}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The worst Lite screen change: its longest main-thread frame over the frame budget.
"$BUILD/bench/screen_change_bench" "$BUILD/apps/" 3 | tee /dev/stderr | grep '^screen change longest frame/budget: '
