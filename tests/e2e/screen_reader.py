#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays Contarelle as a child who cannot see the screen, while the screen
reader Orca runs, and checks what Orca said.

Only real key presses (xdotool) drive the game. What the game shows is read
from the accessibility tree (the multiplication, the thoughts), what Orca
said from the transcript of its speech-dispatcher (E2E_SPEECH, one line for
each text it was given to speak).

From the keyboard (the default):
  the question, then "SI", as the window opens; the first Alt: "File", the
  menu bar's title, and Alt again: "SI"; F10: "File" as well, its menu open,
  and Esc twice: "SI"; "NO" after Tab and "SI" again after Shift+Tab;
  Return: the multiplication in words ("7 per 8."), then the smallest
  number; Tab: the numbers in ascending order; Return on a wrong one: "NO";
  a digit that begins no number: that it is not there; F2: the
  multiplication again; the product typed: its number; Return: the
  completed multiplication in words and "OK"; Return on "OK": the question
  and "SI" again; Tab and Return on "NO": the farewell window's dedication,
  address and "Per uscire premi Alt e F4"; Alt+F4 ends the game.

With --scanning (the game started with --scansione), Space alone:
  the question and "SI"; Space when Orca says "SI": the multiplication, then
  each number as the focus steps by itself; Space when it says the product:
  the completed multiplication and "OK"; Space: the question and "SI";
  Space when it says File > Opzioni: the options dialog, its boxes and
  buttons in turn; Space when it says "Annulla": the main window again;
  Space when it says File > Esci: the farewell window's words, with
  "Per uscire premi il pulsante"; Space ends the game.

Normally started by run.sh --wm --orca --expect-exit, which provides the X
server, the buses, the window manager, speech-dispatcher and Orca. The
transcript is printed at the end.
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
# 43's English messages, "[labels ]name[, role]" in Orca 48's: what a user
# hears of it is its name, and its role last.
FOCUSED_WITH_ROLE = re.compile(
    r"^(?:(?P<before>.*) )?(?P<name>(?!push )\S+),? (?P<role>label|image|push button|button)\.?$")
FOCUSED_ALONE = re.compile(r"^(?:(?P<before>.*) )?(?P<name>\S+)$")
# A name the game says again where a key leaves the focus on it: "notification
# 20." in Orca 43's messages; Orca 48 says "notification" and the name on
# lines of their own.
SAID_AGAIN = re.compile(r"^notification (?P<name>\S+?)\.?$")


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
        self.game, self.path, self.read, self.previous = game, path, 0, ""

    def lines(self):
        # The output module hands each text to a shell quoted: an apostrophe
        # comes through as '\''. speech-dispatcher converts the text to the
        # charset of the language Orca asks for, UTF-8 for those the module
        # names, Latin-1 for others (Orca 48 asks for the language of the
        # game's texts by its region too).
        def decoded(line):
            try:
                return line.decode("utf-8")
            except UnicodeDecodeError:
                return line.decode("latin-1")
        with open(self.path, "rb") as f:
            return [decoded(line).rstrip("\n").replace("'\\''", "'") for line in f]

    def wait_for(self, what, condition, timeout=SPEECH_TIMEOUT):
        """Waits until a line said after the last one matched satisfies
        condition(line); returns what it returned."""
        deadline = time.monotonic() + timeout
        while True:
            lines = self.lines()
            for at in range(self.read, len(lines)):
                # What came just before, which Orca may give speech-dispatcher
                # as a sentence of its own.
                self.previous = lines[at - 1] if at > 0 else ""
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
        said ahead of its name, on its line or as the sentence before."""
        def condition(line):
            m = focused_line(line)
            if not m or m.group("name") != name:
                return None
            if before is not None and before not in (m.group("before") or "") + self.previous:
                return None
            return m
        what = f"{before!r} then {name!r}" if before else f"{name!r}"
        return self.wait_for(f"{what} as the focus reaches it", condition)

    def focus_heard(self, name):
        """Waits for the focus on the control named `name`, as it reaches
        it or said again by the game after a key that left it there: Orca
        stops what it says at each key it echoes, so the digit typed after
        the one that moved the focus may cut the move short."""
        def condition(line):
            # Not a name alone, which the echo of the last digit typed may be,
            # but where it follows the word Orca 48 gives it on a line before.
            alone = FOCUSED_ALONE.match(line) if self.previous.strip() == "notification" else None
            for m in (FOCUSED_WITH_ROLE.match(line), SAID_AGAIN.match(line), alone):
                if m and m.group("name") == name:
                    return m
            return None
        return self.wait_for(f"{name!r} as the focus reaches it or stays on it", condition)

    def focused_number(self):
        m = self.wait_for("a number as the focus reaches it",
                          lambda line: (m := focused_line(line)) and m.group("name").isdigit() and m)
        return int(m.group("name"))


QUESTION = "Vuoi fare i conti con me?"
# What the farewell window says as it opens, sentence by sentence: Orca gives
# speech-dispatcher each sentence of a notification as a text of its own.
FAREWELL_WORDS = ["Questo programma è stato scritto da Calcolastro per far giocare tutti i "
                  "bambini del mondo.", "tobbo@example.org."]
# A command of the open menu as the focus reaches it: "Esci." or "Esci menu
# item." and the like.
MENU_ESCI = re.compile(r"^Esci\b")
MENU_OPZIONI = re.compile(r"^Opzioni\b")
ANNULLA = re.compile(r"\bAnnulla\b")


def said_line(text):
    """A condition: a line that holds the text."""
    return lambda line: text in line


def farewell_words(said, way_out):
    """Waits for the farewell window's words, then for the way out."""
    for sentence in FAREWELL_WORDS + [way_out]:
        said.wait_for(repr(sentence), said_line(sentence))


