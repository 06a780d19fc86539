# SPDX-License-Identifier: MIT
"""Where a window stands on the screen as the player sees it: its client area and the frame the
window manager puts around it (its _NET_FRAME_EXTENTS), read from the X server."""

import re
import subprocess

from harness import wait_until

SCREEN = (1024, 768)  # run.sh's Xvfb screen


def x_window(game, caption):
    """The id of the program's mapped X window of that caption, or None."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(game.process.pid),
                          "--name", f"^{re.escape(caption)}$"],
                         capture_output=True, text=True).stdout.split()
    return ids[0] if len(ids) == 1 else None


def frame_of(xid):
    """(left, top, width, height) of the window with its frame, or None while the window
    manager has not yet told its frame."""
    info = subprocess.run(["xwininfo", "-id", xid], capture_output=True, text=True).stdout
    found = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):"
                            r"\s*(-?\d+)", info, re.M))
    extents = subprocess.run(["xprop", "-id", xid, "_NET_FRAME_EXTENTS"],
                             capture_output=True, text=True).stdout
    sides = re.findall(r"\d+", extents.partition("=")[2])
    if len(found) != 4 or len(sides) != 4:
        return None
    left, right, top, bottom = map(int, sides)
    return (int(found["Absolute upper-left X"]) - left, int(found["Absolute upper-left Y"]) - top,
            int(found["Width"]) + left + right, int(found["Height"]) + top + bottom)


def off_centre(frame):
    """How far the frame's centre lies from the screen's, in pixels along x and y."""
    x, y, width, height = frame
    return (abs(2 * x + width - SCREEN[0]) / 2, abs(2 * y + height - SCREEN[1]) / 2)


def check_centred(report, game, caption):
    """The window of that caption stands centred on the screen, frame and caption bar included,
    to the pixel."""
    xid = wait_until(lambda: x_window(game, caption))
    last = []

    def centred():
        frame = frame_of(xid)
        last[:] = [frame]
        return frame is not None and max(off_centre(frame)) <= 1

    report.check(xid is not None and wait_until(centred, 2.0),
                 f"'{caption}' stands centred on the screen with its frame",
                 f"window {xid}, frame {last}, screen {SCREEN}")
