#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes registry::getKeyValue, or with "dib" the picture reader, with libFuzzer (clang,
# AddressSanitizer, UndefinedBehaviorSanitizer) for the given number of seconds, starting from the
# seed corpus. New inputs collect in the build directory, never in the source tree; a crash or a
# broken contract leaves its input there.
set -euo pipefail
seconds=${1:-60}
target=${2:-getkeyvalue}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${ZAFFIRA_FUZZ_BUILD:-$root/build-fuzz}
case $target in
getkeyvalue)
    seeds=$here/corpus found=$build/fuzz/corpus prefix= max_len=4096 what=getKeyValue ;;
dib) # the assets are the seeds; the limit keeps the icons and the animation frames whole
    seeds=$root/assets found=$build/fuzz/corpus-dib prefix=dib- max_len=16384
    what="the picture reader" ;;
*) echo "usage: $0 [SECONDS [getkeyvalue|dib]]" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZAFFIRA_LIBFUZZER=ON -DZAFFIRA_SKIP_E2E=ON >/dev/null
cmake --build "$build" --target "fuzz_$target"
mkdir -p "$found" "$build/fuzz/artifacts"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "fuzzing $what for $seconds s"
"$build/tests/robustness/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="$build/fuzz/artifacts/$prefix" \
    "$found" "$seeds"
