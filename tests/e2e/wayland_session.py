#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays Contarelle inside weston, natively on Wayland or through XWayland.

  the invitation -> "SI" -> a wrong thought, the right one -> "OK" -> the
  invitation again -> File > Opzioni -> a click on the main window's title
  bar leaves the dialog above it -> (on Wayland) the dialog, minimised from
  its title bar, comes back with a click on the main window -> the dialog
  still answers: 5 thoughts, OK -> "NO" -> the farewell window, above the
  main window, with a close button and no minimise or maximise button ->
  dragged by its title bar, it follows the pointer -> a click on it ends the
  game.

What the game shows is read from its accessibility tree, where every object
must carry a name for a screen reader, as under X11; where its windows
stand and which lies above which, from weston's scene graph (and under
XWayland from the X server weston runs); the buttons of a title bar, from the
screen. Clicks and keys are real X input events sent with xdotool to the
window in which weston draws. run.sh --wayland or --xwayland, with
--expect-exit, checks the exit status 0 and the empty standard error.
"""

import os
import subprocess
import sys
import tempfile
import time

import compositor
import pixels
from accessibility import FAREWELL as FAREWELL_NAMES, INVITATION, OPTIONS, check_window
from resize_window import TWIPS_PER_PIXEL, pixel_box, scene
from options_dialog import Dialog, keys, menu_command, top_window, type_text, wait_dialog
from play_exercise import click_thought, exercise_running, invitation, solved
from screen import (
    Rect,
    TestFailure,
    arguments,
    click,
    click_centre,
    extents,
    run_test,
    set_screen_offset,
    step,
)

MAIN = "Contarelle"
DIALOG = "Opzioni"
FAREWELL = "Info"
THOUGHTS_BOX = "Numero pensieri"
SETTLE = 0.5  # s in which the compositor has acted on a click: the dialog stays above throughout


def wait(game, what, condition, timeout=5.0):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline or not game.alive():
            game.fail(f"timed out waiting for {what}")
        time.sleep(0.05)


def aim_at(game, window, title):
    """Clicks that follow land in the window with that title: the place the
    compositor gave its content, less the place the game believes it has."""
    believed = extents(window)
    shown = wait(game, f"weston to show the window {title!r}", lambda: compositor.content(title))
    set_screen_offset(shown.x - believed.x, shown.y - believed.y)
    step(f"window {title!r}: content at {shown} on the screen, at {believed} for the game")


def outer_size(title):
    """The window's outer size in pixels: with the frame Qt draws on Wayland;
    the content alone under XWayland, whose window manager tells no frame."""
    if compositor.SESSION == "xwayland":
        inside = compositor.content(title)
        return inside.w, inside.h
    view = next(v for v in compositor.windows() if v.title == title)
    return view.position.w, view.position.h


def laid_out_for_outer_size(game):
    """The play area and Tobbo stand where the layout puts them for the outer
    size weston shows, frame included."""
    width, height = outer_size(MAIN)
    snap = game.look()
    client = next(n for n in snap.nodes if n.parent is snap.nodes[0] and n.role_name == "filler")
    area, tobbo = snap.area(), snap.picture("Tobbo sorridente")
    boxes = scene(width * TWIPS_PER_PIXEL, height * TWIPS_PER_PIXEL, (0, 0), (0, 0), (0, 0))
    for node, key in ((area, "area"), (tobbo, "tobbo")):
        want = pixel_box(*boxes[key])
        got = node.rect
        off = max(abs(got.x - client.rect.x - want.x), abs(got.y - client.rect.y - want.y),
                  abs(got.w - want.w), abs(got.h - want.h))
        if off > 1:
            game.fail(f"{key} at {got} in the client area at {client.rect}, expected {want} for "
                      f"the outer size {width}x{height}")
    step(f"laid out for the outer size {width}x{height} pixels (area at {area.rect})")


def on_top(game, title, above):
    order = compositor.stacking()
    if title not in order or above not in order or order.index(title) > order.index(above):
        game.fail(f"the window {title!r} is not above {above!r}: weston stacks {order}")
    return order


def own_title_bar(window):
    """The title bar the game draws at the top of a window of its own, as a
    rectangle of the screen, or None: then the frame around it has one."""
    top = extents(window)
    for child in window:
        box = extents(child)
        if child.name == window.name and box.y == top.y and 0 < box.h < 40 and box.w == top.w:
            shown = compositor.content(window.name)
            return Rect(box.x + shown.x - top.x, box.y + shown.y - top.y + 3, box.w, box.h - 6)
    return None


def drag_by_title(game, window, dx, dy):
    """Drags the window by its title bar; it must follow the pointer."""
    own = own_title_bar(window)
    start = (own.x + own.w // 3, own.y + own.h // 2) if own else \
        compositor.title_bar_point(window.name)
    before = compositor.content(window.name)
    xdotool = lambda *a: subprocess.run(["xdotool", *map(str, a)], check=True, timeout=5)  # noqa
    xdotool("mousemove", *start)
    xdotool("mousedown", 1)
    for i in range(1, 11):
        time.sleep(0.03)
        xdotool("mousemove", start[0] + dx * i // 10, start[1] + dy * i // 10)
    xdotool("mouseup", 1)
    step(f"dragged the title bar of {window.name!r} from {start} by ({dx}, {dy})")
    seen = []

    def followed():
        seen[:] = [compositor.content(window.name)]
        return seen[0] if (seen[0].x - before.x, seen[0].y - before.y) == (dx, dy) else None
    try:
        moved = wait(game, f"the window {window.name!r} to follow the pointer", followed, 2.0)
    except TestFailure as failure:
        raise TestFailure(f"{failure}: it stands at {seen[0]}, was at {before}") from None
    step(f"the window {window.name!r} moved from {before} to {moved}")


def stays_on_top(game, title, above, seconds):
    """Looks at weston's stacking for that many seconds: at every look the
    window with that title lies above the other. Returns the last order."""
    end = time.monotonic() + seconds
    while True:
        order = on_top(game, title, above)
        if time.monotonic() > end:
            return order
        time.sleep(0.05)


def title_strip(window):
    return own_title_bar(window) or compositor.title_bar(window.name)


def buttons(grabber, window):
    """The glyphs at the right end of the window's title bar, one a button,
    as points of the screen, from left to right."""
    strip = title_strip(window)
    with tempfile.TemporaryDirectory() as folder:
        rows = compositor.grab(grabber, strip, os.path.join(folder, "title.ppm"))
    return [(strip.x + (start + end) // 2, strip.y + strip.h // 2)
            for start, end in compositor.marks(rows, strip.w * 62 // 100)]


def minimise_and_bring_back(game, grabber, dialog):
    """Qt's own title bar on Wayland minimises the modal dialog, which no
    Wayland client can restore: a click on the main window brings it back."""
    shown = buttons(grabber, dialog.window)
    if len(shown) != 3:
        game.fail(f"the dialog's title bar shows {len(shown)} buttons, not minimise, maximise "
                  f"and close: {shown}")
    set_screen_offset(0, 0)
    click(shown[0], "the dialog's minimise button")
    wait(game, "weston to hide the minimised dialog", lambda: DIALOG not in compositor.stacking())
    step(f"the dialog is minimised; weston shows {compositor.stacking()}")
    click(compositor.title_bar_point(MAIN), "the main window's title bar")
    wait(game, "the dialog to come back", lambda: DIALOG in compositor.stacking())
    step(f"the dialog is back; weston stacks {on_top(game, DIALOG, MAIN)}")


def play(game, grabber):
    step(f"session {compositor.SESSION}")
    game.attach()
    game.wait_for("the invitation", invitation)
    aim_at(game, game.window, MAIN)
    check_window(game, game.window, "main window, invitation", INVITATION)
    laid_out_for_outer_size(game)

    # An exercise, solved.
    click_centre(game.last.texts("SI")[0])
    _, a, b = game.wait_for("an exercise", exercise_running)
    result = f"{a} x {b} = {a * b}"
    click_thought(game, a * b, True, lambda t: f"'NO' after the wrong thought {t.name}",
                  lambda s: s.has_text("NO") or s.has_text("OK"), 2.0)
    click_thought(game, a * b, False, lambda t: f"the cloud {result!r}", solved(result), 5.0)
    step(f"solved: {result}")
    click_centre(game.look().texts("OK")[0])
    game.wait_for("the invitation again", invitation)

    # The main window's title bar carries a maximise button beside its close
    # button (Qt's decoration a minimise button too, weston's frame none):
    # what the farewell window's must lack is seen where it would be.
    main_buttons = buttons(grabber, game.window)
    if len(main_buttons) < 2:
        game.fail(f"the main window's title bar shows {len(main_buttons)} buttons at its right "
                  f"end, not maximise and close: {main_buttons}")
    step(f"the main window's title bar shows {len(main_buttons)} buttons")

    # File > Opzioni: the menu opens on the click, the command is its access key.
    menu = next(n for n in game.look().nodes if n.name == "File" and n.role_name == "menu item")
    click_centre(menu)
    game.wait_for("the File menu open", menu_command("Opzioni"))
    keys("o")
    dialog = wait_dialog(game, "the options dialog", lambda d: d.box(THOUGHTS_BOX))
    check_window(game, dialog.window, "options dialog", OPTIONS)
    wait(game, "weston to show the dialog", lambda: DIALOG in compositor.stacking())
    step(f"dialog showing; weston stacks {on_top(game, DIALOG, MAIN)}")

    # A click on the main window's title bar: the main window may take the
    # focus, but the dialog stays above it.
    set_screen_offset(0, 0)
    click(compositor.title_bar_point(MAIN), "the main window's title bar")
    step(f"weston stacks {stays_on_top(game, DIALOG, MAIN, SETTLE)}")

    dialog = wait_dialog(game, "the options dialog", lambda d: d.box(THOUGHTS_BOX))
    if compositor.SESSION == "wayland":
        minimise_and_bring_back(game, grabber, dialog)

    # The dialog still answers.
    dialog = wait_dialog(game, "the options dialog", lambda d: d.box(THOUGHTS_BOX))
    aim_at(game, dialog.window, DIALOG)
    click_centre(dialog.box(THOUGHTS_BOX))
    keys("ctrl+a")
    type_text("5")
    dialog = wait_dialog(game, "5 thoughts typed", lambda d: d.box(THOUGHTS_BOX) and
                         d.box(THOUGHTS_BOX).acc.queryText().getText(0, -1) == "5")
    click_centre(dialog.button("OK"))
    game.wait_for("the dialog to close", lambda _s: top_window(game, DIALOG) is None)
    wait(game, "weston to take the dialog away", lambda: DIALOG not in compositor.stacking())
    step("the dialog took 5 thoughts and closed")

    # The farewell window.
    aim_at(game, game.window, MAIN)
    click_centre(game.look().texts("NO")[0])
    farewell = game.wait_for("the farewell window", lambda _s: top_window(game, FAREWELL))
    check_window(game, farewell, "farewell window", FAREWELL_NAMES)
    wait(game, "weston to show the farewell window", lambda: FAREWELL in compositor.stacking())
    step(f"farewell window showing; weston stacks {on_top(game, FAREWELL, MAIN)}")
    # Its first frame on the screen: the title bar standing still, with its glyphs.
    screen = pixels.Screen(grabber)
    shown = wait(game, "the farewell window's title bar drawn", lambda: pixels.still(
        screen, title_strip(farewell), 2.0) and buttons(grabber, farewell))
    if len(shown) != 1:
        game.fail(f"the farewell window's title bar shows {len(shown)} buttons at its right "
                  f"end, not the close button alone: {shown}")
    step("the farewell window's title bar has its close button and no other")
    drag_by_title(game, farewell, 60, 40)

    aim_at(game, farewell, FAREWELL)
    click(extents(farewell).centre(), "the farewell window: the game ends")


def main():
    parser = arguments(__doc__.splitlines()[0])
    parser.add_argument("--grabber", required=True, help="the screengrab program")
    args = parser.parse_args()
    grabber = os.path.abspath(args.grabber)
    return run_test(args, lambda game: play(game, grabber))


if __name__ == "__main__":
    sys.exit(main())
