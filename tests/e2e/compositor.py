# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's windows as the compositor shows them, for a session started by
run.sh --wayland or --xwayland under weston, mutter or kwin.

Each compositor tells it its own way. weston's scene graph (weston-debug,
weston started with --debug) lists every window it shows, from the top down,
with its place on the screen; a native Wayland window's opaque part is its
content, inside the decoration Qt draws. mutter_session.py, which runs mutter
natively, answers on the session bus with each window's frame, focus and
state; kwin runs a script that prints the same. Under XWayland, mutter and
kwin are the X window manager, and the X server tells the stacking, the
active window, the frames and the minimised windows; weston's scene graph
still tells its stacking. The place of a window's content under XWayland is
that of its X window. The screen itself is read from the private X server in
which the compositor draws its output, at the same coordinates.
"""

import json
import os
import re
import subprocess
import tempfile
import time
import uuid

import pixels
from screen import Rect, TestFailure

SESSION = os.environ.get("E2E_SESSION", "x11")
COMPOSITOR = os.environ.get("E2E_COMPOSITOR", "weston")
GAME_DISPLAY = os.environ.get("E2E_GAME_DISPLAY", "")
GAME_XAUTHORITY = os.environ.get("E2E_GAME_XAUTHORITY", "")
KWIN_LOG = os.environ.get("E2E_KWIN_LOG", "")


class View:
    """A window: its frame (decoration included) and its content on the
    screen, whether it is the active one (None where the compositor does not
    say), and whether it is minimised."""

    def __init__(self, title, frame, content=None, active=None, minimised=False, kind=None,
                 effect=False):
        self.title, self.frame, self.content = title, frame, content
        self.active, self.minimised = active, minimised
        self.kind = kind  # mutter's type of the window ("normal", "modal-dialog"...), else None
        self.effect = effect  # mutter is still playing its opening or closing effect on it

    def __repr__(self):
        state = " minimised" if self.minimised else " active" if self.active else ""
        return f"{self.title!r} at {self.frame}{state}"


def _rect(values):
    x, y, w, h = (int(round(v)) for v in values)
    return Rect(x, y, w, h)


# --- weston -------------------------------------------------------------------

# An XWayland window's role reads "(null)" in weston 10, "xwayland" in weston 14.
_VIEW = re.compile(r"^\s*View \d+ \(role (?:xdg_toplevel|xwayland|\(null\)), PID \d+, surface ID \d+, "
                   r"top-level window '(.*?)'")
_CORNERS = re.compile(r"\((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def _corners(text):
    m = _CORNERS.search(text)
    if not m:
        return None
    x0, y0, x1, y1 = map(int, m.groups())
    return Rect(x0, y0, x1 - x0, y1 - y0)


_CURSOR = re.compile(r"^\s*View \d+ \(role wl_pointer-cursor,")


def _weston_scene():
    """weston's scene graph, as its debug protocol prints it."""
    return subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True,
                          timeout=5).stdout


def _weston_cursor():
    """Where weston draws the pointer: the box of its picture, or None."""
    lines = _weston_scene().splitlines()
    for i, line in enumerate(lines):
        if _CURSOR.match(line):
            return next((_corners(ln) for ln in lines[i + 1:i + 3] if "position:" in ln), None)
    return None


def _weston_views():
    views, current = [], None
    for line in _weston_scene().splitlines():
        m = _VIEW.match(line)
        if m:
            current = View(m.group(1), None)
            views.append(current)
        elif line.lstrip().startswith("View "):
            current = None
        elif current is not None and "position:" in line:
            current.frame = _corners(line)
        elif current is not None and "[opaque:" in line:
            current.content = _corners(line)
        elif current is not None and "[fully opaque]" in line:
            current.content = current.frame  # no frame around it: all content
    return views


def _mutter_call(method, what):
    """Calls the test's own mutter over the session bus and reads its JSON answer."""
    out = subprocess.run(["dbus-send", "--session", "--print-reply=literal",
                          "--dest=org.contarelle.E2E.Mutter", "/windows",
                          f"org.contarelle.E2E.Windows.{method}"],
                         capture_output=True, text=True, timeout=5)
    if out.returncode != 0:
        raise TestFailure(f"mutter does not tell its {what}: {out.stderr.strip()}")
    return json.loads(out.stdout.strip())


def _mutter_pointer():
    return _mutter_call("Pointer", "pointer")


def pointer_taken(point):
    """Waits until the compositor has the pointer at point of the screen,
    where it was just moved. weston 14 hands a button pressed at the moment
    the pointer enters its output, or another window, to no window, and
    mutter natively was seen to lose one too: a click that moves and presses
    at once would be lost there. kwin and mutter as XWayland's window manager
    tell nothing of their pointer: nothing to wait for there."""
    if COMPOSITOR == "weston":
        def taken():
            cursor = _weston_cursor()
            # The picture's hot spot, where the point is, lies inside its box.
            return cursor and cursor.x <= point[0] <= cursor.x + cursor.w and \
                cursor.y <= point[1] <= cursor.y + cursor.h
        told = _weston_cursor
    elif COMPOSITOR == "mutter" and SESSION == "wayland":
        def taken():
            x, y = _mutter_pointer()
            return (round(x), round(y)) == tuple(point)
        told = _mutter_pointer
    else:
        return
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        if taken():
            return
        time.sleep(0.01)
    raise TestFailure(f"{COMPOSITOR} did not take the pointer at {point} within 5 s: "
                      f"it has it at {told()}")


