#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays Contarelle as a child who plays with switches, and measures how long
an exercise takes.

With --switches 1 the game runs with --scansione (run.sh --game-arg): the
focus steps by itself, and Space, the one switch, is pressed as soon as the
focus is on "SI", on the product, and on "OK". With --switches 2, Tab is the
switch that moves and Return the one that answers: Tab until the product,
then Return. Keys are real key presses (xdotool); where the focus is, is
read from the accessibility tree, as switch software that watches it would.

Before the exercises, the number of thoughts is set through the options
dialog by the accessibility tree's press actions and its text interface.
Printed at the end, for the exercises played: the mean and the longest time
from the switch on "SI" to the switch on the product, and the mean and the
most presses from "SI" to the product, both included.
"""

import subprocess
import sys
import time

import pyatspi

from options_dialog import DIALOG_TITLE, THOUGHTS_BOX, Dialog, top_window, wait_dialog
from play_exercise import QUESTION, YES, OK
from press_actions import MENU, anywhere, press
from screen import STEP_TIMEOUT, arguments, run_test, step

POLL = 0.02  # seconds between two looks at where the focus is


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=5)


def focused(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:  # gone while we looked
        return False


def set_thoughts(game, thoughts):
    """File > Opzioni, the number of thoughts written into its box, OK."""
    press(game, anywhere(game.window, "Opzioni", MENU), "File > Opzioni")
    dialog = wait_dialog(game, "the options dialog", lambda d: d.box(THOUGHTS_BOX) is not None)
    box = dialog.box(THOUGHTS_BOX).acc.queryEditableText()
    box.setTextContents(str(thoughts))
    press(game, wait_dialog(game, "its OK", lambda d: d.button("OK")).button("OK").acc, "OK")
    game.wait_for("the dialog to close", lambda _s: top_window(game, DIALOG_TITLE) is None)


def wait_focus(game, nodes, wanted, timeout):
    """Waits until the focus is on the node named `wanted` among nodes;
    returns the name of the focused one each time it changed, in order."""
    seen = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        here = next((n.name for n in nodes if focused(n.acc)), None)
        if here is not None and (not seen or seen[-1] != here):
            seen.append(here)
        if here == wanted:
            return seen
        time.sleep(POLL)
    game.fail(f"the focus did not reach {wanted!r} within {timeout:.0f} s; it went {seen}")


def play(game, switches, exercises, thoughts):
    game.attach()
    game.wait_for("the invitation", lambda s: s.has_text(QUESTION) and s.texts(YES))
    set_thoughts(game, thoughts)
    answer = "space" if switches == 1 else "Return"
    times, presses = [], []
    for number in range(1, exercises + 1):
        yes = game.wait_for("the invitation", lambda s: s.has_text(QUESTION) and s.texts(YES))
        wait_focus(game, yes, YES, 30)
        started = time.monotonic()
        key(answer)
        count = 1
        game.wait_for(f"an exercise with {thoughts} thoughts",
                      lambda s: s.operation() and len(s.thoughts()) == thoughts)
        snap = game.last
        _, a, b = snap.operation()
        product = str(a * b)
        numbers = snap.thoughts()
        if switches == 1:
            wait_focus(game, numbers, product, 4 * thoughts + 10)
        else:
            while not any(n.name == product and focused(n.acc) for n in numbers):
                key("Tab")
                count += 1
                time.sleep(0.1)
        key(answer)
        count += 1
        ok = game.wait_for("the exercise solved", lambda s: not s.thoughts() and s.texts(OK),
                           STEP_TIMEOUT)
        took = time.monotonic() - started
        times.append(took)
        presses.append(count)
        step(f"exercise {number}: {a} x {b}, {count} presses, {took:.2f} s")
        wait_focus(game, ok, OK, 10)
        key(answer)
    mean = sum(times) / len(times)
    print(f"{switches} switch{'es' if switches == 2 else ''}, {thoughts} thoughts, "
          f"{len(times)} exercises: time from SI to the product mean {mean:.2f} s, "
          f"most {max(times):.2f} s; presses mean {sum(presses) / len(presses):.2f}, "
          f"most {max(presses)}", flush=True)


def main():
    parser = arguments(__doc__.splitlines()[0])
    parser.add_argument("--switches", type=int, choices=(1, 2), default=1)
    parser.add_argument("--exercises", type=int, default=20)
    parser.add_argument("--thoughts", type=int, default=7)
    args = parser.parse_args()
    return run_test(args, lambda game: play(game, args.switches, args.exercises, args.thoughts))


if __name__ == "__main__":
    sys.exit(main())
