# SPDX-License-Identifier: MIT
"""What the scenarios stand on: checks and their count, the program on the accessibility bus,
its windows' trees, real keys, screenshots, the question bank and the sound sink's recording."""

import os
import subprocess
import time
import wave

import numpy as np
import pyatspi
from gi.repository import Atspi

LIMIT = 10.0  # generous time-out for anything the game should do "at once"
POLL = 0.05


class Abort(Exception):
    """Nothing sensible is left to check after this."""

    def __init__(self, what, counted=False):
        super().__init__(what)
        self.counted = counted  # already reported as a failed check


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, condition, what, detail=""):
        if condition:
            self.passed += 1
            print(f"ok: {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAILED: {what}" + (f" ({detail})" if detail else ""), flush=True)
        return bool(condition)

    def require(self, condition, what, detail=""):
        if not self.check(condition, what, detail):
            raise Abort(what, counted=True)

    def close(self):
        print(f"{self.passed} passed, {self.failed} failed", flush=True)
        return 0 if self.failed == 0 and self.passed > 0 else 1


def wait_until(probe, limit=LIMIT):
    """The first truthy value of probe() within limit seconds, else None. AT-SPI errors while
    windows come and go count as "not yet"."""
    end = time.monotonic() + limit
    while True:
        try:
            value = probe()
        except Exception:
            value = None
        if value:
            return value
        if time.monotonic() >= end:
            return None
        time.sleep(POLL)


# --- AT-SPI -------------------------------------------------------------------------------------

def state(acc, which):
    return acc.getState().contains(which)


def showing(acc):
    return state(acc, pyatspi.STATE_SHOWING)


def enabled(acc):
    return state(acc, pyatspi.STATE_ENABLED) and state(acc, pyatspi.STATE_SENSITIVE)


def focused(acc):
    return state(acc, pyatspi.STATE_FOCUSED)


def active(acc):
    return state(acc, pyatspi.STATE_ACTIVE)


def role(acc):
    return acc.getRoleName()


