#!/usr/bin/env bash
# Runs the benchmarks of a built tree (its folder as the argument, build/ by default) and prints one result
# line each: a ratio of our code's time against the raw library calls doing the same work, or a share of the
# 40-ms frame budget. The benchmarks' own detail goes to stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The manifest and every description it leads to, against one raw pugixml load of each file.
"$BUILD/bench/parse_bench" "$BUILD/apps/assets_android" | tee /dev/stderr | grep '^parse ratio kit/raw: '
# The worst Lite screen change: its longest main-thread frame over the frame budget.
"$BUILD/bench/screen_change_bench" "$BUILD/apps/" 3 | tee /dev/stderr | grep '^screen change longest frame/budget: '
