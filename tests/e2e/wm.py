# SPDX-License-Identifier: GPL-3.0-or-later
"""The window manager's side of the game's windows, as X sees them: which X
window has which title, its frame, its title bar's close button, Alt+F4.

The X server is the test's own (run.sh), so every client window on it is the
game's. Meant for openbox in its default configuration (run.sh --wm).
"""

import re
import subprocess
import time

from screen import Rect, TestFailure, step


def x_window(title):
    """The X id of the game's mapped window with exactly that title."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True,
                          timeout=5).stdout
    pattern = re.compile(r'^\s*(0x[0-9a-f]+) "' + re.escape(title) + r'": \("contarelle"')
    found = [m.group(1) for m in map(pattern.match, tree.splitlines()) if m]
    for wid in found:
        rect = client_rect(wid)
        if rect.w > 1 and "IsViewable" in subprocess.run(
                ["xwininfo", "-id", wid], capture_output=True, text=True, timeout=5).stdout:
            return wid
    raise TestFailure(f"no mapped X window titled {title!r} (candidates {found})")


def client_rect(wid):
    info = subprocess.run(["xwininfo", "-id", wid], capture_output=True, text=True,
                          timeout=5).stdout
    field = lambda name: int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
    return Rect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))


def frame_extents(wid):
    """left, right, top, bottom of the frame the window manager put round it."""
    out = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], capture_output=True,
                         text=True, timeout=5).stdout
    m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    if not m:
        raise TestFailure(f"window {wid} has no frame (no _NET_FRAME_EXTENTS): {out.strip()!r}")
    return tuple(int(v) for v in m.groups())


def close_button(wid):
    """Centre of the close button: openbox's default title bar ends on the right
    with it, a square about as high as the title bar."""
    rect = client_rect(wid)
    _, right, top, _ = frame_extents(wid)
    if top < 10:
        raise TestFailure(f"window {wid} has no title bar (top frame {top} px)")
    return rect.x + rect.w + right - top // 2, rect.y - top // 2


def xdotool(*args):
    """What xdotool prints for a query."""
    return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                          timeout=5).stdout.strip()


def activate(wid):
    """Makes the window the active one, for the keys that follow."""
    def active():
        return xdotool("getactivewindow") == str(int(wid, 0))
    if active():
        return
    subprocess.run(["xdotool", "windowactivate", wid], check=True, timeout=5)
    deadline = time.monotonic() + 2.0
    while not active():
        if time.monotonic() > deadline:
            raise TestFailure(f"the window manager did not make window {wid} active "
                              f"(active: {xdotool('getactivewindow')})")
        time.sleep(0.02)


def alt_f4(wid, what):
    activate(wid)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "alt+F4"], check=True, timeout=5)
    step(f"pressed Alt+F4 on {what} (window {wid})")


def xprop(wid, prop):
    return subprocess.run(["xprop", "-id", wid, prop], capture_output=True, text=True,
                          timeout=5).stdout


def viewable(wid):
    return "IsViewable" in subprocess.run(["xwininfo", "-id", wid], capture_output=True,
                                          text=True, timeout=5).stdout
