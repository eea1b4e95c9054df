#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays one exercise of Contarelle from the keyboard alone while the screen
reader Orca runs, and checks what Orca said.

Only real key presses (xdotool) drive the game. What the game shows is read
from the accessibility tree (the multiplication, the thoughts), what Orca
said from the transcript of its speech-dispatcher (E2E_SPEECH, one line for
each text it was given to speak):

  "SI" on the invitation; the first Alt: "File", the menu bar's title, and
  Alt again: "SI"; F10: "File" as well, its menu open, and Esc twice: "SI";
  "NO" after Tab and "SI" again after Shift+Tab;
  Return: the multiplication, then the smallest number; Tab: the numbers in
  ascending order; Return on a wrong one: "NO"; the product typed: its
  number; Return: the completed multiplication and "OK"; Return on "OK":
  "SI" again.

Normally started by run.sh --wm --orca, which provides the X server, the
buses, the window manager, speech-dispatcher and Orca. The transcript is
printed at the end.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

from screen import STEP_TIMEOUT, arguments, run_test, step
from play_exercise import exercise_running, invitation

SPEECH_TIMEOUT = 8.0  # for Orca to say what a key changed
# A control Orca speaks as it takes the focus: "[labels ]name role." in Orca
# 43's English messages, "[labels ]name" in Orca 48's, which says no role for
# a label: what a user hears of it is its name, last.
FOCUSED_WITH_ROLE = re.compile(r"^(?:(?P<before>.*) )?(?P<name>\S+) (?P<role>label|image)\.$")
FOCUSED_ALONE = re.compile(r"^(?:(?P<before>.*) )?(?P<name>\S+)$")


# The menu bar's first title as it takes the keyboard: "File." in Orca 43
# and 48 alike, after the key's own echo where Orca says it on a line of its
# own.
MENU_TITLE = re.compile(r"^File\.?$")


def menu_open(snap):
    """Whether a menu of the main window shows: the open menu lies below its title."""
    return any(n.role == pyatspi.ROLE_POPUP_MENU for n in snap.nodes)


def focused_line(line):
    """The parts of a line Orca says as a control takes the focus, or None."""
    return FOCUSED_WITH_ROLE.match(line) or FOCUSED_ALONE.match(line)


class Transcript:
    """What Orca said, line by line, from the file speech-dispatcher writes."""

    def __init__(self, game, path):
        self.game, self.path, self.read = game, path, 0

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return [line.rstrip("\n") for line in f]

    def wait_for(self, what, condition, timeout=SPEECH_TIMEOUT):
        """Waits until a line said after the last one matched satisfies
        condition(line); returns what it returned."""
        deadline = time.monotonic() + timeout
        while True:
            lines = self.lines()
            for at in range(self.read, len(lines)):
                found = condition(lines[at])
                if found:
                    self.read = at + 1
                    step(f"Orca said {lines[at]!r}")
                    return found
            if not self.game.alive():
                self.game.fail(f"the game exited while waiting for Orca to say {what}")
            if time.monotonic() > deadline:
                said = "\n".join(f"  {line}" for line in lines[self.read:]) or "  (nothing)"
                self.game.fail(f"Orca did not say {what} within {timeout:.0f} s; it said:\n{said}")
            time.sleep(0.05)

    def focused(self, name, before=None):
        """Waits for the focus on the control named `name`; with `before`,
        said ahead of its name."""
        def condition(line):
            m = focused_line(line)
            if not m or m.group("name") != name:
                return None
            if before is not None and before not in (m.group("before") or ""):
                return None
            return m
        what = f"{before!r} then {name!r}" if before else f"{name!r}"
        return self.wait_for(f"{what} as the focus reaches it", condition)

    def focused_number(self):
        m = self.wait_for("a number as the focus reaches it",
                          lambda line: (m := focused_line(line)) and m.group("name").isdigit() and m)
        return int(m.group("name"))


def key(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True, timeout=5)
    step(f"pressed {' '.join(names)}")


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True, timeout=5)
    step(f"typed {text}")


def play(game):
    path = os.environ.get("E2E_SPEECH")
    if not path:
        game.fail("E2E_SPEECH is not set: run this through run.sh --orca")
    said = Transcript(game, path)
    game.attach()
    game.wait_for("the invitation", invitation)

    # The window opens with the focus on "SI".
    said.focused("SI")
    # The menu bar from the keyboard: Alt, the first time as every time, and
    # Alt again gives the keyboard back; F10 opens File, and Esc goes back to
    # the menu bar, then to "SI".
    key("alt")
    said.wait_for("'File' as the menu bar takes the keyboard", MENU_TITLE.match)
    key("alt")
    said.focused("SI")
    key("F10")
    said.wait_for("'File' as F10 opens its menu", MENU_TITLE.match)
    game.wait_for("the File menu open", menu_open, STEP_TIMEOUT)
    key("Escape")
    game.wait_for("the File menu closed", lambda snap: not menu_open(snap), STEP_TIMEOUT)
    key("Escape")
    said.focused("SI")
    key("Tab")
    said.focused("NO")
    key("shift+Tab")
    said.focused("SI")

    # Return on "SI": the multiplication, then the smallest number.
    key("Return")
    _, a, b = game.wait_for("an exercise", exercise_running, STEP_TIMEOUT)
    product = a * b
    numbers = sorted(int(t.name) for t in game.last.thoughts())
    multiplication = f"{a} x {b}"
    said.focused(str(numbers[0]), before=multiplication)
    step(f"exercise {multiplication}, thoughts {numbers}")

    # Tab goes up the numbers; Return on the first wrong one.
    current, place = numbers[0], 0
    while current == product:
        key("Tab")
        place += 1
        current = said.focused_number()
        if current != numbers[place]:
            game.fail(f"Tab reached {current}; the numbers in ascending order are {numbers}")
    key("Return")
    said.wait_for('"NO" after a wrong answer', lambda line: re.search(r"\bNO\b", line))
    if not exercise_running(game.look()):
        game.fail(f"the exercise {multiplication} stopped after the wrong answer {current}")

    # The product typed, then Return. Its first digits may go to a number
    # that begins with them on the way.
    type_text(str(product))
    said.focused(str(product))
    key("Return")
    # Orca 43 says the completed multiplication with "OK" every time. Orca 48
    # keeps the labels it has read of the window's objects until it hears
    # that the window's children changed, and speaks "OK" alone by what it
    # kept in about a third of the runs: what the child hears then is "OK".
    solved = f"{multiplication} = {product}"
    ok = said.focused("OK")
    if solved not in (ok.group("before") or ""):
        step(f"Orca said 'OK' without {solved!r}")

    # Return on "OK": the invitation again, with the focus on "SI".
    key("Return")
    game.wait_for("the invitation again", invitation, STEP_TIMEOUT)
    said.focused("SI")

    print("What Orca said:")
    for line in said.lines():
        print(f"  {line}")


def main():
    parser = arguments(__doc__.splitlines()[0])
    return run_test(parser.parse_args(), play)


if __name__ == "__main__":
    sys.exit(main())
