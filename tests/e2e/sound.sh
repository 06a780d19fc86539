#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# sound.sh server | ready | record FILE
# The sound server of a test desktop (PulseAudio with the null sink "zaffira" on
# $XDG_RUNTIME_DIR/pulse/native) and the recording of that sink, in one place for run.sh and for
# a scenario that starts the server again. "server" and "record" exec, so that the pid of this
# script is the pid of the program; "ready" succeeds once the sink takes sound.
set -uo pipefail

case ${1:-} in
server)
    # As root, pulseaudio warns but runs as a per-user daemon in this runtime folder.
    exec pulseaudio --daemonize=no --system=false --exit-idle-time=-1 -n --disable-shm=yes \
        --load="module-null-sink sink_name=zaffira" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native"
    ;;
ready)
    pactl list short sinks 2>/dev/null | grep -q zaffira && pactl set-default-sink zaffira
    ;;
record)
    [ $# -eq 2 ] || exit 2
    exec parec -d zaffira.monitor --format=s16le --rate="${ZAFFIRA_E2E_SOUND_RATE:-16000}" \
        --channels=1 --latency-msec=20 --raw >"$2"
    ;;
*)
    echo "usage: $0 server | ready | record FILE" >&2
    exit 2
    ;;
esac
