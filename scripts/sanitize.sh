#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer in its own
# folder (build-sanitize/ unless BUILD_DIR says otherwise) and runs every test there; any report fails it.
# JOBS sets the parallel jobs (every core by default); CC/CXX choose the compiler (gcc or clang).
# The only leaks suppressed are the GL driver's own (scripts/sanitize.supp).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-sanitize}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
supp="$PWD/scripts/sanitize.supp"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The build runs its own tools (atlas packer, sound library writer): they are checked too.
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} bash scripts/build.sh \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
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
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600 "$@"
