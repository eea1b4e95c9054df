#!/usr/bin/python3
"""Plays one whole exercise of Contarelle the way a child would.

The controls are found in the accessibility tree (AT-SPI, through Qt's bridge)
by role and text, and clicked with real X pointer events (xdotool) inside the
on-screen rectangle the tree reports: at its centre, or for the flying
thoughts at the point nearest the centre that no other object covers.

  invitation -> "SI" -> a wrong thought ("NO") -> the right thought ("OK")
  -> "OK" -> invitation again.

Normally started by run.sh, which provides the X server and the buses.
"""

import argparse
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

import pyatspi  # noqa: E402

WINDOW_TITLE = "Contarelle"
QUESTION = "Vuoi fare i conti con me?"
YES = "SI"
NO = "NO"
OK = "OK"
HAPPY_PICTURE = "Tobbo sorridente"
THINKING_PICTURE = "Tobbo pensieroso"
AREA = "Area"
THOUGHT_COUNT = 7

OPERATION_RE = re.compile(r"^(\d+) x (\d+)$")
RESULT_RE = re.compile(r"^\d+ x \d+ = \d+$")
DIGITS_RE = re.compile(r"^\d+$")

# Texts are QLabels: "label" through Qt's bridge. Pictures and the window are
# recognised by their accessible name only: their role depends on the widget
# class that draws them (image, label, filler, frame...).
TEXT_ROLES = {pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC}

POLL = 0.05            # seconds between two looks at the tree
START_TIMEOUT = 15.0   # for the game's window to appear
STEP_TIMEOUT = 5.0     # for the screen to react to a click
NO_TIMEOUT = 2.0       # the "NO" of a wrong answer shows up at once, for ~1.3 s
MISSED_TIMEOUT = 1.5   # after a click that surely missed its moving target
SPREAD_TIMEOUT = 12.0  # for the thoughts to leave each other room
CLICK_ATTEMPTS = 5     # thoughts move: a click can miss
MOTION_MARGIN = 4      # px a thought can move between reading and clicking
WRONG_CLICK_MARGIN = 10  # px kept from the right thought when aiming at a wrong one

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

    def __init__(self, acc, role, role_name, name, rect, parent):
        self.acc, self.role, self.role_name, self.name, self.rect = acc, role, role_name, name, rect
        self.parent = parent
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
            name = acc.name or ""
            rect = extents(acc)
            children = list(acc)
        except Exception:  # the object went away while we were looking at it
            return
        node = Node(acc, role, role_name, name, rect, parent)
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
        return next((n for n in self.nodes if n.name == AREA), None)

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
        time.sleep(0.3)  # a game that just crashed may take a moment to go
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


def click(point, where):
    """A real left click at point (desktop coordinates)."""
    x, y = point
    # Press and release are sent at once; "--delay 0" only drops the pause
    # xdotool would otherwise make after the click, so that what is read
    # right afterwards still describes the moment of the click.
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "--delay", "0", "1"],
                   check=True, timeout=5)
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


def free_point(target, obstacles, area_rect):
    """The point of target nearest its centre that keeps MOTION_MARGIN px from
    its border and the given margin from every (rect, margin) obstacle."""
    cx, cy = target.centre()
    inner = target.grown(-MOTION_MARGIN)
    if inner.empty:
        inner = Rect(cx, cy, 1, 1)
    best = None
    for py in range(inner.y, inner.y + inner.h, 2):
        for px in range(inner.x, inner.x + inner.w, 2):
            if area_rect is not None and not area_rect.grown(-MOTION_MARGIN).contains(px, py):
                continue
            if any(rect.grown(margin).contains(px, py) for rect, margin in obstacles):
                continue
            distance = (px - cx) ** 2 + (py - cy) ** 2
            if best is None or distance < best[0]:
                best = (distance, px, py)
    return None if best is None else best[1:]


# --- the screens -------------------------------------------------------------

def invitation(snap):
    """True when the invitation is showing and nothing of an exercise is left."""
    return (snap.has_text(QUESTION) and snap.has_text(YES) and snap.has_text(NO)
            and snap.picture(HAPPY_PICTURE) is not None
            and not snap.has_text(OK) and not snap.cloud_texts() and not snap.thoughts())


def exercise_running(snap):
    op = snap.operation()
    if (op is None or snap.has_text(YES) or snap.has_text(QUESTION) or snap.has_text(OK)
            or snap.picture(THINKING_PICTURE) is None or len(snap.thoughts()) != THOUGHT_COUNT):
        return None
    return op


def solved(expected_cloud):
    def condition(snap):
        return (snap.has_text(expected_cloud) and snap.has_text(OK) and not snap.thoughts())
    return condition


def right_and_wrong(snap, product):
    thoughts = snap.thoughts()
    right = [t for t in thoughts if int(t.name) == product]
    wrong = [t for t in thoughts if int(t.name) != product]
    return right, wrong


def obstacles_for(snap, thought):
    """Everything showing that could catch a click meant for the thought:
    all but the thought itself, its containers and the (moving) thoughts,
    which the caller adds with fresh rectangles."""
    containers = set(id(n) for n in thought.ancestors())
    return [(n.rect, MOTION_MARGIN) for n in snap.nodes
            if n is not thought and id(n) not in containers
            and not (n.is_text and DIGITS_RE.match(n.name))]


