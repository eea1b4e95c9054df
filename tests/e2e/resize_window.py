#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Resizes the Contarelle window and checks that the scene follows it.

After the first show, after resizing it with xdotool to a wide and to a tall
shape and again during an exercise, and (under a window manager) after maximising, restoring, minimising
and restoring again, the play area, Tobbo, the three cloud ellipses, the text
in the cloud and the words SI and NO must stand where the layout puts them
for the outer size the X server and the window manager report: the client
window (xwininfo) plus its frame (_NET_FRAME_EXTENTS). Positions are read
through the accessibility tree, in Qt's logical pixels; each must be within
one pixel of the expected one. The window must be centred with its frame on
the screen, and the game must have written nothing on standard error.

From the third resize on an exercise runs, so the multiplication in the
cloud and the thinking Tobbo are checked as well.

Normally started by run.sh (with --wm, and optionally --screen and
--env QT_SCALE_FACTOR=...), which provides the X server and the buses.
"""

import math
import os
import struct
import subprocess
import sys
import time

import xwindow
from screen import (
    WINDOW_TITLE,
    NO,
    OPERATION_RE,
    TestFailure,
    step,
    Rect,
    arguments,
    run_test,
    click_centre,
)

QUESTION = "Vuoi fare i conti con me?"
YES = "SI"
HAPPY_PICTURE = "Tobbo sorridente"
THINKING_PICTURE = "Tobbo pensieroso"
CLOUD = "Nuvoletta dei pensieri di Tobbo"
TWIPS_PER_PIXEL = 15
PANEL_BORDER = 2       # pixels of the play area's sunken border
TOLERANCE = 1          # pixels
SETTLE_TIMEOUT = 5.0   # for the scene to follow a change of the window


# --- where the layout puts things --------------------------------------------

def f32(x):
    """x rounded to single precision, as a control keeps it."""
    return struct.unpack("f", struct.pack("f", x))[0]


def lround(x):
    """Nearest whole number, halves away from zero (C's lround)."""
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


def pixel_box(left, top, width, height):
    """The pixels of a box in twips: both edges rounded to the nearest pixel."""
    x, y = lround(left / TWIPS_PER_PIXEL), lround(top / TWIPS_PER_PIXEL)
    right = lround((left + max(0.0, width)) / TWIPS_PER_PIXEL)
    bottom = lround((top + max(0.0, height)) / TWIPS_PER_PIXEL)
    return Rect(x, y, max(0, right - x), max(0, bottom - y))


def scene(outer_width, outer_height, text, yes, no):
    """Boxes in twips, keyed by what they show, for an outer size in twips.
    text, yes and no are the measured (width, height) in twips of the cloud
    text and of the words SI and NO. Each formula in double precision, each
    written value rounded to single precision."""
    W = float(round(outer_width))  # nearest, ties to even; no 16-bit limit
    H = f32(outer_height)
    R = f32(2460 / 3780)
    area_w, area_h = f32(W * 0.55), f32(H * 0.5)
    area_t, area_l = f32(H - area_h * 1.2), f32(W * 0.4)
    tobbo_w, tobbo_h = f32(H * 0.5 * R), f32(H * 0.5)
    tobbo_t = f32(area_h + area_t - tobbo_h)
    n1_w, n1_h = f32(W * 0.1), f32(W * 0.1 / 3)
    n1_t, n1_l = f32(tobbo_t - n1_h), tobbo_w
    n2_w, n2_h = f32(W * 0.1), f32(W * 0.1 / 3)
    n2_t, n2_l = f32(n1_t - n2_h), f32(n1_w + n1_l)
    n3_w, n3_h = f32(W * 0.4), f32(W * 0.4 / 3)
    n3_t, n3_l = f32(n2_t - n3_h), f32(n2_w + n2_l)
    text_t = f32(n3_h / 2 + n3_t - text[1] / 2)
    text_l = f32(n3_w / 2 + n3_l - text[0] / 2)
    return {
        "area": (area_l, area_t, area_w, area_h),
        "tobbo": (0.0, tobbo_t, tobbo_w, tobbo_h),
        "cloud 1": (n1_l, n1_t, n1_w, n1_h),
        "cloud 2": (n2_l, n2_t, n2_w, n2_h),
        "cloud 3": (n3_l, n3_t, n3_w, n3_h),
        "cloud text": (text_l, text_t, text[0], text[1]),
        # inside the play area
        "SI": (f32(area_w * 0.3), f32(area_h / 2 - yes[1] / 2), yes[0], yes[1]),
        "NO": (f32(area_w * 0.7), f32(area_h / 2 - no[1] / 2), no[0], no[1]),
    }


# --- what the window manager and the screen say ----------------------------------

def game_scale(pid):
    """The QT_SCALE_FACTOR the game was started with (1 without)."""
    with open(f"/proc/{pid}/environ", "rb") as f:
        for item in f.read().split(b"\0"):
            if item.startswith(b"QT_SCALE_FACTOR="):
                return float(item.split(b"=", 1)[1])
    return 1.0


def has_window_manager():
    out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                         text=True, timeout=5).stdout
    return "window id" in out


