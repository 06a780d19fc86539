#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Records a PulseAudio source with the CLOCK_MONOTONIC time each piece arrived, so that a sample
can be put on the same clock as the program's clicks.

usage: soundclock.py SOURCE OUT_PREFIX   (writes OUT_PREFIX.raw, s16le mono 44100, and
OUT_PREFIX.idx, one "arrival_ns bytes_so_far" a line; OUT_PREFIX.ready once sound flows)
"""
import os
import signal
import subprocess
import sys
import time

RATE = 44100


def main():
    source, prefix = sys.argv[1], sys.argv[2]
    parec = subprocess.Popen(
        ["parec", "-d", source, "--latency-msec=2", "--raw", "--format=s16le",
         f"--rate={RATE}", "--channels=1"],
        stdout=subprocess.PIPE, bufsize=0)
    stop = []
    signal.signal(signal.SIGTERM, lambda *_: stop.append(1))
    total = 0
    index = []
    with open(prefix + ".raw", "wb") as raw:
        fd = parec.stdout.fileno()
        while not stop:
            try:
                data = os.read(fd, 4096)
            except InterruptedError:
                continue
            now = time.monotonic_ns()
            if not data:
                break
            if total == 0:
                open(prefix + ".ready", "w").close()
            total += len(data)
            raw.write(data)
            index.append(f"{now} {total}\n")
    parec.terminate()
    parec.wait()
    with open(prefix + ".idx", "w") as idx:
        idx.writelines(index)


if __name__ == "__main__":
    main()
