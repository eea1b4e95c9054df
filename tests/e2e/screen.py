# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Contarelle window shows, as read from the accessibility tree.

Texts, pictures and their on-screen rectangles come from AT-SPI (through Qt's
bridge); clicks are real X pointer events sent with xdotool.
"""


import argparse
import re
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

import pyatspi  # noqa: E402


WINDOW_TITLE = "Contarelle"
NO = "NO"

OPERATION_RE = re.compile(r"^(\d+) x (\d+)$")
RESULT_RE = re.compile(r"^\d+ x \d+ = \d+$")
DIGITS_RE = re.compile(r"^\d+$")

# Texts are drawn by their container: a static text ("label" or "static"
# through Qt's bridge), or a push button where a click on it does something.
# Pictures and the window are recognised by their accessible name only: their
# role depends on what draws them (image, push button, filler, frame...).
TEXT_ROLES = {pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_PUSH_BUTTON}
# The play area has no name, so that a screen reader passes over it: it is
# the container right inside the window's client area.
CONTAINER_ROLES = {pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER, pyatspi.ROLE_FRAME}

# The cloud's multiplication is told to screen readers in words, "sette per
# otto" and "sette per otto fa cinquantasei"; read back as the cloud shows
# it, "7 x 8" and "7 x 8 = 56".
SPOKEN_OPERATION_RE = re.compile(r"^(.+?) per (.+?)(?: fa (.+))?$")
UNITS = ["zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove",
         "dieci", "undici", "dodici", "tredici", "quattordici", "quindici", "sedici",
         "diciassette", "diciotto", "diciannove"]
TENS = {"venti": 20, "trenta": 30, "quaranta": 40, "cinquanta": 50, "sessanta": 60,
        "settanta": 70, "ottanta": 80, "novanta": 90}


def below_hundred(words):
    if words in UNITS:
        return UNITS.index(words)
    for ten, value in TENS.items():
        # A ten loses its last vowel before "uno" and "otto".
        for stem in (ten, ten[:-1]):
            if words.startswith(stem):
                rest = words[len(stem):]
                if rest == "":
                    return value if stem == ten else None
                if rest in UNITS[1:10]:
                    return value + UNITS.index(rest)
    return None


def below_thousand(words):
    if "cent" not in words:
        return below_hundred(words)
    before, after = words.split("cent", 1)
    hundreds = 1 if before == "" else (UNITS.index(before) if before in UNITS[2:10] else None)
    if hundreds is None:
        return None
    if after.startswith("o") and not after.startswith(("otta", "otto")):
        after = after[1:]  # "cento", "centouno", "centootto"; "centottanta" lost it
    rest = 0 if after == "" else below_hundred(after)
    return None if rest is None else hundreds * 100 + rest


def from_words(words):
    """A whole number below ten million written in Italian words, or None."""
    words = words.replace("tré", "tre")
    if words == "zero":
        return 0
    millions = 0
    if words.startswith("un milione"):
        millions, words = 1, words[len("un milione"):].strip()
    elif " milioni" in words:
        count, words = words.split(" milioni", 1)
        millions, words = from_words(count), words.strip()
        if millions is None:
            return None
    thousands, rest = 0, words
    if words.startswith("mille"):
        thousands, rest = 1, words[len("mille"):]
    elif "mila" in words:
        count, rest = words.split("mila", 1)
        thousands = below_thousand(count)
    below = 0 if rest == "" else below_thousand(rest)
    if thousands is None or below is None:
        return None
    return millions * 1000000 + thousands * 1000 + below


def as_shown(name):
    m = SPOKEN_OPERATION_RE.match(name)
    numbers = [from_words(g) for g in m.groups() if g is not None] if m else []
    if not numbers or None in numbers:
        return name
    shown = f"{numbers[0]} x {numbers[1]}"
    return shown + (f" = {numbers[2]}" if len(numbers) == 3 else "")


POLL = 0.05            # seconds between two looks at the tree
START_TIMEOUT = 15.0   # for the game's window to appear
STEP_TIMEOUT = 5.0     # for the screen to react to a click
EXIT_GRACE = 0.3       # for a game that fails a test to be seen gone, if it is going

T0 = time.monotonic()


class TestFailure(Exception):
    def __init__(self, message, snapshot=None):
        super().__init__(message)
        self.snapshot = snapshot


def step(message):
    print(f"[{time.monotonic() - T0:6.2f}s] {message}", flush=True)


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    @property
    def empty(self):
        return self.w <= 0 or self.h <= 0

    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def grown(self, margin):
        return Rect(self.x - margin, self.y - margin, self.w + 2 * margin, self.h + 2 * margin)

    def intersects(self, other):
        return (self.x < other.x + other.w and other.x < self.x + self.w
                and self.y < other.y + other.h and other.y < self.y + self.h)

    def contains(self, px, py):
        return self.x <= px < self.x + self.w and self.y <= py < self.y + self.h

    def __repr__(self):
        return f"({self.x},{self.y} {self.w}x{self.h})"


def extents(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return Rect(box.x, box.y, box.width, box.height)


class Node:
    """One showing object of the tree, as seen at one moment."""

    def __init__(self, acc, role, role_name, name, rect, parent, said=None):
        self.acc, self.role, self.role_name, self.name, self.rect = acc, role, role_name, name, rect
        self.parent = parent
        self.said = name if said is None else said  # the name as a screen reader says it
        self.depth = 0 if parent is None else parent.depth + 1

    def ancestors(self):
        node = self.parent
        while node is not None:
            yield node
            node = node.parent

    def fresh_rect(self):
        return extents(self.acc)

    @property
    def is_text(self):
        return self.role in TEXT_ROLES

    def __repr__(self):
        return f"{'  ' * self.depth}{self.role_name} {self.name!r} {self.rect}"


def is_showing(acc):
    states = acc.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


class Snapshot:
    """All showing objects below the game's window."""

    def __init__(self, window):
        self.nodes = []
        self._collect(window, None, 0)

    def _collect(self, acc, parent, depth):
        if depth > 30:
            return
        try:
            if not is_showing(acc):
                return  # nothing below a hidden object can be on screen
            role = acc.getRole()
            role_name = acc.getRoleName()
            said = acc.name or ""
            name = as_shown(said)
            rect = extents(acc)
            children = list(acc)
        except Exception:  # the object went away while we were looking at it
            return
        node = Node(acc, role, role_name, name, rect, parent, said)
        self.nodes.append(node)
        for child in children:
            if child is not None:
                self._collect(child, node, depth + 1)

    def texts(self, name):
        return [n for n in self.nodes if n.is_text and n.name == name]

    def has_text(self, name):
        return bool(self.texts(name))

    def picture(self, name):
        return next((n for n in self.nodes if n.name == name), None)

    def thoughts(self):
        return [n for n in self.nodes if n.is_text and DIGITS_RE.match(n.name)]

    def operation(self):
        """The cloud while the exercise runs: (node, a, b) or None."""
        for n in self.nodes:
            m = OPERATION_RE.match(n.name) if n.is_text else None
            if m:
                return n, int(m.group(1)), int(m.group(2))
        return None

    def cloud_texts(self):
        return [n for n in self.nodes if n.is_text and (OPERATION_RE.match(n.name) or RESULT_RE.match(n.name))]

    def area(self):
        window = self.nodes[0] if self.nodes else None
        client = next((n for n in self.nodes if n.parent is window and n.role == pyatspi.ROLE_FILLER),
                      None)
        return next((n for n in self.nodes if n.parent is client and client is not None
                     and n.role in CONTAINER_ROLES and not n.name), None)

    def dump(self):
        lines = [f"  {n!r}" for n in self.nodes]
        return "\n".join(lines) if lines else "  (nothing showing)"