class Checker:
    def __init__(self, game, wid, scale):
        self.game, self.wid, self.scale = game, wid, scale
        self.worst = 0
        self.outer = (0, 0)

    def outer_twips(self, window):
        """The outer size in twips: the client window as the game has it, in
        logical pixels, and the frame the window manager reports, in the
        screen's pixels turned into logical ones (each side to the nearest,
        halves up, as Qt does)."""
        left, right, top, bottom = xwindow.frame_extents(self.wid)
        side = lambda v: math.floor(v / self.scale + 0.5)  # noqa: E731
        width = window.rect.w + side(left) + side(right)
        height = window.rect.h + side(top) + side(bottom)
        return width * TWIPS_PER_PIXEL, height * TWIPS_PER_PIXEL

    def mismatches(self, snap, cloud_text):
        """What stands away from its place (empty when all is right)."""
        problems = []
        window = snap.nodes[0] if snap.nodes else None
        if window is None:
            return ["the window is not showing"]
        self.outer = self.outer_twips(window)
        host = next((n for n in snap.nodes if n.parent is window and n.role_name == "filler"), None)
        area = snap.area()
        pictures = [n for n in snap.nodes if n.name in (HAPPY_PICTURE, THINKING_PICTURE)]
        clouds = sorted((n for n in snap.nodes if n.name == CLOUD), key=lambda n: n.rect.x)
        texts = [n for n in snap.nodes if n.is_text and cloud_text(n.name)]
        yes, no = snap.texts(YES), snap.texts(NO)
        if host is None or area is None or len(pictures) != 1 or len(clouds) != 3 or len(texts) != 1:
            return [f"not all of the scene is showing (client area {host is not None}, area "
                    f"{area is not None}, {len(pictures)} Tobbo, {len(clouds)} clouds, "
                    f"{len(texts)} cloud texts)"]

        def twips(rect):
            return (rect.w * TWIPS_PER_PIXEL, rect.h * TWIPS_PER_PIXEL)

        W, H = self.outer
        words = [(yes[0] if yes else None), (no[0] if no else None)]
        boxes = scene(W, H, twips(texts[0].rect), *(twips(w.rect) if w else (0, 0) for w in words))
        inside = (area.rect.x + PANEL_BORDER, area.rect.y + PANEL_BORDER)
        actual = {"area": area, "tobbo": pictures[0], "cloud 1": clouds[0], "cloud 2": clouds[1],
                  "cloud 3": clouds[2], "cloud text": texts[0], "SI": words[0], "NO": words[1]}
        for key, node in actual.items():
            if node is None:
                continue
            origin = inside if key in ("SI", "NO") else (host.rect.x, host.rect.y)
            box = pixel_box(*boxes[key])
            want = Rect(origin[0] + box.x, origin[1] + box.y, box.w, box.h)
            got = node.rect
            off = max(abs(got.x - want.x), abs(got.y - want.y), abs(got.w - want.w),
                      abs(got.h - want.h))
            if off > TOLERANCE:
                problems.append(f"{key} {node.name!r} at {got}, expected {want}")
            else:
                self.worst = max(self.worst, off)
        return problems

    def scene_follows(self, what, cloud_text):
        last = []

        def condition(snap):
            last[:] = self.mismatches(snap, cloud_text)
            return not last
        try:
            self.game.wait_for(f"the scene laid out for the window {what}", condition,
                               timeout=SETTLE_TIMEOUT)
        except TestFailure as failure:
            W, H = self.outer
            raise TestFailure(f"{failure}; outer size {W:g} x {H:g} twips: " + "; ".join(last),
                              failure.snapshot)
        W, H = self.outer
        step(f"{what}: outer {xwindow.outer_rect(self.wid)} pixels with frame "
             f"{xwindow.frame_extents(self.wid)}, {W:g} x {H:g} twips: the scene is in place")

    def centred(self):
        outer = xwindow.outer_rect(self.wid)
        width, height = xwindow.root_size()
        dx, dy = 2 * outer.x + outer.w - width, 2 * outer.y + outer.h - height
        if abs(dx) > 1 or abs(dy) > 1:
            self.game.fail(f"the window with its frame {outer} is not centred on the "
                           f"{width}x{height} screen (off by {dx / 2:g}, {dy / 2:g} pixels)")
        step(f"the window with its frame {outer} is centred on the {width}x{height} screen")


