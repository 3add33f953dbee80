#!/usr/bin/env bash
# Runs the benchmarks of a built tree (its folder as the argument, build/ by default) and prints one
# line each: a ratio of our code's time against the raw library calls doing the same work.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
"$BUILD_DIR/bench/parse_bench" "$BUILD_DIR/apps/assets_android"
