#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzes registry::getKeyValue with libFuzzer (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# for the given number of seconds, starting from the seed corpus. New inputs collect in the
# build directory, never in the source tree; a crash or a broken contract leaves its input there.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${ZAFFIRA_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZAFFIRA_LIBFUZZER=ON >/dev/null
cmake --build "$build" --target fuzz_getkeyvalue
mkdir -p "$build/fuzz/corpus" "$build/fuzz/artifacts"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "fuzzing getKeyValue for $seconds s"
"$build/tests/robustness/fuzz_getkeyvalue" -max_total_time="$seconds" -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz/artifacts/" \
    "$build/fuzz/corpus" "$here/corpus"
