#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the reports of bench/run.sh and prints each figure with its target."""
import array
import glob
import json
import math
import os
import statistics
import sys

RATE = 44100
SILENT = 32  # s16 amplitude at or below which a sample counts as silence


def load(pattern):
    reports = []
    for path in sorted(glob.glob(pattern)):
        try:
            with open(path) as f:
                reports.append((path, json.load(f)))
        except (OSError, ValueError):
            print(f"unreadable report: {path}", file=sys.stderr)
    return reports


def percentile(values, p):
    # Nearest rank: the smallest value with at least p % of the values at or below it.
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100 * len(ordered)) - 1)]


def ms(ns):
    return ns / 1e6


def sound_latency(prefix, click_ns):
    """From the click to the first non-silent sample after it, or None; and whether the
    recording was silent just before the click."""
    try:
        samples = array.array("h")
        with open(prefix + ".raw", "rb") as f:
            samples.frombytes(f.read())
        with open(prefix + ".idx") as f:
            index = [tuple(map(int, line.split())) for line in f]
    except OSError:
        return None, False
    # Each piece arrives after its last sample was taken: the earliest arrival near the click,
    # less its length, bounds the time of sample 0 from above.
    near = [t - b // 2 * 1e9 / RATE for t, b in index if abs(t - click_ns) < 1e9]
    if not near:
        return None, False
    origin = min(near)
    at_click = max(0, math.ceil((click_ns - origin) * RATE / 1e9))
    before = samples[max(0, at_click - RATE // 5):at_click]
    quiet = all(abs(s) <= SILENT for s in before)
    for f in range(at_click, len(samples)):
        if abs(samples[f]) > SILENT:
            return (origin + f * 1e9 / RATE - click_ns), quiet
    return None, quiet


# "Los geht`s" opens the quiz window; "&Start" shows seven controls under the pointer, and Qt asks
# the X server where the pointer is for each. Both are reported on their own, beside Qt.
ON_THEIR_OWN = {"Start.Command1": "Los geht`s", "Quiz.Command1": "&Start"}
FRAME_MS = 1000 / 60  # a 60 Hz frame: less than this no player perceives


def startups(reports):
    return [ms(r["firstFrameNs"] - r["startNs"]) for r in reports if r.get("firstFrameNs", -1) > 0]


def peaks(reports):
    return [r["vmHwmKb"] for r in reports if "vmHwmKb" in r]


def own_ms(click):
    return ms(click["totalNs"] - click["excludedNs"])


def main():
    folder = sys.argv[1]
    floors = [r for _, r in load(os.path.join(folder, "floor-*.json"))]
    games = load(os.path.join(folder, "game-*.json"))
    ticking = [r for _, r in load(os.path.join(folder, "ticking-*.json"))]
    labelled = [r for _, r in load(os.path.join(folder, "label-*.json"))]
    linked = [r for _, r in load(os.path.join(folder, "media-*.json"))]
    sounding = [r for _, r in load(os.path.join(folder, "sound-*.json"))]
    rows = []  # (figure, measured, target, met)

    def row(figure, measured, target, met):
        rows.append((figure, measured, target, "met" if met else "MISSED"))

    # The floors are Qt programs of the game's capabilities: for start-up the window with one
    # label linked against Qt Multimedia, for memory the window with a label and a tone playing.
    g_start = startups(r for _, r in games)
    m_start = startups(linked)
    if g_start and m_start:
        ratio = statistics.median(g_start) / statistics.median(m_start)
        row("start-up to the splash's first frame",
            f"{statistics.median(g_start):.1f} ms vs floor {statistics.median(m_start):.1f} ms"
            f" = {ratio:.2f} x", "<= 1.10 x label, Qt Multimedia linked", ratio <= 1.10)

    g_mem = peaks(r for _, r in games)
    s_mem = peaks(sounding)
    if g_mem and s_mem:
        ratio = statistics.median(g_mem) / statistics.median(s_mem)
        row("peak memory (VmHWM), start to win",
            f"{statistics.median(g_mem) / 1024:.1f} MiB vs floor"
            f" {statistics.median(s_mem) / 1024:.1f} MiB = {ratio:.2f} x",
            "<= 1.2 x label and tone", ratio <= 1.2)

    clicks = [c for _, r in games for c in r.get("clicks", [])]
    quiet = [c for c in clicks if c["button"] not in ON_THEIR_OWN and not c.get("windows", 0)]
    if quiet:
        own = [own_ms(c) for c in quiet]
        p99 = percentile(own, 99)
        row("click handler (no box calls), clicks opening no window",
            f"p99 {p99:.2f} ms, median {statistics.median(own):.2f} ms, max {max(own):.2f} ms"
            f" ({len(own)} clicks)", "p99 < 2 ms", p99 < 2)
    plays = [s for _, r in games for s in r.get("sounds", []) if s["what"] == "play"]
    if plays:
        worst = max(plays, key=lambda s: s["ns"])
        row("sound start inside its handler",
            f"max {ms(worst['ns']):.3f} ms ({os.path.basename(worst['clip'])}),"
            f" median {statistics.median(ms(s['ns']) for s in plays):.3f} ms",
            "every one <= 1 ms", ms(worst["ns"]) <= 1)

    seq = [ms(r["splashTicks"][25] - r["splashLoadNs"]) for _, r in games
           if len(r.get("splashTicks", [])) >= 26]
    if seq:
        worst = max(seq, key=lambda v: abs(v - 2600))
        row("splash: tick 26 after the load",
            f"median {statistics.median(seq) / 1000:.4f} s, worst {worst / 1000:.4f} s"
            f" ({len(seq)} runs)", "2.60 s +- 30 ms",
            all(abs(v - 2600) <= 30 for v in seq) and len(seq) == len(games))

    intervals, complete = [], True
    for _, r in games:
        frames = r.get("framePaints", [])
        if len(frames) < 16 or any(t < 0 for t in frames[:16]):
            complete = False
            continue
        intervals += [ms(b - a) for a, b in zip(frames[:16], frames[1:16])]
    if intervals:
        worst = max(intervals, key=lambda v: abs(v - 100))
        row("win animation: frame to frame",
            f"median {statistics.median(intervals):.1f} ms, worst {worst:.1f} ms,"
            f" {'all' if complete else 'NOT all'} 16 frames painted",
            "100 ms +- 10 ms, all 16", complete and abs(worst - 100) <= 10)

    latencies, noisy = [], 0
    for path, r in games:
        start = [c for c in r.get("clicks", []) if c["button"] == "Quiz.Command1"]
        if not start:
            continue
        latency, silent = sound_latency(path[:-len(".json")], start[0]["startNs"])
        noisy += not silent
        if latency is not None:
            latencies.append(ms(latency))
    if latencies:
        med = statistics.median(latencies)
        note = f", {noisy} runs not silent before the click" if noisy else ""
        row("sound latency: &Start click to first sound",
            f"median {med:.1f} ms, max {max(latencies):.1f} ms ({len(latencies)} runs{note})",
            "< 60 ms", med < 60 and not noisy)

    idle = [100 * r["idleCpuNs"] / r["idleWallNs"] for _, r in games if "idleCpuNs" in r]
    f_idle = [100 * r["idleCpuNs"] / r["idleWallNs"] for r in floors if "idleCpuNs" in r]
    timer_share = [100 * r["idleTimerCpuNs"] / r["idleWallNs"] for _, r in games
                   if "idleTimerCpuNs" in r]
    t_idle = [100 * r["idleCpuNs"] / r["idleWallNs"] for r in ticking if "idleCpuNs" in r]
    if idle:
        ticks = min(len(r.get("winTicks", [])) for _, r in games)
        row("idle after the win, timer ticking",
            f"median {statistics.median(idle):.3f} % of a core"
            + (f" (empty window {statistics.median(f_idle):.3f} %" if f_idle else "(")
            + (f", with a bare 100 ms timer {statistics.median(t_idle):.3f} %)" if t_idle else ")")
            + (f", timer events {statistics.median(timer_share):.3f} %" if timer_share else "")
            + f", >= {ticks} ticks", "< 0.2 %", statistics.median(idle) < 0.2)

    print(f"\nDie Zaffira benchmarks: {len(games)} games; {len(floors)} empty windows (and"
          f" {len(ticking)} with a timer), {len(labelled)} with a label, {len(linked)} with a label"
          f" linked against Qt Multimedia, {len(sounding)} with a label and a tone"
          " (medians unless said)\n")
    widths = [max(len(str(r[i])) for r in rows + [("figure", "measured", "target", "")])
              for i in range(4)]
    for r in [("figure", "measured", "target", "")] + rows:
        print("  ".join(str(v).ljust(w) for v, w in zip(r, widths)).rstrip())

    # The two clicks left out of the target (and any other that opened a window), beside what Qt
    # itself takes to open a window.
    print("\nclicks reported on their own (ms, message box calls left out), beside Qt:")
    opening = sorted({c["button"] for c in clicks
                      if c["button"] not in ON_THEIR_OWN and c.get("windows", 0)})
    for button, name in list(ON_THEIR_OWN.items()) + [(b, b) for b in opening]:
        values = [own_ms(c) for c in clicks if c["button"] == button]
        if values:
            print(f"  {name:18} n={len(values):3}  median {statistics.median(values):6.2f}"
                  f"  max {max(values):6.2f}")
    opens = [r["windowOpenNs"] for r in floors + linked if "windowOpenNs" in r]
    if opens:
        print(f"  Qt opening a second empty window (build and show): median"
              f" {ms(statistics.median(opens)):.2f} ms, max {ms(max(opens)):.2f} ms;"
              f" a 60 Hz frame is {FRAME_MS:.1f} ms")

    # The floors the targets had before, so that the change of floor shows.
    f_start = startups(floors)
    f_mem = peaks(floors)
    print("\nagainst the old floors (the empty window; all clicks):")
    if g_start and f_start:
        ratio = statistics.median(g_start) / statistics.median(f_start)
        print(f"  start-up: {statistics.median(g_start):.1f} ms vs {statistics.median(f_start):.1f}"
              f" ms = {ratio:.2f} x (old target <= 1.10 x: {'met' if ratio <= 1.10 else 'MISSED'})")
    if g_mem and f_mem:
        ratio = statistics.median(g_mem) / statistics.median(f_mem)
        print(f"  peak memory: {statistics.median(g_mem) / 1024:.1f} MiB vs"
              f" {statistics.median(f_mem) / 1024:.1f} MiB = {ratio:.2f} x"
              f" (old target <= 1.5 x: {'met' if ratio <= 1.5 else 'MISSED'})")
    if clicks:
        p99 = percentile([own_ms(c) for c in clicks], 99)
        print(f"  click handler over all {len(clicks)} clicks: p99 {p99:.2f} ms"
              f" (old target < 2 ms: {'met' if p99 < 2 else 'MISSED'})")

    # What Qt itself costs for what every window of the game does, to read the misses against.
    print("\nwhat Qt itself costs here (not targets):")
    l_start = startups(labelled)
    if f_start and l_start and m_start:
        print(f"  start-up: the empty window {statistics.median(f_start):.1f} ms, with one label"
              f" {statistics.median(l_start):.1f} ms, and linked against Qt Multimedia"
              f" {statistics.median(m_start):.1f} ms")
    l_mem = peaks(labelled)
    m_mem = peaks(linked)
    if f_mem and l_mem and m_mem and s_mem:
        print(f"  peak memory: the empty window {statistics.median(f_mem) / 1024:.1f} MiB, with one"
              f" label {statistics.median(l_mem) / 1024:.1f} MiB, and linked against Qt Multimedia"
              f" {statistics.median(m_mem) / 1024:.1f} MiB, and a tone playing"
              f" {statistics.median(s_mem) / 1024:.1f} MiB")
    trips = [r["roundTripNs"] for r in floors if "roundTripNs" in r]
    if trips:
        print(f"  one synchronous X request (a cursor query): median"
              f" {ms(statistics.median(trips)):.2f} ms")

    # Where the click time goes, button by button, to find what to fix.
    by_button = {}
    for c in clicks:
        by_button.setdefault(c["button"], []).append(own_ms(c))
    boxes = [b for _, r in games for b in r.get("boxes", []) if b.get("upNs", -1) >= 0]
    print("\nclick handlers by button (ms, message box calls left out):")
    for name, values in sorted(by_button.items()):
        print(f"  {name:18} n={len(values):3}  median {statistics.median(values):6.2f}"
              f"  p99 {percentile(values, 99):6.2f}  max {max(values):6.2f}")
    if boxes:
        up = [ms(b["upNs"]) for b in boxes]
        down = [ms(b["downNs"]) for b in boxes]
        print(f"  the message boxes themselves ({len(boxes)}): up in median {statistics.median(up):.2f}"
              f" ms, p99 {percentile(up, 99):.2f} ms; gone again in median"
              f" {statistics.median(down):.2f} ms, p99 {percentile(down, 99):.2f} ms")
    # Where the start-up goes: from the exec to each mark, then to the first frame.
    for name, group in (("empty window", floors), ("floor linked against Qt Multimedia", linked),
                        ("game", [r for _, r in games])):
        phases = {}
        for r in group:
            points = sorted(r.get("marks", {}).items(), key=lambda kv: kv[1])
            points += [("first paint", r["firstPaintNs"]), ("first frame", r["firstFrameNs"])]
            last = r["startNs"]
            for mark, at in points:
                phases.setdefault(mark, []).append(ms(at - last))
                last = at
        print(f"\nstart-up of the {name}, ms from the step before (medians):")
        print("  " + ", ".join(f"{k} {statistics.median(v):.1f}" for k, v in phases.items()))
    missed = [r[0] for r in rows if r[3] != "met"]
    print("\nmissed: " + ("; ".join(missed) if missed else "none"))
    expected = 8
    if len(rows) < expected:
        print(f"only {len(rows)} of {expected} figures could be measured", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
