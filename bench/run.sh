#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the benchmark programs, runs the floors (Qt windows of the game's capabilities) and the
# autoplayed game alternately on a desktop of their own (bench/desktop.sh), and prints the figures
# against their targets.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
runs=${BENCH_RUNS:-10}
results=$build/bench-results

if [ "${1:-}" != --inside ]; then
    cmake -S "$root" -B "$build" -G Ninja -DZAFFIRA_BENCHMARKS=ON -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" --target zaffira_bench zaffira_floor zaffira_floor_sound zaffira_launch \
        >/dev/null
    rm -rf "$results"
    mkdir -p "$results"
    BENCH_LOGS=$results "$root/bench/desktop.sh" "$0" --inside
    exec /usr/bin/python3 "$root/bench/report.py" "$results"
fi

launch=$build/bench/zaffira_launch

run_floor() {
    ZAFFIRA_BENCH_REPORT=$1 ZAFFIRA_BENCH_TICK_MS=${2:-0} timeout 60 "$launch" "$build/bench/zaffira_floor" \
        2>>"$results/floor.log" || echo "floor run failed: $1" >&2
}

# Qt with one label; and linked against Qt Multimedia (the start-up floor), and with a tone
# playing from its first frame (the memory floor, idling until the tone's second is over). Their
# idle is not measured.
run_floor_with() {
    local report=$1 program=$2
    shift 2
    env ZAFFIRA_BENCH_REPORT="$report" ZAFFIRA_BENCH_FLOOR_LABEL=1 ZAFFIRA_BENCH_IDLE_MS=500 "$@" \
        timeout 60 "$launch" "$build/bench/$program" 2>>"$results/floor.log" ||
        echo "floor run failed: $report" >&2
}

run_game() {
    local prefix=$1 recorder
    "$root/bench/soundclock.py" zaffira.monitor "$prefix" &
    recorder=$!
    for _ in $(seq 200); do [ -e "$prefix.ready" ] && break; sleep 0.01; done
    ZAFFIRA_BENCH_AUTOPLAY=1 ZAFFIRA_BENCH_REPORT=$prefix.json \
        timeout 90 "$launch" "$build/bench/zaffira_bench" 2>>"$results/game.log" ||
        echo "game run failed: $prefix" >&2
    kill -TERM "$recorder"
    wait "$recorder" || true
}

# Run 0 warms the caches (fonts, shared libraries) and is left out.
for i in $(seq 0 "$runs"); do
    echo "run $i of $runs" >&2
    run_floor "$results/floor-$i.json"
    run_floor_with "$results/label-$i.json" zaffira_floor
    run_floor_with "$results/media-$i.json" zaffira_floor_sound
    run_floor_with "$results/sound-$i.json" zaffira_floor_sound ZAFFIRA_BENCH_FLOOR_TONE=1 \
        ZAFFIRA_BENCH_IDLE_MS=1000
    run_game "$results/game-$i"
    # What a bare 100 ms timer costs when idle, in every other run to keep within time.
    [ $((i % 2)) -eq 1 ] && run_floor "$results/ticking-$i.json" 100
done
rm -f "$results"/{floor,label,media,sound}-0.json "$results"/game-0.*
