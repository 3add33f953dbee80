#!/usr/bin/env bash
# Runs every benchmark of a built tree (its folder as the argument, build/ by default) and prints the one
# summary line each gives, e.g. "draw ratio kit/raw (no fill): X" or "frame share of budget: X". A bench
# binary is any executable bench/*_bench of the tree; its summary lines are those of the form "NAME: NUMBER"
# whose NAME is one of the summaries below. Their details (and any failure) go to stderr.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
summaries='^(draw ratio kit/raw \(no fill\)|parse ratio kit/raw|screen change longest frame/budget|frame share of budget): [0-9.]+$'
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
shopt -s nullglob
benches=("$BUILD_DIR"/bench/*_bench)
if [ ${#benches[@]} -eq 0 ]; then
  echo "bench.sh: no bench binaries in $BUILD_DIR/bench (build the tree first)" >&2
  exit 1
fi
status=0
for bench in "${benches[@]}"; do
  [ -x "$bench" ] || continue
  case "$(basename "$bench")" in
    parse_bench) args=("$BUILD_DIR/apps/assets_android") ;;   # the full edition's folder
    screen_change_bench) args=("$BUILD_DIR/apps/" 3) ;;        # three rounds
    *) args=() ;;
  esac
  if ! out=$("$bench" "${args[@]}"); then
    echo "bench.sh: $bench failed" >&2
    status=1
  fi
  printf '%s\n' "$out" | grep -Ev "$summaries" | sed "s|^|$(basename "$bench"): |" >&2
  printf '%s\n' "$out" | grep -E "$summaries"
done
exit $status
