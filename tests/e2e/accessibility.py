#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walks the accessibility tree of every window of Contarelle and fails on any
object that a screen reader could not name.

The game is taken through each of its screens with real clicks and keys: the
invitation, a running exercise, a solved one, the options dialog, its message
box, and the farewell window, whose click ends the game. On each, every object
of the window's tree that is showing must carry a name, and the controls a
child meets must be there under the role and name a screen reader reads out.

Normally started by run.sh --wm --expect-exit, which provides the X server,
the buses and the window manager.
"""

import sys

import pyatspi

from screen import arguments, as_shown, run_test, click, click_centre, extents, is_showing, step
from play_exercise import invitation, exercise_running, solved, click_thought
from options_dialog import top_window, with_speed_message

TEXT = {pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC}
PICTURE = {pyatspi.ROLE_IMAGE}
BUTTON = {pyatspi.ROLE_PUSH_BUTTON}
BOX = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
MENU = {pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU}

# What each screen must offer a screen reader: (roles, name) pairs.
INVITATION = [
    (TEXT, "Le contarelle con Tobbo"), (TEXT, "Vuoi fare i conti con me?"), (BUTTON, "SI"),
    (BUTTON, "NO"), (BUTTON, "Tobbo sorridente"), (PICTURE, "Nuvoletta dei pensieri di Tobbo"),
    (MENU, "File"), (MENU, "Opzioni"), (MENU, "Esci"),
]
OPTIONS = [
    (TEXT, "Numero pensieri"), (TEXT, "Velocità dei pensieri"),
    (TEXT, "Tobbo conosce le contarelle fino a quella del..."),
    (BOX, "Numero pensieri"), (BOX, "Velocità dei pensieri"),
    (BOX, "Tobbo conosce le contarelle fino a quella del..."),
    (BUTTON, "OK"), (BUTTON, "Annulla"),
]
MESSAGE = [(TEXT, "La velocità deve essere compresa tra 10 e 900!!!"), (BUTTON, "OK")]
# Everything on the farewell window ends the game when clicked.
FAREWELL = [
    (BUTTON, "Questo programma è stato scritto da Calcolastro per far giocare tutti i bambini "
             "del mondo     "),
    (BUTTON, "tobbo@example.org"),
    (BUTTON, "Una tigre che saluta con le due zampe alzate"),
    (BUTTON, "Tobbo che balla con gli occhiali da sole"),
]
# Containers with no name of their own, which a screen reader passes over:
# the play area, a message box's row of buttons.
UNNAMED_CONTAINERS = {pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER}


def everything_below(acc, depth=0):
    """(accessible, role, role name, name) of acc and all below it, hidden ones too."""
    found = []
    try:
        found.append((acc, acc.getRole(), acc.getRoleName(), acc.name or ""))
        children = list(acc) if depth < 30 else []
    except Exception:  # gone while we looked
        return found
    for child in children:
        if child is not None:
            found += everything_below(child, depth + 1)
    return found


def check_window(game, window, what, expected):
    """Every showing object of the window named; every expected (roles, name) there."""
    objects = everything_below(window)
    # A hidden object is not announced; the design's hidden controls are named all the same.
    unnamed = [role_name for acc, role, role_name, name in objects
               if not name.strip() and is_showing(acc) and role not in UNNAMED_CONTAINERS]
    if unnamed:
        game.fail(f"{what}: {len(unnamed)} objects without a name: {', '.join(unnamed)}")
    # The cloud's numbers are named in words: compared as the cloud shows them.
    missing = [f"{name!r}" for roles, name in expected
               if not any(role in roles and as_shown(n) == name for _, role, _, n in objects)]
    if missing:
        listing = "\n".join(f"  {role_name} {name!r}" for _, _, role_name, name in objects)
        game.fail(f"{what}: a screen reader finds no {', '.join(missing)}; the tree:\n{listing}")
    step(f"{what}: {len(objects)} objects, every one named")


def thoughts_named(game, snap):
    thoughts = snap.thoughts()
    if not thoughts or any(not t.name.isdigit() for t in thoughts):
        game.fail("the flying thoughts are not read as their numbers")
    return len(thoughts)


def walk(game):
    game.attach()
    game.wait_for("the invitation", invitation)
    check_window(game, game.window, "main window, invitation", INVITATION)

    click_centre(game.last.texts("SI")[0])
    _, a, b = game.wait_for("an exercise", exercise_running)
    count = thoughts_named(game, game.last)
    check_window(game, game.window, f"main window, {a} x {b} with {count} thoughts",
                 [(TEXT, f"{a} x {b}"), (BUTTON, "Tobbo pensieroso")])

    product = a * b
    result = f"{a} x {b} = {product}"
    click_thought(game, product, False, lambda t: f"the cloud {result!r}", solved(result), 5.0)
    check_window(game, game.window, "main window, solved", [(TEXT, result), (BUTTON, "OK")])
    click_centre(game.last.texts("OK")[0])
    game.wait_for("the invitation again", invitation)

    def dialog_and_message(dialog, message):
        check_window(game, dialog, "options dialog", OPTIONS)
        check_window(game, message, "message box", MESSAGE)
    with_speed_message(game, dialog_and_message)

    click_centre(game.look().texts("NO")[0])
    farewell = game.wait_for("the farewell window", lambda _s: top_window(game, "Info"))
    check_window(game, farewell, "farewell window", FAREWELL)
    texts = [n for n in everything_below(farewell) if n[1] in BUTTON]
    target = next(acc for acc, _, _, name in texts if name == "tobbo@example.org")
    # A click on it ends the game, as run.sh --expect-exit checks.
    click(extents(target).centre(), "the address on the farewell window")


def main():
    parser = arguments(__doc__.splitlines()[0])
    args = parser.parse_args()
    return run_test(args, walk)


if __name__ == "__main__":
    sys.exit(main())
