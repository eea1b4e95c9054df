#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Changes the settings of Contarelle through File > Opzioni, the way a user would.

The menu, the dialog and its message are found in the accessibility tree
(AT-SPI, through Qt's bridge); the pointer and the keyboard are real X events
(xdotool).

  File > Opzioni -> the dialog shows 7, 100, 10 with the focus on the thoughts
  -> a bad speed, OK -> the speed message -> OK on it -> the focus is back on
  the speed, which kept its text -> a good speed and another number of
  thoughts, Enter -> the dialog is gone -> "SI" -> the exercise flies that
  many thoughts.

Normally started by run.sh --wm, which provides the X server, the buses and
a window manager.
"""

import subprocess
import sys

import pyatspi

from wm import x_window, xprop
from screen import (
    DIGITS_RE,
    Snapshot,
    arguments,
    run_test,
    step,
    click_centre,
    is_showing,
)

DIALOG_TITLE = "Opzioni"
MESSAGE_TITLE = "Numerandia"
THOUGHTS_BOX = "Numero pensieri"
SPEED_BOX = "Velocità dei pensieri"
TABLE_BOX = "Tobbo conosce le contarelle fino a quella del..."
OK_BUTTON = "OK"
SPEED_OUT_OF_RANGE = "La velocità deve essere compresa tra 10 e 900!!!"
QUESTION = "Vuoi fare i conti con me?"
YES = "SI"


def keys(*names):
    """Real key presses, to whichever window has the keyboard focus."""
    subprocess.run(["xdotool", "key", "--delay", "30", *names], check=True, timeout=5)
    step(f"pressed {' '.join(names)}")


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True, timeout=10)
    step(f"typed {text!r}")


def top_window(game, title):
    """The game's showing top-level window with this title, or None."""
    try:
        for window in game.app:
            if window is not None and window.name == title and is_showing(window):
                return window
    except Exception:
        return None
    return None


def text_of(node):
    return node.acc.queryText().getText(0, -1)


def focused(node):
    return node.acc.getState().contains(pyatspi.STATE_FOCUSED)


class Dialog:
    """The options dialog as seen at one moment."""

    def __init__(self, window):
        self.window = window
        self.snap = Snapshot(window)

    def box(self, name):
        boxes = [n for n in self.snap.nodes if n.role == pyatspi.ROLE_TEXT and n.name == name]
        return boxes[0] if len(boxes) == 1 else None

    def button(self, name):
        buttons = [n for n in self.snap.nodes
                   if n.role == pyatspi.ROLE_PUSH_BUTTON and n.name == name]
        return buttons[0] if len(buttons) == 1 else None


def wait_dialog(game, what, condition):
    """Waits until the dialog is showing and condition(dialog) holds."""
    def look(_snap):
        window = top_window(game, DIALOG_TITLE)
        if window is None:
            return None
        dialog = Dialog(window)
        return dialog if condition(dialog) else None
    return game.wait_for(what, look)


def menu_command(name):
    """A condition on a snapshot: the command of an open menu with that name, or None."""
    def command(snap):
        items = [n for n in snap.nodes if n.name == name and n.role == pyatspi.ROLE_MENU_ITEM
                 and not n.rect.empty]
        return items[0] if items else None
    return command


def open_options(game):
    file_menu = [n for n in game.look().nodes if n.name == "File" and n.role == pyatspi.ROLE_MENU_ITEM]
    if len(file_menu) != 1:
        game.fail(f"expected one menu title 'File', found {len(file_menu)}")
    click_centre(file_menu[0])
    item = game.wait_for("the menu command 'Opzioni'", menu_command("Opzioni"))
    click_centre(item)


def with_speed_message(game, look):
    """Opens the dialog, types a speed too low and presses Enter; calls
    look(dialog, message box) while both show, then closes both, which leaves
    every setting as it was."""
    open_options(game)
    dialog = game.wait_for("the options dialog", lambda _s: top_window(game, DIALOG_TITLE))
    retype(Dialog(dialog).box(SPEED_BOX), "5")
    keys("Return")
    message = game.wait_for("the message box", lambda _s: top_window(game, MESSAGE_TITLE))
    look(dialog, message)
    keys("Return")
    game.wait_for("the message box gone", lambda _s: top_window(game, MESSAGE_TITLE) is None)
    keys("Escape")
    game.wait_for("the options dialog gone", lambda _s: top_window(game, DIALOG_TITLE) is None)


def retype(box, text):
    """Clicks into the box, selects its text and types over it."""
    click_centre(box)
    keys("ctrl+a")
    type_text(text)


def play(game, thoughts, speed, table):
    game.attach()
    game.wait_for("the invitation", lambda s: s.has_text(QUESTION) and s.has_text(YES))
    step("invitation showing")

    # 1. File > Opzioni: the settings as the game started them, the focus on the thoughts.
    open_options(game)
    dialog = wait_dialog(game, "the dialog 'Opzioni' with its three boxes and the focus on the thoughts",
                         lambda d: all(d.box(n) for n in (THOUGHTS_BOX, SPEED_BOX, TABLE_BOX))
                         and focused(d.box(THOUGHTS_BOX)))
    shown = [text_of(dialog.box(n)) for n in (THOUGHTS_BOX, SPEED_BOX, TABLE_BOX)]
    if shown != ["7", "100", "10"]:
        game.fail(f"the dialog opened with {shown}, not ['7', '100', '10']")
    if not (dialog.button("OK") and dialog.button("Annulla")):
        game.fail("the dialog has no buttons named 'OK' and 'Annulla'")
    step(f"dialog showing {shown}, focus on {THOUGHTS_BOX!r}")
    # The window manager keeps it above the main window, which it is transient for.
    dialog_id, main_id = x_window(DIALOG_TITLE), x_window("Contarelle")
    if f"window id # {main_id}" not in xprop(dialog_id, "WM_TRANSIENT_FOR"):
        game.fail(f"the dialog {dialog_id} is not transient for the main window {main_id}: "
                  + xprop(dialog_id, "WM_TRANSIENT_FOR").strip())
    step(f"the dialog is transient for the main window; the window manager allows "
         + xprop(dialog_id, "_NET_WM_ALLOWED_ACTIONS").split("=")[-1].strip())

    # 2. A speed out of range, then the OK picture button.
    retype(dialog.box(SPEED_BOX), "5")
    dialog = wait_dialog(game, "the speed box to read '5'",
                         lambda d: d.box(SPEED_BOX) and text_of(d.box(SPEED_BOX)) == "5")
    click_centre(dialog.button("OK"))

    # 3. The message, in a window of its own.
    def message(_snap):
        window = top_window(game, MESSAGE_TITLE)
        if window is None:
            return None
        texts = [n for n in Snapshot(window).nodes
                 if n.is_text and n.role != pyatspi.ROLE_PUSH_BUTTON and n.name]
        return (window, texts) if texts else None
    box, texts = game.wait_for(f"a message box titled {MESSAGE_TITLE!r}", message)
    if [t.name for t in texts] != [SPEED_OUT_OF_RANGE]:
        game.fail(f"the message reads {[t.name for t in texts]}, not [{SPEED_OUT_OF_RANGE!r}]")
    buttons = [n for n in Snapshot(box).nodes if n.role == pyatspi.ROLE_PUSH_BUTTON]
    if [b.name for b in buttons] != [OK_BUTTON]:
        game.fail(f"the message box has the buttons {[b.name for b in buttons]}, not ['OK']")
    step(f"message {SPEED_OUT_OF_RANGE!r} showing")
    click_centre(buttons[0])

    # 4. Back in the dialog: the focus on the speed, which kept what was typed.
    dialog = wait_dialog(game, "the message gone and the focus on the speed box",
                         lambda d: top_window(game, MESSAGE_TITLE) is None
                         and d.box(SPEED_BOX) and focused(d.box(SPEED_BOX)))
    kept = [text_of(dialog.box(n)) for n in (THOUGHTS_BOX, SPEED_BOX, TABLE_BOX)]
    if kept != ["7", "5", "10"]:
        game.fail(f"after the message the boxes hold {kept}, not ['7', '5', '10']")
    step("focus back on the speed box, texts kept")

    # 5. Mend the speed from the keyboard (the focus is already there), set
    #    the thoughts and perhaps the table, and press Enter in a box.
    keys("ctrl+a")
    type_text(speed)
    retype(dialog.box(THOUGHTS_BOX), thoughts)
    if table is not None:
        retype(dialog.box(TABLE_BOX), table)
    keys("Return")
    game.wait_for("the dialog to close", lambda _s: top_window(game, DIALOG_TITLE) is None)
    step("dialog closed")

    # 6. The next exercise flies the thoughts accepted.
    yes = game.look().texts(YES)
    if len(yes) != 1:
        game.fail(f"expected one showing {YES!r}, found {len(yes)}")
    click_centre(yes[0])

    def running(snap):
        op = snap.operation()
        flying = snap.thoughts()
        return (op, flying) if op and len(flying) == int(thoughts) else None
    (cloud, a, b), flying = game.wait_for(f"an exercise with {thoughts} thoughts", running)
    step(f"exercise {cloud.name!r} with {len(flying)} thoughts")
    if table is not None and (a > int(table) or b > int(table)):
        game.fail(f"the exercise {a} x {b} goes beyond the table {table}")

    # They fly.
    starts = {id(t): t.fresh_rect() for t in flying}

    def moved(_snap):
        return sum((t.fresh_rect().x, t.fresh_rect().y) != (starts[id(t)].x, starts[id(t)].y)
                   for t in flying) >= len(flying) // 2
    game.wait_for("the thoughts to move", moved, timeout=3.0)
    step("the thoughts are flying")


def main():
    parser = arguments(__doc__.splitlines()[0])
    parser.add_argument("--thoughts", default="12", help="number of thoughts to set (default: 12)")
    parser.add_argument("--speed", default="120", help="speed to set after the bad one (default: 120)")
    parser.add_argument("--table", default=None, help="highest table to set (default: left at 10)")
    args = parser.parse_args()
    if not DIGITS_RE.match(args.thoughts) or (args.table is not None and not DIGITS_RE.match(args.table)):
        parser.error("--thoughts and --table take whole numbers")
    return run_test(args, lambda game: play(game, args.thoughts, args.speed, args.table))


if __name__ == "__main__":
    sys.exit(main())