def aim(game, product, want_wrong):
    """Waits until a thought can be clicked without hitting anything else.

    With want_wrong the target is any wrong thought, and the point must stay
    well away from the right one; otherwise the target is the right thought
    and the point must not touch any other thought or label. The rectangles
    are read right before returning, since the thoughts keep moving.
    Returns (thought, its rectangle, point).
    """
    area = game.last.area()
    area_rect = area.rect if area else None

    def condition(snap):
        right, wrong = right_and_wrong(snap, product)
        if len(right) != 1:
            game.fail(f"expected exactly one thought showing {product}, found {len(right)}")
        try:
            right_rect = right[0].fresh_rect()
            wrong_rects = [(w, w.fresh_rect()) for w in wrong]
        except Exception:
            return None  # hidden in the meantime: look again
        if want_wrong:
            for w, rect in wrong_rects:
                if rect.intersects(right_rect.grown(MOTION_MARGIN)):
                    continue
                point = free_point(rect, obstacles_for(snap, w) + [(right_rect, WRONG_CLICK_MARGIN)],
                                   area_rect)
                if point:
                    return w, rect, point
            return None
        obstacles = obstacles_for(snap, right[0]) + [(rect, MOTION_MARGIN) for _, rect in wrong_rects]
        point = free_point(right_rect, obstacles, area_rect)
        return (right[0], right_rect, point) if point else None

    what = ("a wrong thought well away from the right one" if want_wrong
            else "the right thought clear of the other thoughts")
    return game.wait_for(what, condition, SPREAD_TIMEOUT)


def play(game):
    step(f"waiting for the window {WINDOW_TITLE!r} of pid {game.pid}")
    game.attach()
    step(f"found application {game.app.name!r}, window {game.window.name!r}")

    # 1. The invitation.
    game.wait_for("the invitation (question, SI, NO, smiling Tobbo)", invitation)
    area = game.last.area()
    if area is None:
        game.fail(f"no showing object named {AREA!r} (the play area)")
    step(f"invitation showing; play area at {area.rect}")

    # 2. "SI" starts an exercise.
    yes = game.last.texts(YES)
    if len(yes) != 1:
        game.fail(f"expected one showing {YES!r}, found {len(yes)}")
    click_centre(yes[0])
    cloud, a, b = game.wait_for("an exercise: cloud 'a x b', 7 thoughts, thinking Tobbo, no SI/NO",
                                exercise_running)
    product = a * b
    if game.last.has_text(NO):
        game.fail(f"{NO!r} is still showing after the exercise started")
    step(f"exercise started: cloud {cloud.name!r}, thoughts "
         f"{sorted(int(t.name) for t in game.last.thoughts())}")
    right, _ = right_and_wrong(game.last, product)
    if len(right) != 1:
        game.fail(f"expected exactly one thought showing {product}, found {len(right)}")

    # The thoughts fly: the right one must not stay where it was.
    start_rect = right[0].fresh_rect()

    def moved(snap):
        r = right[0].fresh_rect()
        return (r.x, r.y) != (start_rect.x, start_rect.y)
    game.wait_for(f"the thought {product} to move away from {start_rect}", moved, timeout=2.0)

    # 3. A wrong thought: "NO", and the exercise goes on.
    for attempt in range(1, CLICK_ATTEMPTS + 1):
        wrong, rect, point = aim(game, product, want_wrong=True)
        landed = click_moving(wrong, rect, point, f"wrong thought (attempt {attempt})")
        try:
            game.wait_for(f"{NO!r} after clicking the wrong thought {wrong.name}",
                          lambda snap: snap.has_text(NO) or snap.has_text(OK),
                          timeout=MISSED_TIMEOUT if landed is False else NO_TIMEOUT)
        except TestFailure:
            if landed is False and exercise_running(game.look()):
                continue
            raise
        break
    else:
        game.fail(f"{CLICK_ATTEMPTS} clicks in a row missed the wrong thoughts")
    snap = game.last
    if snap.has_text(OK) or any(RESULT_RE.match(n.name) for n in snap.cloud_texts()):
        game.fail(f"a wrong answer ({wrong.name}, expected {product}) was accepted")
    if not exercise_running(snap) or snap.operation()[1:] != (a, b):
        game.fail(f"after a wrong answer the exercise {a} x {b} is no longer running")
    step(f"{NO!r} showing, exercise {a} x {b} still running with {len(snap.thoughts())} thoughts")

    # 4. The right thought ends the exercise.
    expected_cloud = f"{a} x {b} = {product}"
    for attempt in range(1, CLICK_ATTEMPTS + 1):
        right, rect, point = aim(game, product, want_wrong=False)
        landed = click_moving(right, rect, point, f"right thought (attempt {attempt})")
        try:
            game.wait_for(f"cloud {expected_cloud!r}, {OK!r} and no thoughts after clicking {product}",
                          solved(expected_cloud),
                          timeout=MISSED_TIMEOUT if landed is False else STEP_TIMEOUT)
            break
        except TestFailure:
            if landed is False and exercise_running(game.look()):
                continue
            raise
    else:
        game.fail(f"{CLICK_ATTEMPTS} clicks in a row missed the right thought {product}")
    step(f"solved: cloud {expected_cloud!r}, {OK!r} showing, no thoughts left")

    # 5. "OK" brings the invitation back.
    ok = game.last.texts(OK)
    if len(ok) != 1:
        game.fail(f"expected one showing {OK!r}, found {len(ok)}")
    click_centre(ok[0])
    game.wait_for("the invitation again (question, SI, NO, smiling Tobbo; no OK, no cloud)", invitation)
    step("invitation showing again")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pid", type=int, required=True, help="process id of the running game")
    parser.add_argument("--time-limit", type=float, default=40.0,
                        help="seconds after which the test gives up (default: %(default)s)")
    args = parser.parse_args()

    game = Game(args.pid, args.time_limit)
    try:
        play(game)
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


if __name__ == "__main__":
    sys.exit(main())
