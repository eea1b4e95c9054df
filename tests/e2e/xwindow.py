# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's top-level window as the X server and the window manager see it.

Geometry comes from xwininfo (the client window) and xprop (_NET_FRAME_EXTENTS,
the frame the window manager puts around it); resizing and minimising go
through xdotool, maximising through a _NET_WM_STATE request to the window
manager sent with libX11 (xdotool of Debian 12 has no command for it).
"""

import ctypes
import ctypes.util
import re
import subprocess
import time


def _run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True, timeout=5).stdout


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def __eq__(self, other):
        return (self.x, self.y, self.w, self.h) == (other.x, other.y, other.w, other.h)

    def __repr__(self):
        return f"({self.x},{self.y} {self.w}x{self.h})"


def find_window(pid, title, timeout=10.0):
    """The id of the game's visible top-level window with that title."""
    deadline = time.monotonic() + timeout
    while True:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid),
                              "--name", f"^{re.escape(title)}$"],
                             capture_output=True, text=True, timeout=5).stdout.split()
        if out:
            return int(out[0])
        if time.monotonic() > deadline:
            raise RuntimeError(f"no visible X window {title!r} of pid {pid}")
        time.sleep(0.1)


def client_rect(wid):
    """The client window (inside the frame) in root coordinates."""
    out = _run("xwininfo", "-id", str(wid))
    value = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))  # noqa: E731
    return Rect(value("Absolute upper-left X"), value("Absolute upper-left Y"),
                value("Width"), value("Height"))


def frame_extents(wid):
    """(left, right, top, bottom) of the frame, or zeros without a window manager."""
    out = _run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS")
    m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    return tuple(int(v) for v in m.groups()) if m else (0, 0, 0, 0)


def outer_rect(wid):
    """The window with its frame, in root coordinates."""
    c = client_rect(wid)
    left, right, top, bottom = frame_extents(wid)
    return Rect(c.x - left, c.y - top, c.w + left + right, c.h + top + bottom)


def net_wm_state(wid):
    return _run("xprop", "-id", str(wid), "_NET_WM_STATE")


def root_size():
    w, h = _run("xdotool", "getdisplaygeometry").split()
    return int(w), int(h)


def resize(wid, width, height):
    _run("xdotool", "windowsize", str(wid), str(width), str(height))


def minimise(wid):
    _run("xdotool", "windowminimize", str(wid))


def activate(wid):
    """Raises and focuses the window; a minimised one is restored."""
    _run("xdotool", "windowactivate", str(wid))


# --- _NET_WM_STATE requests (EWMH) through libX11 --------------------------------

class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33
_SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_STATE_REMOVE, _STATE_ADD = 0, 1


def _set_maximised(wid, on):
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the X display")
    try:
        atom = lambda name: x11.XInternAtom(display, name, False)  # noqa: E731
        event = _Event()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.send_event = 1
        event.xclient.window = wid
        event.xclient.message_type = atom(b"_NET_WM_STATE")
        event.xclient.format = 32
        event.xclient.data[0] = _STATE_ADD if on else _STATE_REMOVE
        event.xclient.data[1] = atom(b"_NET_WM_STATE_MAXIMIZED_VERT")
        event.xclient.data[2] = atom(b"_NET_WM_STATE_MAXIMIZED_HORZ")
        event.xclient.data[3] = 1  # from a normal application
        root = x11.XDefaultRootWindow(display)
        if not x11.XSendEvent(display, root, False,
                              _SUBSTRUCTURE_REDIRECT_MASK | _SUBSTRUCTURE_NOTIFY_MASK,
                              ctypes.byref(event)):
            raise RuntimeError("XSendEvent failed")
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def maximise(wid):
    _set_maximised(wid, True)


def restore(wid):
    _set_maximised(wid, False)
