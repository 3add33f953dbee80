#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer in its own
# folder (build-sanitize/ unless BUILD_DIR says otherwise) and runs every test there; any report fails it.
# SANITIZE_BUILD_ONLY=1 only builds; arguments go to ctest (e.g. -R kit_).
# JOBS sets the parallel jobs (every core by default); CC/CXX choose the compiler (clang when it is there,
# which builds this tree twice as fast as gcc with the sanitizers, or gcc).
# The only leaks suppressed are the GL driver's own (scripts/sanitize.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-sanitize}
if [ -z "${CC:-}${CXX:-}" ] && command -v clang >/dev/null 2>&1 && command -v clang++ >/dev/null 2>&1; then
  export CC=clang CXX=clang++
fi
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
supp="$PWD/scripts/sanitize.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The build runs its own tools (atlas packer, sound library writer): they are checked too.
# -O1: the sanitizers' usual level, much quicker to build than -O2 and about as quick to run.
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} bash scripts/build.sh \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
[ "${SANITIZE_BUILD_ONLY:-0}" = 1 ] && exit 0
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The GL driver is unloaded before the leak check, which leaves its own blocks without a module name to
# suppress them by: it is loaded up front so that it stays (the sanitizer runtime need not come first then).
preload=()
for lib in /usr/lib/*/dri/swrast_dri.so /usr/lib/*/libGLX_mesa.so.0 /usr/lib/*/libEGL_mesa.so.0; do
  [ -e "$lib" ] && preload+=("$lib")
done
if [ ${#preload[@]} -gt 0 ]; then
  export LD_PRELOAD="$(IFS=:; echo "${preload[*]}")${LD_PRELOAD:+:$LD_PRELOAD}"
  export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
fi
# The soak (label "soak") measures the process's own memory, which the sanitizers' shadow and quarantine
# distort: it runs in the normal suite only.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600 -LE soak "$@"
