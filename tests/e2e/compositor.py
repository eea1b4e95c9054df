# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's windows as weston shows them, for a session started by run.sh
--wayland or --xwayland.

weston's scene graph (weston-debug, weston started with --debug) lists every
window it shows, from the top down, with its place on the screen; a native
Wayland window's opaque part is its content, inside the decoration Qt
draws. Under XWayland the place of a window's content is that of its X
window, which weston's window manager frames and moves. The screen itself
is read from the private X server in which weston draws its output.
"""

import os
import re
import subprocess

from screen import Rect, TestFailure

SESSION = os.environ.get("E2E_SESSION", "x11")
GAME_DISPLAY = os.environ.get("E2E_GAME_DISPLAY", "")


class View:
    def __init__(self, title, position, opaque):
        self.title, self.position, self.opaque = title, position, opaque

    def __repr__(self):
        return f"{self.title!r} at {self.position}"


_VIEW = re.compile(r"^\s*View \d+ \(role (?:xdg_toplevel|\(null\)), PID \d+, surface ID \d+, "
                   r"top-level window '(.*?)'")
_RECT = re.compile(r"\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def _rect(text):
    m = _RECT.search(text)
    if not m:
        return None
    x0, y0, x1, y1 = map(int, m.groups())
    return Rect(x0, y0, x1 - x0, y1 - y0)


def windows():
    """The top-level windows weston shows, the topmost first."""
    out = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                         timeout=5).stdout
    views, current = [], None
    for line in out.splitlines():
        m = _VIEW.match(line)
        if m:
            current = View(m.group(1), None, None)
            views.append(current)
        elif line.lstrip().startswith("View "):
            current = None
        elif current is not None and "position:" in line:
            current.position = _rect(line)
        elif current is not None and "[opaque:" in line:
            current.opaque = _rect(line)
        elif current is not None and "[fully opaque]" in line:
            current.opaque = current.position  # no frame around it: all content
    return views


def stacking():
    """The titles of the windows shown, the topmost first."""
    return [v.title for v in windows()]


def _x_client(title):
    """The game's X window with that title on XWayland, in root coordinates."""
    tree = subprocess.run(["xwininfo", "-display", GAME_DISPLAY, "-root", "-tree"],
                          capture_output=True, text=True, timeout=5).stdout
    pattern = re.compile(r'^\s*0x[0-9a-f]+ "' + re.escape(title)
                         + r'": \("contarelle".*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)')
    for line in tree.splitlines():
        m = pattern.match(line)
        if m and int(m.group(1)) > 1:
            w, h, x, y = map(int, m.groups())
            return Rect(x, y, w, h)
    return None


def content(title):
    """Where the content of the window with that title is on the screen, or None."""
    if SESSION == "xwayland":
        return _x_client(title)
    view = next((v for v in windows() if v.title == title), None)
    return view.opaque if view else None


def title_bar_point(title):
    """A point of the window's title bar, over the title text."""
    inside = content(title)
    if inside is None:
        raise TestFailure(f"weston shows no window {title!r}: {stacking()}")
    return inside.x + inside.w // 2, inside.y - 12


def title_bar(title):
    """The strip above the window's content: its title bar."""
    inside = content(title)
    if inside is None:
        raise TestFailure(f"weston shows no window {title!r}: {stacking()}")
    return Rect(inside.x, inside.y - 26, inside.w, 24)


def grab(grabber, rect, path):
    """The pixels of rect of the screen, as rows of (r, g, b)."""
    subprocess.run(["env", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb", grabber,
                    str(rect.x), str(rect.y), str(rect.w), str(rect.h), path],
                   check=True, timeout=10, capture_output=True)
    with open(path, "rb") as f:
        data = f.read()
    fields = data.split(maxsplit=4)
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise TestFailure(f"{path} is no 8-bit PPM")
    w, h, pixels = int(fields[1]), int(fields[2]), fields[4]
    return [[tuple(pixels[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)]
            for y in range(h)]


def marks(rows, first_column):
    """The runs of columns, from first_column on, that hold a pixel much
    darker than the strip's usual colour: the glyphs drawn on a title bar."""
    light = lambda p: sum(p) // 3  # noqa: E731
    values = sorted(light(p) for row in rows for p in row)
    background = values[len(values) // 2]
    dark = [any(light(row[x]) < background - 35 for row in rows)
            for x in range(first_column, len(rows[0]))]
    runs, start = [], None
    for i, d in enumerate(dark + [False]):
        if d and start is None:
            start = i
        elif not d and start is not None:
            if i - start >= 3:
                runs.append((first_column + start, first_column + i))
            start = None
    return runs