# --- mutter -------------------------------------------------------------------

def _mutter_views():
    return [View(w["title"], _rect(w["frame"]), None, w["focus"], w["minimised"], w["type"],
                 w["effect"]) for w in _mutter_call("List", "windows")]


# --- kwin ---------------------------------------------------------------------

_KWIN_WINDOWS = """
// Plasma 6's kwin lists its windows by windowList(), Plasma 5's by clientList().
var all = workspace.windowList ? workspace.windowList() : workspace.clientList();
"""
_KWIN_SCRIPT = _KWIN_WINDOWS + """
var shown = all.filter(function (w) { return w.caption !== ""; });
shown.sort(function (a, b) { return b.stackingOrder - a.stackingOrder; });
print("%s " + JSON.stringify(shown.map(function (w) {
  var f = w.frameGeometry, b = w.bufferGeometry;
  return {title: w.caption, frame: [f.x, f.y, f.width, f.height],
          buffer: [b.x, b.y, b.width, b.height], active: w.active, minimised: w.minimized};
})));
"""


def _kwin(method, *args):
    return subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.kde.KWin",
                           "/Scripting", f"org.kde.kwin.Scripting.{method}", *args],
                          capture_output=True, text=True, timeout=5)


def _kwin_script(script, mark):
    """Runs a script in kwin; returns what it printed after its mark, or None
    where it printed nothing within 5 s."""
    with tempfile.NamedTemporaryFile("w", suffix=".js", delete=False) as f:
        f.write(script)
    try:
        loaded = _kwin("loadScript", f"string:{f.name}", f"string:{mark}")
        if loaded.returncode != 0:
            raise TestFailure(f"kwin loads no script: {loaded.stderr.strip()}")
        _kwin("start")
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            with open(KWIN_LOG, errors="replace") as log:
                line = next((ln for ln in log if mark + " " in ln), None)
            if line:
                return line.split(mark + " ", 1)[1]
            time.sleep(0.02)
        return None
    finally:
        _kwin("unloadScript", f"string:{mark}")
        os.unlink(f.name)


def _kwin_views():
    """A script that prints the windows into kwin's log, marked as its own."""
    mark = "e2e-" + uuid.uuid4().hex
    printed = _kwin_script(_KWIN_SCRIPT % mark, mark)
    if printed is None:
        raise TestFailure("kwin's script printed no windows within 5 s")
    return [View(w["title"], _rect(w["frame"]), _rect(w["buffer"]), w["active"], w["minimised"])
            for w in json.loads(printed)]


def unminimise(title):
    """Brings the minimised window with that title back, as a click on its
    entry in the desktop's task bar does (kwin only: the test's sessions
    have no task bar)."""
    if COMPOSITOR != "kwin":
        raise TestFailure(f"the test brings back no minimised window under {COMPOSITOR}")
    mark = "e2e-" + uuid.uuid4().hex
    script = (_KWIN_WINDOWS + "all.forEach(function (w) { if (w.caption === %s) "
              "{ w.minimized = false; workspace.activeWindow = w; } });\nprint(\"%s done\");\n"
              % (json.dumps(title), mark))
    if _kwin_script(script, mark) is None:
        raise TestFailure(f"kwin's script did not bring back {title!r} within 5 s")


# --- the X server of XWayland -------------------------------------------------

def _x(*command):
    env = dict(os.environ, DISPLAY=GAME_DISPLAY)
    if GAME_XAUTHORITY:
        env["XAUTHORITY"] = GAME_XAUTHORITY
    return subprocess.run(command, capture_output=True, text=True, timeout=5, env=env).stdout


def _x_clients():
    """The game's X windows on XWayland, by title, in root coordinates."""
    pattern = re.compile(r'^\s*(0x[0-9a-f]+) "(.*?)": \("contarelle".*\s(\d+)x(\d+)\+-?\d+\+-?\d+'
                         r'\s+\+(-?\d+)\+(-?\d+)')
    clients = {}
    for line in _x("xwininfo", "-root", "-tree").splitlines():
        m = pattern.match(line)
        if m and int(m.group(3)) > 1:
            w, h, x, y = map(int, m.groups()[2:])
            clients[int(m.group(1), 16)] = (m.group(2), Rect(x, y, w, h))
    return clients


