# SPDX-License-Identifier: MIT
# Sourced by sanitized.sh and soak.sh: the build with AddressSanitizer and
# UndefinedBehaviorSanitizer in a directory of its own, and the options its programs run with.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
asan_build=${ZAFFIRA_ASAN_BUILD:-$root/build-asan}

# Full stacks at every allocation: the system's libraries have no frame pointers, and a leak
# report, or a suppression by library, needs the whole stack.
export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen

# Builds only the given targets, not the whole game and its other tests.
build_sanitized() {
    cmake -S "$root" -B "$asan_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZAFFIRA_SANITIZE=ON >/dev/null
    cmake --build "$asan_build" -j "$(nproc)" --target "$@"
}
