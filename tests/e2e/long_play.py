#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays exercise after exercise of Contarelle, the way a child would, and
measures how long each right answer takes to find.

File > Opzioni sets the number of thoughts; then, until the count or the time
is reached: "SI", a click on the right thought where it shows on top, "OK".
The screen is read from the accessibility tree (AT-SPI, through Qt's bridge):
the play area is asked which thought is on top at points of the right one,
and the first point where it is gets a real X pointer click (xdotool); while
no point is, the child waits. An exercise not solved within a minute fails
the run. Prints one line an exercise and, at the end, the count and the
longest time from the click on "SI" until the solved exercise is read back.

Normally started by run.sh (with E2E_TIMEOUT raised for a long run), e.g.
  E2E_TIMEOUT=3700 tests/e2e/run.sh build/contarelle long_play.py \\
      --time-limit 3600 --exercises 1000 --thoughts 99
"""

import sys
import time

import pyatspi

from screen import TestFailure, arguments, click, extents, run_test, step
from options_dialog import (DIALOG_TITLE, THOUGHTS_BOX, Dialog, keys, open_options, retype,
                            top_window, wait_dialog)

QUESTION = "Vuoi fare i conti con me?"
YES = "SI"
OK = "OK"
MARGIN = 5  # px a thought may move between reading the tree and the click


def point_on_top(area, thought, name):
    """A point of the thought, MARGIN px inside it, where the play area says
    that the thought itself is on top (a click there is the thought's), or None."""
    rect = extents(thought).grown(-MARGIN)
    if rect.empty:
        return None
    component = area.queryComponent()
    cx, cy = rect.centre()
    points = sorted({(rect.x + rect.w * i // 4, rect.y + rect.h * j // 4)
                     for i in range(5) for j in range(5)},
                    key=lambda p: (p[0] - cx) ** 2 + (p[1] - cy) ** 2)
    for x, y in points:
        try:
            hit = component.getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        except Exception:
            return None
        if hit is not None and hit.name == name:
            return x, y
    return None


def play(game, exercises, thoughts, time_limit):
    game.attach()
    game.wait_for("the invitation", lambda s: s.has_text(QUESTION) and s.has_text(YES))
    open_options(game)
    dialog = wait_dialog(game, "the options dialog", lambda d: d.box(THOUGHTS_BOX) is not None)
    retype(dialog.box(THOUGHTS_BOX), str(thoughts))
    keys("Return")
    game.wait_for("the dialog to close", lambda _s: top_window(game, DIALOG_TITLE) is None)

    stop = time.monotonic() + time_limit - 30
    longest = (0.0, None)
    solved = 0
    waits = 0  # looks at which the right thought showed no clear point
    misses = 0  # clicks that did not solve the exercise
    while solved < exercises and time.monotonic() < stop:
        yes = game.wait_for("the invitation", lambda s: s.has_text(QUESTION) and s.texts(YES))[0]
        started = time.monotonic()
        click(yes.fresh_rect().centre(), "SI")
        game.wait_for(f"an exercise with {thoughts} thoughts",
                      lambda s: s.operation() and len(s.thoughts()) == thoughts)
        snap = game.last
        _, a, b = snap.operation()
        product = str(a * b)
        right = [t for t in snap.thoughts() if t.name == product]
        if len(right) != 1:
            game.fail(f"{a} x {b}: {len(right)} thoughts show {product}")
        thought = right[0]
        area = thought.parent.acc  # what holds the thoughts and knows which is on top
        while True:
            if time.monotonic() > started + 60:
                game.fail(f"{a} x {b}: the right thought not clicked within 60 s")
            point = point_on_top(area, thought.acc, product)
            if point is None:
                waits += 1
                time.sleep(0.05)
                continue
            click(point, product)
            try:
                game.wait_for("the exercise solved",
                              lambda s: s.has_text(f"{a} x {b} = {product}") and s.texts(OK),
                              timeout=1.0)
                break
            except TestFailure:
                misses += 1
        took = time.monotonic() - started
        solved += 1
        if took > longest[0]:
            longest = (took, f"{a} x {b}")
        step(f"exercise {solved}: {a} x {b} solved in {took:.2f} s")
        ok = game.wait_for("OK", lambda s: s.texts(OK))[0]
        click(ok.fresh_rect().centre(), "OK")
    print(f"exercises solved: {solved}, every one started; longest time to the right answer: "
          f"{longest[0]:.2f} s ({longest[1]}); looks without a clear point: {waits}; "
          f"clicks that missed: {misses}", flush=True)
    if solved < exercises and time.monotonic() < stop:
        game.fail("stopped early")


def main():
    parser = arguments(__doc__.splitlines()[0])
    parser.add_argument("--exercises", type=int, default=20)
    parser.add_argument("--thoughts", type=int, default=99)
    args = parser.parse_args()
    return run_test(args, lambda game: play(game, args.exercises, args.thoughts, args.time_limit))


if __name__ == "__main__":
    sys.exit(main())