def _x_ids(prop):
    return [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", _x("xprop", "-root", prop))]


def _told_frame(wid, content, props):
    """The frame round an X window's content as its window manager tells it
    (_NET_FRAME_EXTENTS), the content alone where it tells none."""
    m = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)", props)
    left, right, top, bottom = map(int, m.groups()) if m else (0, 0, 0, 0)
    return Rect(content.x - left, content.y - top, content.w + left + right,
                content.h + top + bottom)


def _x_views():
    """mutter and kwin as XWayland's window manager: from the X server."""
    clients = _x_clients()
    active = _x_ids("_NET_ACTIVE_WINDOW")
    views = []
    for wid in reversed(_x_ids("_NET_CLIENT_LIST_STACKING")):
        if wid not in clients:
            continue
        title, content = clients[wid]
        props = _x("xprop", "-id", hex(wid), "_NET_FRAME_EXTENTS", "_NET_WM_STATE")
        views.append(View(title, _told_frame(wid, content, props), content, wid in active,
                          "_NET_WM_STATE_HIDDEN" in props))
    return views


def told_outer_size(title):
    """Under XWayland, the outer size of the game's X window with that title
    as its window manager tells the game: weston 10's tells no frame, weston
    14's a frame with its shadow in it, mutter's and kwin's their frames."""
    for wid, (shown, content) in _x_clients().items():
        if shown == title:
            frame = _told_frame(wid, content, _x("xprop", "-id", hex(wid), "_NET_FRAME_EXTENTS"))
            return frame.w, frame.h
    raise TestFailure(f"XWayland has no window {title!r}")


def windows():
    """The top-level windows of the session, the topmost first."""
    if SESSION == "xwayland":
        if COMPOSITOR != "weston":
            return _x_views()
        clients = {title: rect for title, rect in _x_clients().values()}
        views = _weston_views()
        for v in views:
            v.content = clients.get(v.title)
        return views
    return {"weston": _weston_views, "mutter": _mutter_views, "kwin": _kwin_views}[COMPOSITOR]()


def told():
    """What the compositor tells of the session's windows, as lines for a
    failure's report: weston's views as its scene graph heads them, and
    under XWayland the X windows of the game with their titles and places."""
    lines = []
    try:
        if COMPOSITOR == "weston":
            lines += [f"  weston: {ln.strip()}" for ln in _weston_scene().splitlines()
                      if ln.lstrip().startswith("View ") and "cursor" not in ln]
        if SESSION == "xwayland":
            lines += [f"  X window {hex(wid)} {title!r} at {rect}"
                      for wid, (title, rect) in _x_clients().items()]
        if COMPOSITOR != "weston" or SESSION != "xwayland":
            lines += [f"  {v!r}" for v in windows()]
    except (OSError, subprocess.SubprocessError, TestFailure) as error:
        lines.append(f"  (the compositor did not answer: {error})")
    return "\n".join(lines) or "  nothing"


def stacking():
    """The titles of the windows shown, the topmost first."""
    return [v.title for v in windows() if not v.minimised]


def view(title):
    return next((v for v in windows() if v.title == title), None)


def settled(title):
    """Whether the window with that title stands where its frame says: mutter
    plays an effect as a window opens, scaling it, and a click meanwhile
    lands beside where it was aimed."""
    shown = view(title)
    return shown is not None and not shown.effect


def content(title, size):
    """Where the content of the window with that title, of that size (w, h),
    is on the screen, or None. mutter does not tell it for a native window:
    the decoration Qt draws has the same width at the sides and at the
    bottom, and the title bar on top."""
    shown = view(title)
    if shown is None or shown.minimised:
        return None
    if shown.content is not None:
        return shown.content
    frame, (w, h) = shown.frame, size
    side = (frame.w - w) // 2
    return Rect(frame.x + side, frame.y + frame.h - h - side, w, h)


def title_bar(title, size):
    """The strip above the window's content that its frame has for a title
    bar, or None for a window that draws its own. weston counts the shadow
    of the frames it draws as part of a window: its title bar is the 24
    pixels above the content."""
    inside, shown = content(title, size), view(title)
    if inside is None:
        raise TestFailure(f"{COMPOSITOR} shows no window {title!r}: {windows()}")
    top = inside.y - shown.frame.y
    if top < 16:
        return None
    if COMPOSITOR == "weston":
        return Rect(inside.x, inside.y - 26, inside.w, 24)
    return Rect(inside.x, shown.frame.y + 2, inside.w, top - 4)


def grab(grabber, rect, path):
    """The pixels of rect of the screen, as rows of (r, g, b)."""
    subprocess.run(["env", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb", grabber,
                    str(rect.x), str(rect.y), str(rect.w), str(rect.h), path],
                   check=True, timeout=10, capture_output=True)
    with open(path, "rb") as f:
        data = f.read()
    try:
        picture = pixels.read_ppm(data)
    except ValueError as error:
        raise TestFailure(f"{path}: {error}") from None
    w, bytes_ = picture.width, picture.pixels
    return [[tuple(bytes_[(y * w + x) * 3:(y * w + x) * 3 + 3]) for x in range(w)]
            for y in range(picture.height)]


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
