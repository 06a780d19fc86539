#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run.sh SCENARIO[-QUESTION] ZAFFIRA BANK ARTIFACTS
# Gives one scenario a desktop of its own (Xvfb, openbox, D-Bus session, AT-SPI bus, PulseAudio
# with a null sink recorded by parec, see sound.sh; no sound server at all for "nosound" and
# "hungsound", which brings its own) and takes all of it down again, whatever happens. The
# scenario gets ZAFFIRA_E2E_DEADLINE seconds (240 unless given), less than ctest's time-out, so
# that the clean-up here always runs.
set -uo pipefail

if [ $# -ne 4 ]; then
    echo "usage: $0 SCENARIO ZAFFIRA BANK ARTIFACTS" >&2
    exit 2
fi
scenario=$1
zaffira=$(realpath "$2")
bank=$(realpath "$3")
artifacts=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$artifacts"
artifacts=$(realpath "$artifacts")

work=$(mktemp -d /tmp/zaffira-e2e.XXXXXX)
chmod 700 "$work"
logs="$artifacts/$scenario-logs"
rm -rf "$logs"
mkdir -p "$logs"

# Every program started from here carries this token in its environment, so that the clean-up
# also finds what they start in turn (bus daemons, activated services) and nothing else.
token="$(basename "$work")-$$"
export ZAFFIRA_E2E_TOKEN="$token"

pids=()

carries_token() {
    local entries entry
    { mapfile -d '' entries <"/proc/$1/environ"; } 2>/dev/null || return 1
    for entry in "${entries[@]}"; do
        [ "$entry" = "ZAFFIRA_E2E_TOKEN=$token" ] && return 0
    done
    return 1
}

ours() {
    local dir pid
    for dir in /proc/[0-9]*; do
        pid=${dir#/proc/}
        [ "$pid" = "$$" ] && continue
        carries_token "$pid" && echo "$pid"
    done
}

alive() {
    local pid
    for pid in "$@"; do
        kill -0 "$pid" 2>/dev/null && return 0
    done
    return 1
}

stop() {
    local list=("$@") i
    [ ${#list[@]} -eq 0 ] && return
    kill -TERM "${list[@]}" 2>/dev/null
    for i in $(seq 30); do
        alive "${list[@]}" || return
        sleep 0.1
    done
    kill -KILL "${list[@]}" 2>/dev/null
}

cleanup() {
    local status=$?
    trap - EXIT INT TERM HUP
    # Last started, first stopped: the desktop goes after the programs that use it.
    local i reversed=()
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        reversed+=("${pids[i]}")
    done
    for pid in "${reversed[@]}"; do
        stop "$pid"
    done
    local rest
    mapfile -t rest < <(ours)
    stop "${rest[@]}"
    mapfile -t rest < <(ours)
    if [ ${#rest[@]} -gt 0 ]; then
        echo "run.sh: processes left over: ${rest[*]}" >&2
        status=1
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

fail() {
    echo "run.sh: $*" >&2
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

export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME/.config/pulse" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS PULSE_SERVER WAYLAND_DISPLAY
unset QT_QPA_PLATFORM QT_ACCESSIBILITY

# A free display, chosen by the X server itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
    >"$logs/xvfb.log" 2>&1 &
pids+=($!)
has_display() { [ -s "$work/display" ] && grep -q '[0-9]' "$work/display"; }
wait_for 10 has_display || fail "Xvfb did not start (see $logs/xvfb.log)"
export DISPLAY=":$(tr -dc 0-9 <"$work/display")"

openbox --sm-disable >"$logs/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xdotool get_num_desktops >/dev/null 2>&1; } # fails until a window manager runs
wait_for 10 wm_running || fail "openbox did not start (see $logs/openbox.log)"

eval "$(dbus-launch --sh-syntax)" || fail "dbus-launch failed"
[ -n "${DBUS_SESSION_BUS_PID:-}" ] && pids+=("$DBUS_SESSION_BUS_PID")
export DBUS_SESSION_BUS_ADDRESS

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$logs/at-spi.log" 2>&1 &
pids+=($!)
a11y_bus() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
wait_for 10 a11y_bus || fail "the AT-SPI bus did not start (see $logs/at-spi.log)"

export ZAFFIRA_E2E_SOUND_RATE=16000
if [ "$scenario" = nosound ] || [ "$scenario" = hungsound ]; then
    # No sound server at all: a socket that does not exist, so that libpulse autospawns none.
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/none"
else
    bash "$here/sound.sh" server >"$logs/pulseaudio.log" 2>&1 &
    pids+=($!)
    # For a scenario that kills the server; disowned, so that bash does not report the kill.
    export ZAFFIRA_E2E_PULSE_PID=$!
    disown $!
    export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    wait_for 10 bash "$here/sound.sh" ready ||
        fail "PulseAudio did not start (see $logs/pulseaudio.log)"

    sound="$artifacts/$scenario.raw"
    rm -f "$sound"
    bash "$here/sound.sh" record "$sound" 2>"$logs/parec.log" &
    pids+=($!)
    recording() { [ -s "$sound" ]; }
    wait_for 10 recording || fail "parec records nothing (see $logs/parec.log)"
    export ZAFFIRA_E2E_SOUND="$sound"
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export ZAFFIRA_E2E_ARTIFACTS="$artifacts" ZAFFIRA_E2E_LOGS="$logs"
export PYTHONDONTWRITEBYTECODE=1

deadline=${ZAFFIRA_E2E_DEADLINE:-240}
timeout -s TERM -k 10 "$deadline" /usr/bin/python3 "$here/scenarios.py" "$scenario" "$zaffira" \
    "$bank" &
scenario_pid=$!
pids+=("$scenario_pid")
wait "$scenario_pid"
status=$?
[ "$status" -eq 124 ] && echo "run.sh: $scenario ran past its deadline of $deadline s" >&2
exit "$status"