def descendants(acc):
    for child in acc:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def text_of(acc):
    try:
        text = acc.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def extents(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return w > 0 and h > 0 and x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def action_names(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(acc):
    """Presses a button as an assistive tool does: its Press action."""
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    raise Abort(f"'{acc.name}' has no Press action")


class Tree:
    """A window's controls. The program builds each window's widgets once, so the shape of the
    tree and the roles are read once (walking it costs a round trip a child); names and states
    are asked afresh on every call."""

    def __init__(self, window):
        self.window = window
        self.controls = [(acc, role(acc)) for acc in descendants(window)]
        self.places = {id(acc): i for i, (acc, _) in enumerate(self.controls)}

    def of(self, wanted, name=None, only_showing=True):
        return [acc for acc, r in self.controls
                if r == wanted and (name is None or acc.name == name)
                and (not only_showing or showing(acc))]

    def key(self, acc):
        """Which control this is, the same for the same widget whatever it shows."""
        return self.places[id(acc)]

    def button(self, name, limit=LIMIT):
        """The one showing button of that name, waiting for it to show."""
        def probe():
            found = self.of("push button", name)
            return found[0] if len(found) == 1 else None
        return wait_until(probe, limit)

    def labels(self):
        return [label.name for label in self.of("label")]

    def focus(self):
        found = [acc for acc, _ in self.controls if focused(acc) and showing(acc)]
        return found[0] if len(found) == 1 else None


# --- The program --------------------------------------------------------------------------------

BOX_ROLES = ("alert", "dialog")


class Game:
    runs = 0

    def __init__(self, program, report, environment=None):
        Game.runs += 1
        logs = os.environ.get("ZAFFIRA_E2E_LOGS", ".")
        self.log = open(os.path.join(logs, f"game-{Game.runs}.log"), "w")
        self.launched = time.monotonic()
        self.process = subprocess.Popen([program], stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT,
                                        env={**os.environ, **(environment or {})})
        self.app = None
        wait_until(lambda: self.find_app() or self.process.poll() is not None, 20.0)
        report.require(self.app is not None, "the program shows up on the accessibility bus",
                       f"exit status {self.process.poll()}, see {self.log.name}")
        # Labels and states change all the time: never answer from a stale cache.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def find_app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                self.app = app
                return app
        return None

    def windows(self):
        return [w for w in self.app if w is not None]

    def showing_windows(self):
        return [w for w in self.windows() if showing(w)]

    def showing_names(self):
        return [w.name for w in self.showing_windows()]

    def window(self, name, limit=LIMIT):
        """The showing top-level window of that caption (message boxes aside)."""
        def probe():
            found = [w for w in self.showing_windows() if w.name == name and role(w) not in BOX_ROLES]
            return found[0] if len(found) == 1 else None
        return wait_until(probe, limit)

    def gone(self, name, limit=LIMIT):
        return bool(wait_until(lambda: name not in self.showing_names(), limit))

    def message_box(self, limit=LIMIT):
        def probe():
            found = [w for w in self.showing_windows() if role(w) in BOX_ROLES]
            return found[0] if len(found) == 1 else None
        return wait_until(probe, limit)

    def no_message_box(self, limit=LIMIT):
        return bool(wait_until(
            lambda: not any(role(w) in BOX_ROLES for w in self.showing_windows()), limit))

    def x_windows(self):
        """The captions of this program's mapped X windows, as the window manager has them."""
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                             capture_output=True, text=True).stdout.split()
        return sorted(subprocess.run(["xdotool", "getwindowname", i], capture_output=True,
                                     text=True).stdout.rstrip("\n") for i in ids)

    def ended(self, limit=LIMIT):
        try:
            return self.process.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def key(*names):
    """Real keys, to whatever window has the X input focus, as a player's would go."""
    subprocess.run(["xdotool", "key", *names], check=True)


def screenshot(name):
    """Keeps a picture of the screen as an artefact; no check rests on it."""
    path = os.path.join(os.environ.get("ZAFFIRA_E2E_ARTIFACTS", "."), name)
    time.sleep(0.5)  # let the last change reach the screen
    done = subprocess.run(["import", "-window", "root", path], capture_output=True)
    if done.returncode == 0:
        print(f"   screenshot {path}", flush=True)
    else:
        print(f"   no screenshot {path}: {done.stderr.decode(errors='replace')}", flush=True)


# --- The question bank, as the program holds it -------------------------------------------------

PER_LEVEL = 20


class Entry:
    def __init__(self, fields):
        self.number = int(fields[0])
        self.question = fields[1]
        self.captions = fields[2:6]
        self.letter = fields[6]
        self.level = (self.number - 1) // PER_LEVEL + 1


def load_bank(program):
    """Question text -> entry, from the bank dump (texts kept exactly, odd blanks and all)."""
    out = subprocess.run([program], check=True, capture_output=True).stdout.decode("utf-8")
    entries = [Entry(line.split("\t")) for line in out.split("\n") if line]
    bank = {entry.question: entry for entry in entries}
    if not bank or len(bank) != len(entries):
        raise Abort("the bank dump is empty or holds a question twice")
    return bank


# --- The sound sink's recording -----------------------------------------------------------------

class Recording:
    """The null sink's monitor as parec writes it: signed 16-bit mono samples, growing in real
    time, so that a sample's place tells when it was played."""

    LOUD = 100   # a null sink is exactly silent; anything played is far above this
    CLIPS = ("jingle", "start", "gameover", "nav")

    def __init__(self, path, rate, assets):
        self.path = path
        self.rate = rate
        self.FRAME = rate // 100  # samples in 10 ms
        self.start = float("inf")  # when sample 0 sounded, see clock()
        self.clips = {}
        for name in self.CLIPS:
            clip = os.path.join(assets, f"{name}.wav")
            if os.path.exists(clip):
                self.clips[name] = self.envelope(self.load_clip(clip))

    def now(self):
        return os.path.getsize(self.path) // 2

    def clock(self):
        """Notes where the recording stands now; the earliest time a sample can have sounded."""
        self.start = min(self.start, time.monotonic() - self.now() / self.rate)

    def time_of(self, sample):
        """When a sample sounded on the sink, on the monotonic clock, as far as clock() has seen:
        the file lags the sink by parec's latency at most."""
        return self.start + sample / self.rate

    def samples(self, start, end=None):
        count = -1 if end is None else max(0, end - start)
        return np.fromfile(self.path, dtype="<i2", count=count, offset=2 * start).astype(float)

    def onset_after(self, mark, limit=LIMIT):
        """The first sounding sample at or after mark, waiting up to limit seconds for one."""
        def probe():
            loud = np.flatnonzero(np.abs(self.samples(mark)) > self.LOUD)
            return (mark + int(loud[0]),) if loud.size else None
        found = wait_until(probe, limit)
        return found[0] if found else None

    def quiet(self, seconds=0.5, limit=15.0):
        """Waits until the last `seconds` were silent: whatever played before has ended."""
        span = int(seconds * self.rate)

        def probe():
            end = self.now()
            return end >= span and not np.any(np.abs(self.samples(end - span, end)) > self.LOUD)
        return bool(wait_until(probe, limit))

    def silent(self, start, end):
        """Whether nothing sounded from sample start to sample end."""
        return not np.any(np.abs(self.samples(start, end)) > self.LOUD)

    def load_clip(self, path):
        with wave.open(path) as clip:
            channels, width, rate = clip.getnchannels(), clip.getsampwidth(), clip.getframerate()
            raw = clip.readframes(clip.getnframes())
        if width == 1:
            data = (np.frombuffer(raw, np.uint8).astype(float) - 128) * 256
        else:
            data = np.frombuffer(raw, "<i2").astype(float)
        data = data.reshape(-1, channels).mean(axis=1)
        times = np.arange(int(len(data) * self.rate / rate)) / self.rate
        return np.interp(times, np.arange(len(data)) / rate, data)

    def envelope(self, data):
        frames = len(data) // self.FRAME
        return np.sqrt((data[:frames * self.FRAME].reshape(frames, self.FRAME) ** 2).mean(axis=1))

    # Playback here loses up to about 0.1 s at the end of a clip and a little at its start, so the
    # loudness curves are compared from the onset on, a little to either side, without the tail.
    TAIL, EARLY, LATE = 15, 3, 8  # frames

    def identify(self, onset, expected, lost=0):
        """Which of the game's clips sounds from onset on, told by its loudness over time, and how
        alike it is (correlation, 1 at best); waits until the expected clip's length is in. With
        lost, the clips may also have lost up to that many frames at their start."""
        if expected not in self.clips:
            return None, 0.0
        length = len(self.clips[expected]) - self.TAIL
        start = max(0, onset - self.EARLY * self.FRAME)
        need = start + (length + self.EARLY + self.LATE) * self.FRAME
        if not wait_until(lambda: self.now() >= need, need / self.rate - start / self.rate + LIMIT):
            return None, 0.0
        heard = self.envelope(self.samples(start, need))
        scores = {}
        for name, clip in self.clips.items():
            best = -1.0
            for skip in range(lost + 1):
                ref = np.zeros(length)
                kept = clip[skip:skip + length]
                ref[:len(kept)] = kept
                for lag in range(self.EARLY + self.LATE + 1):
                    part = heard[lag:lag + length]
                    if len(part) == length and np.std(part) > 0 and np.std(ref) > 0:
                        best = max(best, float(np.corrcoef(part, ref)[0, 1]))
            scores[name] = best
        name = max(scores, key=scores.get)
        return name, scores[name]


def check_sound(report, recording, mark, clip, what, lost=0):
    """The clip reaches the sink after mark: something sounds, and it is that clip (see
    Recording.identify for lost)."""
    onset = recording.onset_after(mark)
    if not report.check(onset is not None, f"{what}: sound reaches the sink within {LIMIT:.0f} s"):
        return
    print(f"   sound {(onset - mark) / recording.rate:.2f} s after the event", flush=True)
    if clip in recording.clips:
        name, score = recording.identify(onset, clip, lost)
        # The best match decides; a busy machine drops bits of the recording, so the floor on
        # the likeness only rules out noise.
        report.check(name == clip and score >= 0.5, f"{what}: the sound heard is {clip}.wav",
                     f"closest clip {name}, likeness {score:.2f}")


# --- The sound server ---------------------------------------------------------------------------

SOUND_SH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sound.sh")


def sound_servers():
    """The pids of the PulseAudio daemons on this desktop: those that carry its token, whoever
    started them (run.sh, a scenario, or libpulse autospawning one for the program)."""
    mark = f"ZAFFIRA_E2E_TOKEN={os.environ['ZAFFIRA_E2E_TOKEN']}".encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/comm") as comm:
                if comm.read().strip() != "pulseaudio":
                    continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if mark in environ.read().split(b"\0"):  # a zombie's is empty
                    found.append(int(entry))
        except OSError:
            continue
    return found


def sound_server_answers():
    """Whether a client of this desktop (PULSE_SERVER as the program has it) reaches a server."""
    try:
        return subprocess.run(["pactl", "info"], capture_output=True, timeout=LIMIT).returncode == 0
    except subprocess.TimeoutExpired:
        return False


class SoundServer:
    """A PulseAudio daemon with the null sink, started as run.sh starts one, and parec on the
    sink; stop() takes both down."""

    def __init__(self, report, path, rate, assets):
        logs = os.environ.get("ZAFFIRA_E2E_LOGS", ".")
        self.log = open(os.path.join(logs, "pulseaudio-again.log"), "w")
        self.server = subprocess.Popen(["bash", SOUND_SH, "server"], stdin=subprocess.DEVNULL,
                                       stdout=self.log, stderr=subprocess.STDOUT)
        self.recorder = None
        self.recording = None
        report.require(wait_until(lambda: subprocess.run(["bash", SOUND_SH, "ready"]).returncode
                                  == 0 or self.server.poll() is not None)
                       and self.server.poll() is None,
                       "a new sound server starts", f"see {self.log.name}")
        if os.path.exists(path):
            os.remove(path)
        self.recorder = subprocess.Popen(["bash", SOUND_SH, "record", path],
                                         stdin=subprocess.DEVNULL, stderr=self.log)
        report.require(wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0),
                       "the new sound server's sink is recorded")
        self.recording = Recording(path, rate, assets)

    def stop(self):
        for process in (self.recorder, self.server):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.log.close()


