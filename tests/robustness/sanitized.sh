#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The robustness tests built with AddressSanitizer and UndefinedBehaviorSanitizer: the short
# random play, whole games under the leak check, the registry reader's corpus, the game
# against failing sound servers, the desktop services' audio thread. Part of `make test`.
set -euo pipefail
source "$(dirname "$0")/sanitizers.sh"
build_sanitized random_play tst_invariants tst_wholegame tst_regressions tst_soundfaults \
    fuzz_getkeyvalue leak_canary tst_desktopservices
cd "$asan_build" && ctest -L sanitized --output-on-failure -j "$(nproc)"
