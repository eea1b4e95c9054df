# SPDX-License-Identifier: GPL-3.0-or-later
"""What the X screen shows, pixel by pixel: a rectangle of it read with the
screengrab program, and waits until a part of the screen stands still or
keeps changing.

A rectangle is anything with x, y, w and h in pixels of the screen (the Rect
of screen.py or of xwindow.py). Reading the screen asks nothing of the
program that drew it: the X server answers alone.
"""

import os
import subprocess
import tempfile
import time

LOOK = 0.1   # s between two looks at the screen: two ticks of the game's 50 ms
STILL = 0.3  # s a part of the screen must show the same pixels to be still


class Picture:
    """The pixels of a rectangle of the screen: rows from the top, three bytes
    (red, green, blue) a pixel."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def same(self, other, apart_from=None):
        """Whether other shows the same pixels, leaving out those of the
        rectangle apart_from (in this picture's own coordinates)."""
        if (self.width, self.height) != (other.width, other.height):
            return False
        if apart_from is None:
            return self.pixels == other.pixels
        row = 3 * self.width
        x0, x1 = max(0, apart_from.x), min(self.width, apart_from.x + apart_from.w)
        y0, y1 = max(0, apart_from.y), min(self.height, apart_from.y + apart_from.h)
        if x0 >= x1 or y0 >= y1:
            return self.pixels == other.pixels
        a, b = self.pixels, other.pixels
        if a[:y0 * row] != b[:y0 * row] or a[y1 * row:] != b[y1 * row:]:
            return False
        for y in range(y0, y1):
            start, left, right, end = y * row, y * row + 3 * x0, y * row + 3 * x1, (y + 1) * row
            if a[start:left] != b[start:left] or a[right:end] != b[right:end]:
                return False
        return True


def read_ppm(data):
    """A Picture from the bytes of a binary PPM file with 8 bits a colour."""
    fields, at = [], 0
    while len(fields) < 4:  # magic, width, height, most: each after blanks
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not a PPM file with 8 bits a colour")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]  # one blank ends the header
    if len(pixels) != 3 * width * height:
        raise ValueError(f"a {width}x{height} PPM file of {len(pixels)} bytes of pixels")
    return Picture(width, height, pixels)


class Screen:
    """Reads rectangles of the X screen with the screengrab program; env is
    the environment it runs in (its DISPLAY names the screen), the caller's
    when None."""

    def __init__(self, grabber, env=None):
        self.grabber = grabber
        self.env = dict(os.environ if env is None else env, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)

    def grab(self, rect):
        with tempfile.TemporaryDirectory(prefix="contarelle-pixels.") as folder:
            path = os.path.join(folder, "screen.ppm")
            subprocess.run([self.grabber, str(rect.x), str(rect.y), str(rect.w), str(rect.h),
                            path], env=self.env, check=True, timeout=10, capture_output=True)
            with open(path, "rb") as f:
                return read_ppm(f.read())


def still(screen, rect, timeout, apart_from=None, span=STILL):
    """Looks at rect until it has shown the same pixels (but for those of
    apart_from, in rect's coordinates) for span seconds; returns that picture,
    or None if the rectangle was still changing after timeout seconds."""
    deadline = time.monotonic() + timeout
    since = time.monotonic()
    first = screen.grab(rect)
    while True:
        time.sleep(LOOK)
        looked = time.monotonic()
        now = screen.grab(rect)
        if not now.same(first, apart_from):
            first, since = now, looked
        elif looked - since >= span:
            return now
        if time.monotonic() > deadline:
            return None


def changing(screen, rect, changes, timeout, unlike=None):
    """Looks at rect, a look every LOOK seconds, until it has changed from one
    look to the next `changes` times: a picture that changes once and then
    stands (a screen drawn anew) does not count as changing. With unlike, a
    picture of rect, the counting starts at the first look that differs from
    it. True once seen, False if not within timeout seconds."""
    deadline = time.monotonic() + timeout
    last = unlike
    counting = unlike is None
    seen = 0
    while True:
        now = screen.grab(rect)
        if last is not None and not now.same(last):
            seen += 1 if counting else 0
            counting = True
            if seen >= changes:
                return True
        last = now
        if time.monotonic() > deadline:
            return False
        time.sleep(LOOK)
