#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and UndefinedBehaviorSanitizer on) in
# build-fuzz/ and runs each for FUZZ_SECONDS (20 by default), seeded from the shipped files; any crash,
# leak or timeout fails it. Run longer: FUZZ_SECONDS=3600 bash scripts/fuzz.sh [target...]
# Crash inputs are left in build-fuzz/fuzz-findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-20}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DPOMKINS_FUZZ=ON -DPOMKINS_TESTS=OFF -DPOMKINS_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target fuzz_targets
[ "${FUZZ_BUILD_ONLY:-0}" = 1 ] && exit 0

# Seeds: the shipped sources, plus what a normal build made of them (atlases, fonts, sound libraries).
built=$(ls -d build/apps/assets_android 2>/dev/null || true)
seeds() {
  case "$1" in
    xml_document|screen_description) find assets $built -name '*.xml' -path '*screen_xml*' ;;
    texture_atlas) find assets $built -name '*.xml' -path '*gfx*' ;;
    bitmap_font) find assets $built tests -name '*.fnt' ;;
    sound_library) find assets $built tests -name '*.pksl' ;;
    skeleton_data) find assets $built -name '*.skel.json' ;;
    edition_settings|persistent_store) find assets $built -name 'settings.json'; find tests/e2e -name '*.json' ;;
  esac 2>/dev/null | head -200
}
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(xml_document screen_description persistent_store texture_atlas bitmap_font
                                     sound_library skeleton_data edition_settings)
failed=()
for t in "${targets[@]}"; do
  corpus="$BUILD_DIR/fuzz-corpus/$t"
  findings="$BUILD_DIR/fuzz-findings/$t"
  mkdir -p "$corpus" "$findings"
  seeds "$t" | while read -r f; do cp -f "$f" "$corpus/$(echo "$f" | tr '/' '_')"; done
  dict=()
  case "$t" in xml_document|screen_description|texture_atlas|bitmap_font) dict=(-dict=fuzz/xml.dict) ;; esac
  echo "fuzz: $t for ${SECONDS_EACH}s"
  if ! "$BUILD_DIR/fuzz/fuzz_$t" "${dict[@]}" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
       -max_len=1048576 -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" > "$findings/log.txt" 2>&1; then
    tail -n 40 "$findings/log.txt"
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $BUILD_DIR/fuzz-findings/)"
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets ran ${SECONDS_EACH}s without a fault"