def key(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True, timeout=5)
    step(f"pressed {' '.join(names)}")


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True, timeout=5)
    step(f"typed {text}")


def transcript(game):
    path = os.environ.get("E2E_SPEECH")
    if not path:
        game.fail("E2E_SPEECH is not set: run this through run.sh --orca")
    return Transcript(game, path)


def print_transcript(said):
    print("What Orca said:")
    for line in said.lines():
        print(f"  {line}")


def free_digit(numbers):
    """A digit that no number begins with."""
    leading = {str(n)[0] for n in numbers}
    return next(d for d in "123456789" if d not in leading)


def opened(game):
    """The game's window open on the invitation, Orca having said the question, then "SI",
    where the focus is; what Orca says from here."""
    said = transcript(game)
    game.attach()
    game.wait_for("the invitation", invitation)
    said.focused("SI", before=QUESTION)
    return said


def play(game):
    said = opened(game)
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

    # Return on "SI": the multiplication in words, a sentence of its own,
    # then the smallest number.
    key("Return")
    cloud, a, b = game.wait_for("an exercise", exercise_running, STEP_TIMEOUT)
    product = a * b
    numbers = sorted(int(t.name) for t in game.last.thoughts())
    said.focused(str(numbers[0]), before=f"{cloud.said}.")
    step(f"exercise {a} x {b} ({cloud.said!r}), thoughts {numbers}")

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
        game.fail(f"the exercise {a} x {b} stopped after the wrong answer {current}")

    # A digit that begins no number, then the multiplication on request.
    digit = free_digit(numbers)
    type_text(digit)
    said.wait_for(f"that {digit} is not there", said_line(f"{digit} non c'è"))
    key("F2")
    said.wait_for("the multiplication again", said_line(cloud.said))
    time.sleep(1.2)  # the digit typed no longer begins what is typed next

    # The product typed, then Return. Its first digits may go to a number
    # that begins with them on the way; a digit that leaves the focus where
    # it is has the game say it again.
    type_text(str(product))
    said.focus_heard(str(product))
    key("Return")
    # Orca 43 says the completed multiplication with "OK" every time. Orca 48
    # keeps the labels it has read of the window's objects until it hears
    # that the window's children changed, and speaks "OK" alone by what it
    # kept in about a third of the runs: what the child hears then is "OK".
    solved = f"{game.look().cloud_texts()[0].said}."
    ok = said.focused("OK")
    if solved not in (ok.group("before") or "") + said.previous:
        step(f"Orca said 'OK' without {solved!r}")

    # Return on "OK": the invitation again, the question and "SI".
    key("Return")
    game.wait_for("the invitation again", invitation, STEP_TIMEOUT)
    said.focused("SI", before=QUESTION)

    # "NO": the farewell window says its words and the way out, which ends
    # the game.
    key("Tab")
    said.focused("NO")
    key("Return")
    farewell_words(said, "Per uscire premi Alt e F4.")
    print_transcript(said)
    key("alt+F4")


def play_by_one_switch(game):
    said = opened(game)
    key("space")
    cloud, a, b = game.wait_for("an exercise", exercise_running, STEP_TIMEOUT)
    product = a * b
    numbers = sorted(int(t.name) for t in game.last.thoughts())
    step(f"exercise {a} x {b} ({cloud.said!r}), thoughts {numbers}")
    said.focused(str(numbers[0]), before=f"{cloud.said}.")
    current = numbers[0]
    while current != product:
        # The focus steps by itself, round the numbers and File > Esci.
        m = said.wait_for("the next place of the round", lambda line: (
            focused_line(line) if (m := focused_line(line)) and m.group("name").isdigit()
            else None))
        current = int(m.group("name"))
    key("space")
    said.focused("OK")
    key("space")
    game.wait_for("the invitation again", invitation, STEP_TIMEOUT)
    said.focused("SI", before=QUESTION)
    # File > Opzioni in the round, and the dialog's boxes and buttons in its
    # own; the switch on Annulla closes it, and the round goes on in the
    # main window.
    said.wait_for("File > Opzioni in the round", MENU_OPZIONI.match, timeout=20)
    key("space")
    said.wait_for("Annulla in the dialog's round", ANNULLA.search, timeout=30)
    key("space")
    said.wait_for("File > Esci in the round", MENU_ESCI.match, timeout=30)
    key("space")
    farewell_words(said, "Per uscire premi il pulsante.")
    print_transcript(said)
    key("space")


def main():
    parser = arguments(__doc__.splitlines()[0])
    parser.add_argument("--scanning", action="store_true",
                        help="play by Space alone, the game scanning (--scansione)")
    args = parser.parse_args()
    return run_test(args, play_by_one_switch if args.scanning else play)


if __name__ == "__main__":
    sys.exit(main())
