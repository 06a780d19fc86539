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

fail() { # fail MESSAGE LOG
    echo "desktop.sh: $1; $(basename "$2"):" >&2
    tail -n 20 "$2" >&2
    exit 1
}

wait_for() { # wait_for SECONDS COMMAND...
    local limit=$(($1 * 10)) i
    shift
    for ((i = 0; i < limit; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# A free display, chosen by the X server itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
has_display() { grep -q '[0-9]' "$work/display"; }
wait_for 10 has_display || fail "Xvfb did not start" "$work/xvfb.log"
export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xdotool get_num_desktops >/dev/null 2>&1; } # fails until a window manager runs
wait_for 10 wm_running || fail "openbox did not start" "$work/openbox.log"
eval "$(dbus-launch --sh-syntax)"
dbus_pid=${DBUS_SESSION_BUS_PID:-}
[ -n "$dbus_pid" ] || fail "dbus-launch started no session bus" /dev/null
export XDG_RUNTIME_DIR=$work/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"
pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=stderr \
    --load="module-null-sink sink_name=zaffira" --load=module-native-protocol-unix \
    >"$work/pulse.log" 2>&1 &
pids+=($!)
# Ready once the null sink takes sound.
pulse_ready() {
    pactl list short sinks 2>/dev/null | grep -q zaffira && pactl set-default-sink zaffira
}
wait_for 10 pulse_ready || fail "PulseAudio did not start" "$work/pulse.log"
unset QT_QPA_PLATFORM

status=0
"$@" || status=$?
exit "$status"