def click_scaled(node, scale):
    """A real click at the centre of node; the tree speaks in logical pixels,
    the pointer moves in the screen's."""
    rect = node.fresh_rect()
    x, y = rect.centre()
    if scale == 1:
        click_centre(node)
        return
    point = (round((x + 0.5) * scale), round((y + 0.5) * scale))
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", "1"],
                   check=True, timeout=5)
    step(f"clicked {node.name!r} {rect} at {point} on the screen")


def question(name):
    return name == QUESTION


def operation(name):
    return bool(OPERATION_RE.match(name))


def wait_state(game, wid, what, condition):
    deadline = time.monotonic() + SETTLE_TIMEOUT
    while not condition(xwindow.net_wm_state(wid)):
        if time.monotonic() > deadline:
            game.fail(f"the window manager did not {what}: {xwindow.net_wm_state(wid).strip()}")
        time.sleep(0.05)


def play(game):
    step(f"waiting for the window {WINDOW_TITLE!r} of pid {game.pid}")
    game.attach()
    wid = xwindow.find_window(game.pid, WINDOW_TITLE)
    scale = game_scale(game.pid)
    managed = has_window_manager()
    step(f"window 0x{wid:x}, scale {scale:g}, "
         f"{'under a window manager' if managed else 'no window manager'}")
    check = Checker(game, wid, scale)

    check.scene_follows("first shown", question)
    check.centred()

    root_w, root_h = xwindow.root_size()
    for what, (w, h) in (("made wide", (root_w * 6 // 10, root_h * 4 // 10)),
                         ("made tall", (root_w // 4, root_h * 8 // 10))):
        xwindow.resize(wid, w, h)
        check.scene_follows(f"{what} ({w}x{h})", question)

    # An exercise: the multiplication in the cloud, the thinking Tobbo.
    yes = game.last.texts(YES)
    if len(yes) != 1:
        game.fail(f"expected one showing {YES!r}, found {len(yes)}")
    click_scaled(yes[0], scale)
    game.wait_for("an exercise with the thinking Tobbo",
                  lambda snap: snap.operation() and snap.picture(THINKING_PICTURE))
    # The multiplication keeps the place the last layout gave "?": it is
    # centred again only by the next change of size.
    w, h = root_w // 2, root_h * 6 // 10
    xwindow.resize(wid, w, h)
    check.scene_follows(f"resized during the exercise ({w}x{h})", operation)

    if not managed:
        step("no window manager: maximising and minimising skipped")
    else:
        xwindow.maximise(wid)
        wait_state(game, wid, "maximise it", lambda s: "MAXIMIZED_HORZ" in s)
        check.scene_follows("maximised", operation)
        outer = xwindow.outer_rect(wid)
        if (outer.w, outer.h) != (root_w, root_h):
            game.fail(f"the maximised window {outer} does not fill the {root_w}x{root_h} screen")

        xwindow.restore(wid)
        wait_state(game, wid, "restore it", lambda s: "MAXIMIZED" not in s)
        check.scene_follows("restored", operation)

        xwindow.minimise(wid)
        wait_state(game, wid, "minimise it", lambda s: "HIDDEN" in s)
        step("minimised")
        xwindow.activate(wid)
        wait_state(game, wid, "restore it from the minimised state", lambda s: "HIDDEN" not in s)
        check.scene_follows("restored from minimised", operation)

    step(f"every control within {check.worst} pixel(s) of its place")
    errors = os.environ.get("E2E_GAME_STDERR")
    if errors:
        with open(errors) as f:
            text = f.read()
        if text:
            game.fail(f"the game wrote to standard error:\n{text}")
        step("nothing on the game's standard error")


def main():
    parser = arguments(__doc__.splitlines()[0])
    args = parser.parse_args()
    return run_test(args, play)


if __name__ == "__main__":
    sys.exit(main())