class Game:
    def __init__(self, pid, time_limit):
        self.pid = pid
        self.deadline = T0 + time_limit
        self.app = None
        self.window = None
        self.last = None

    def alive(self):
        """False once the game has exited, even if not reaped yet."""
        try:
            with open(f"/proc/{self.pid}/stat") as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
        except (OSError, IndexError):
            return False
        return state not in ("Z", "X")

    def look(self):
        self.last = Snapshot(self.window)
        return self.last

    def fail(self, message):
        # A game that has just crashed may still be on its way out.
        deadline = time.monotonic() + EXIT_GRACE
        while self.alive() and time.monotonic() < deadline:
            time.sleep(0.02)
        if not self.alive():
            message = f"the game exited; {message}"
        raise TestFailure(message, self.last)

    def wait_for(self, what, condition, timeout=STEP_TIMEOUT):
        """Looks at the screen until condition(snapshot) is truthy; returns it."""
        deadline = time.monotonic() + timeout
        if deadline > self.deadline:
            deadline, timeout = self.deadline, max(0.0, self.deadline - time.monotonic())
        while True:
            if not self.alive():
                raise TestFailure(f"the game exited while waiting for: {what}", self.last)
            snap = self.look()
            result = condition(snap)
            if result:
                return result
            if time.monotonic() > deadline:
                self.fail(f"timed out after {timeout:.1f} s waiting for: {what}")
            time.sleep(POLL)

    def attach(self):
        """Finds the game's application and its window in the accessibility tree."""
        deadline = min(time.monotonic() + START_TIMEOUT, self.deadline)
        while True:
            if not self.alive():
                raise TestFailure("the game exited before its window appeared")
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                try:
                    if app is None or app.get_process_id() != self.pid:
                        continue
                    # Always ask the game itself: labels change text and
                    # visibility all the time, a cached answer would be stale.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    for window in app:
                        if window.name == WINDOW_TITLE and is_showing(window):
                            self.app, self.window = app, window
                            return
                except Exception:
                    continue
            if time.monotonic() > deadline:
                names = []
                for app in desktop:
                    try:
                        names.append(f"{app.name!r} (pid {app.get_process_id()}): "
                                     + ", ".join(f"{w.getRoleName()} {w.name!r}" for w in app))
                    except Exception:
                        pass
                raise TestFailure(f"no showing window titled {WINDOW_TITLE!r} of pid {self.pid} "
                                  f"after {START_TIMEOUT:.0f} s; applications: {names or 'none'}")
            time.sleep(0.2)


