#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays Contarelle through the accessibility tree's press actions alone, as
switch-access software does, and times every call: each must answer within
100 ms, whatever window it opens.

  "SI" -> a wrong thought ("NO") -> the right one ("OK") -> "OK" (invitation)
  -> the smiling Tobbo -> the right thought -> the thinking Tobbo (invitation)
  -> File > Opzioni (the dialog opens after the answer) -> its "Annulla"
  -> File > Esci (the farewell window opens after the answer) -> the
  farewell window's own press action, which ends the game.

Normally started by run.sh --wm --expect-exit, which provides the X server,
the buses and the window manager.
"""

import sys
import time

import pyatspi

from screen import arguments, run_test, step
from play_exercise import exercise_running, invitation, solved, right_and_wrong
from farewell import windows_titled

ANSWER_LIMIT = 0.100  # seconds an action call may take to answer
MENU = (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU)


def press(game, acc, what):
    """Calls the object's press action and checks that it answered at once."""
    try:
        action = acc.queryAction()
    except NotImplementedError:
        game.fail(f"{what} offers no action")
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names:
        game.fail(f"{what} offers no press action, only {names}")
    started = time.monotonic()
    done = action.doAction(names.index("press"))
    took = time.monotonic() - started
    step(f"pressed {what}: answered {done} in {took * 1000:.1f} ms")
    if not done:
        game.fail(f"the press action of {what} reported a failure")
    if took > ANSWER_LIMIT:
        game.fail(f"the press action of {what} took {took * 1000:.0f} ms to answer, "
                  f"more than {ANSWER_LIMIT * 1000:.0f} ms")


def anywhere(acc, name, roles=None, depth=0):
    """The first object named `name` below acc, shown or not."""
    try:
        children = list(acc) if depth < 30 else []
    except Exception:
        return None
    for child in children:
        try:
            if child is None:
                continue
            if child.name == name and (roles is None or child.getRole() in roles):
                return child
        except Exception:
            continue
        found = anywhere(child, name, roles, depth + 1)
        if found is not None:
            return found
    return None


def shown(game, name):
    return next((n for n in game.last.nodes if n.name == name), None)


def play(game):
    game.attach()
    game.wait_for("the invitation", invitation)
    press(game, shown(game, "SI").acc, "'SI'")
    _, a, b = game.wait_for("an exercise", exercise_running)
    product = a * b

    right, wrong = right_and_wrong(game.last, product)
    press(game, wrong[0].acc, f"the wrong thought {wrong[0].name}")
    game.wait_for("'NO' after the wrong answer", lambda s: s.has_text("NO") and exercise_running(s))
    right, _ = right_and_wrong(game.look(), product)
    press(game, right[0].acc, f"the right thought {product}")
    game.wait_for(f"'{a} x {b} = {product}' and 'OK'", solved(f"{a} x {b} = {product}"))
    press(game, game.last.texts("OK")[0].acc, "'OK'")
    game.wait_for("the invitation again", invitation)

    press(game, shown(game, "Tobbo sorridente").acc, "the smiling Tobbo")
    _, a, b = game.wait_for("an exercise started by Tobbo", exercise_running)
    right, _ = right_and_wrong(game.last, a * b)
    press(game, right[0].acc, f"the right thought {a * b}")
    game.wait_for("the exercise solved", solved(f"{a} x {b} = {a * b}"))
    press(game, shown(game, "Tobbo pensieroso").acc, "the thinking Tobbo")
    game.wait_for("the invitation again", invitation)

    press(game, anywhere(game.window, "Opzioni", MENU), "File > Opzioni")
    dialog = game.wait_for("the options dialog", lambda _s: next(iter(windows_titled(game, "Opzioni")), None))
    press(game, anywhere(dialog, "Annulla"), "the dialog's 'Annulla'")
    game.wait_for("the options dialog closed", lambda _s: not windows_titled(game, "Opzioni"))

    press(game, anywhere(game.window, "Esci", MENU), "File > Esci")
    farewell = game.wait_for("the farewell window", lambda _s: next(iter(windows_titled(game, "Info")), None))
    press(game, farewell, "the farewell window")


def main():
    return run_test(arguments(__doc__.splitlines()[0]).parse_args(), play)


if __name__ == "__main__":
    sys.exit(main())
