#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The long random play, built with AddressSanitizer and UndefinedBehaviorSanitizer:
#   soak.sh [SEED [INPUTS]]
# Without a seed it draws one and prints it; the same seed plays the same inputs again.
set -euo pipefail
source "$(dirname "$0")/sanitizers.sh"
inputs=${2:-30000}
build_sanitized random_play
seed=()
[ $# -ge 1 ] && seed=(--seed "$1")
"$asan_build/tests/robustness/random_play" "${seed[@]}" --inputs "$inputs" --require-milestones
