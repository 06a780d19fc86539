#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command on a desktop of its own, the one the end-to-end tests use too: Xvfb, openbox, a
# D-Bus session bus and PulseAudio with a null sink "zaffira" as the default sink. Everything it
# started is ended afterwards. Handy for profiling: bench/desktop.sh perf record -g PROGRAM
set -euo pipefail

work=$(mktemp -d)
pids=()
dbus_pid=
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null || true
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    [ -n "${BENCH_LOGS:-}" ] && cp "$work"/*.log "$BENCH_LOGS"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
eval "$(dbus-launch --sh-syntax)"
dbus_pid=$DBUS_SESSION_BUS_PID
export XDG_RUNTIME_DIR=$work/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"
pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr \
    --load="module-null-sink sink_name=zaffira" --load=module-native-protocol-unix \
    >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl set-default-sink zaffira
unset QT_QPA_PLATFORM
sleep 1 # let the window manager settle

status=0
"$@" || status=$?
exit "$status"
