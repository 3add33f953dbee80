#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless (JOBS: parallel jobs, every core by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A test that fails is run once more before it counts as failed: the plays share the machine with each other.
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300 --repeat until-pass:2