class HungSoundServer:
    """A sound server that takes every connection and never answers, on a socket of its own."""

    def __init__(self, path):
        import socket
        import threading
        self.path = path
        self.held = []
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(path)
        self.listener.listen(16)
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            self.held.append(client)

    def waiting(self):
        """Connections whose client still waits for an answer: it has not hung up."""
        import select
        count = 0
        for client in list(self.held):
            peer = select.poll()
            peer.register(client, select.POLLRDHUP)
            count += not peer.poll(0)
        return count

    def stop(self):
        self.listener.close()
        for client in self.held:
            client.close()


# --- Showing-state events -----------------------------------------------------------------------

class ShowingEvents:
    """The changes of the showing state that the accessibility bus reports, each with the time it
    arrived here; they arrive while pump() runs."""

    KIND = "object:state-changed:showing"

    def __init__(self):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.events = []  # (time, source, showing)
        self.places = {}  # source path -> extents when it last showed
        self.listener = Atspi.EventListener.new(self.arrived)
        self.listener.register(self.KIND)

    def arrived(self, event):
        now, shows = time.monotonic(), bool(event.detail1)
        self.events.append((now, event.source, shows))
        if shows:  # where it shows, asked while it still does
            try:
                self.places[event.source.path] = extents(event.source)
            except Exception:
                pass

    def pump(self, seconds=0.0):
        end = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.002)

    def until(self, probe, limit=LIMIT):
        """Pumps until probe() over the events so far is truthy; its value, else None."""
        end = time.monotonic() + limit
        while True:
            self.pump()
            value = probe()
            if value or time.monotonic() >= end:
                return value or None
            time.sleep(0.002)

    def stop(self):
        self.listener.deregister(self.KIND)