# Where the window system shows what the game's accessibility tree places at
# (0, 0). Under X11 the game knows where its windows stand; a Wayland client
# does not, and under weston's XWayland the game is not told where the
# window manager put its window, so there the test finds each window's place
# from the compositor and sets the offset before it clicks into the window.
_offset = (0, 0)


def set_screen_offset(dx, dy):
    global _offset
    _offset = (dx, dy)


_settle = None


def set_pointer_settle(wait):
    """From now on, every click moves the pointer first and calls wait(point)
    before it presses: for a compositor that must take the pointer's move
    before it takes a button."""
    global _settle
    _settle = wait


def click(point, where):
    """A real left click at point (desktop coordinates)."""
    x, y = point[0] + _offset[0], point[1] + _offset[1]
    # Press and release are sent at once; "--delay 0" only drops the pause
    # xdotool would otherwise make after the click, so that what is read
    # right afterwards still describes the moment of the click.
    move = ["mousemove", str(x), str(y)]
    if _settle:
        # A pixel beside it first, then onto it, as a hand arrives: the
        # window then hears of the pointer by a move to the very point, not
        # only by the pointer's entering, whose place mutter may tell from an
        # earlier look.
        for point in ((x + 1, y), (x, y)):
            subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1])], check=True,
                           timeout=5)
            _settle(point)
        move = []
    subprocess.run(["xdotool", *move, "click", "--delay", "0", "1"], check=True, timeout=5)
    step(f"clicked {where} at ({x},{y})")


def click_moving(thought, rect, point, where):
    """Clicks a flying thought at point; tells whether the pointer was still
    on it right after the click (None when that cannot be known any more,
    e.g. because the click made it disappear)."""
    click(point, f"{where} {thought.name!r} {rect}")
    try:
        if not is_showing(thought.acc):
            return None
        after = thought.fresh_rect()
    except Exception:
        return None
    landed = not after.empty and after.contains(*point)
    if not landed:
        step(f"  the pointer was no longer on the thought, now at {after}: the click missed it")
    return landed


def click_centre(node):
    rect = node.fresh_rect()
    if rect.empty:
        raise TestFailure(f"cannot click {node.name!r}: empty rectangle {rect}")
    click(rect.centre(), f"{node.name!r} {rect}")


def arguments(description):
    """The command line every test script takes from run.sh, to add its own to."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--pid", type=int, required=True, help="process id of the running game")
    parser.add_argument("--time-limit", type=float, default=40.0,
                        help="seconds after which the test gives up (default: %(default)s)")
    return parser


def run_test(args, test):
    """Runs test(game) as one test and prints its count line; returns the exit code."""
    game = Game(args.pid, args.time_limit)
    try:
        test(game)
    except TestFailure as failure:
        print(f"FAIL: {failure}", flush=True)
        snap = failure.snapshot or game.last
        if snap is not None:
            print("showing at that moment:")
            print(snap.dump())
        print("0 passed, 1 failed")
        return 1
    except Exception as error:  # the harness itself broke: still a failure
        print(f"FAIL: unexpected {type(error).__name__}: {error}", flush=True)
        if game.last is not None:
            print("last seen showing:")
            print(game.last.dump())
        print("0 passed, 1 failed")
        return 1
    print("1 passed, 0 failed")
    return 0
