#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays Contarelle inside weston, mutter or kwin, natively on Wayland or
through XWayland.

  the invitation -> "SI" -> a wrong thought, the right one -> "OK" -> the
  invitation again -> File > Opzioni: the dialog opens with its centre over
  the main window -> a click on the main window beside it leaves the dialog
  above it and gives it the keyboard back: a "9" typed next reaches it ->
  (on Wayland) the dialog, minimised from its title bar, comes back, at the
  latest with a click on the main window -> the dialog still answers: 5
  thoughts, OK -> "NO" -> the farewell window, above the main window and
  with its centre over it, with a close button and no minimise or maximise
  button; a title bar it draws itself is in the active colour while the
  window is active, inside a border -> dragged by its title bar, it follows
  the pointer -> a click on it ends the game.

What the game shows is read from its accessibility tree, where every object
must carry a name for a screen reader, as under X11; where its windows
stand, which lies above which and which is active, from the compositor
(compositor.py); the buttons and colours of a title bar, from the screen.
Clicks and keys are real X input events sent with xdotool to the window in
which the compositor draws. run.sh --wayland or --xwayland, with
--expect-exit, checks the exit status 0 and the empty standard error.
With --shots DIR the dialog over the game and the farewell window are saved
there as PNG pictures of the screen.
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

import compositor
from accessibility import FAREWELL as FAREWELL_NAMES, INVITATION, OPTIONS, check_window
from resize_window import TWIPS_PER_PIXEL, pixel_box, scene
from options_dialog import keys, menu_command, text_of, top_window, type_text, wait_dialog
from play_exercise import click_thought, exercise_running, invitation, solved
from screen import (
    Rect,
    TestFailure,
    arguments,
    click,
    click_centre,
    extents,
    is_showing,
    run_test,
    set_pointer_settle,
    set_screen_offset,
    step,
)

MAIN = "Contarelle"
DIALOG = "Opzioni"
FAREWELL = "Info"
THOUGHTS_BOX = "Numero pensieri"


def wait(game, what, condition, timeout=5.0):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline or not game.alive():
            game.fail(f"timed out waiting for {what}; {compositor.COMPOSITOR} tells:\n"
                      f"{compositor.told()}")
        time.sleep(0.05)


def shown_content(game, window):
    """Where the compositor shows the content of the game's window, once it
    has finished opening it."""
    believed = extents(window)
    return wait(game, f"{compositor.COMPOSITOR} to show the window {window.name!r}",
                lambda: compositor.settled(window.name) and
                compositor.content(window.name, (believed.w, believed.h)))


def aim_at(game, window, title):
    """Clicks that follow land in the window with that title: the place the
    compositor gave its content, less the place the game believes it has.
    mutter and kwin, as XWayland's window manager, tell the game where they
    put its window, a moment after they move it: until then the game
    believes in the place it asked for."""
    if compositor.SESSION == "xwayland" and compositor.COMPOSITOR != "weston":
        # The game may move its window once the frame is told (it centres
        # it again with the frame): the place counts once three looks in a
        # row agree, and both sides are read in the same look.
        looks = []

        def known_and_still():
            believed, shown = extents(window), shown_content(game, window)
            if (believed.x, believed.y) != (shown.x, shown.y):
                looks.clear()
                return None
            looks.append((believed.x, believed.y))
            return len(looks) >= 3 and len(set(looks[-3:])) == 1 and (believed, shown)
        believed, shown = wait(
            game, f"the game to learn where {compositor.COMPOSITOR} put the window {title!r}",
            known_and_still)
    else:
        believed = extents(window)
        shown = shown_content(game, window)
    set_screen_offset(shown.x - believed.x, shown.y - believed.y)
    step(f"window {title!r}: content at {shown} on the screen, at {believed} for the game")


def outer_size(game, window):
    """The window's outer size in pixels as the game can know it: with the
    frame Qt draws on Wayland; under XWayland, with the frame the window
    manager tells (none for weston 10's); the content alone under kwin on
    Wayland, which draws the frame itself and tells no client its size."""
    inside = shown_content(game, window)
    if compositor.SESSION == "xwayland":
        return compositor.told_outer_size(window.name)
    if compositor.COMPOSITOR == "kwin":
        return inside.w, inside.h
    frame = compositor.view(window.name).frame
    return frame.w, frame.h


def laid_out_for_outer_size(game):
    """The play area and Tobbo stand where the layout puts them for the outer
    size weston shows, frame included."""
    width, height = outer_size(game, game.window)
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
        game.fail(f"the window {title!r} is not above {above!r}: {compositor.COMPOSITOR} stacks "
                  f"{order}")
    return order


def centred_over(game, title, over):
    """The window opened with its centre over the other one. weston puts a
    new native Wayland window at a random place of its output, whatever its
    parent (weston 10's places fell over the game by chance): not checked
    there. mutter places a native window itself: by its parent where it
    knows the window for a modal dialog (Qt 6.8 says so through
    xdg-dialog-v1, and mutter 48 takes it), checked then; Qt 6.4 can tell it
    no more than the window's parent, which it does not place windows by."""
    shown, under = compositor.view(title), compositor.view(over).frame
    frame = shown.frame
    if compositor.SESSION == "wayland" and (
            compositor.COMPOSITOR == "weston" or
            (compositor.COMPOSITOR == "mutter" and shown.kind != "modal-dialog")):
        step(f"{title!r} at {frame}, {over!r} at {under}: {compositor.COMPOSITOR} places it "
             "(not checked)")
        return
    if not under.contains(*frame.centre()):
        game.fail(f"the window {title!r} at {frame} has its centre outside {over!r} at {under}")
    kind = f" ({compositor.COMPOSITOR} knows it for a {shown.kind})" if shown.kind else ""
    step(f"{title!r} at {frame} has its centre over {over!r} at {under}{kind}")


def active(game, window):
    """The window is the active one, as the compositor tells it where it
    does, and as the game sees it."""
    shown = compositor.view(window.name)
    if shown is None or shown.minimised or shown.active is False:
        return False
    try:
        return window.getState().contains(pyatspi.STATE_ACTIVE)
    except Exception:
        return False


def save_shot(grabber, folder, name):
    if folder:
        os.makedirs(folder, exist_ok=True)
        size = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                              check=True, timeout=5).stdout.split()
        subprocess.run(["env", "-u", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM=xcb", grabber, "0", "0",
                        *size, os.path.join(folder, name)],
                       check=True, timeout=10, capture_output=True)
        step(f"saved {name}")


def own_title_bar(window):
    """The title bar the game draws at the top of a window of its own, inside
    its border, as a rectangle of the screen, or None: then the frame around
    it has one."""
    top = extents(window)
    for child in window:
        box = extents(child)
        if child.name == window.name and box.y - top.y < 8 and 0 < box.h < 40 and \
                box.w > top.w - 8:
            shown = compositor.content(window.name, (top.w, top.h))
            return Rect(box.x + shown.x - top.x, box.y + shown.y - top.y + 3, box.w, box.h - 6)
    return None


def title_bar_point(window):
    """A point of the window's title bar, over the title text."""
    top = extents(window)
    strip = own_title_bar(window) or compositor.title_bar(window.name, (top.w, top.h))
    return strip.x + strip.w // 2, strip.y + strip.h // 2


def beside(game, window, other):
    """A point of the window's content that the other window leaves free."""
    inside = shown_content(game, window)
    cover = compositor.view(other.name).frame
    for fx, fy in ((0.5, 0.9), (0.1, 0.9), (0.9, 0.9), (0.1, 0.5), (0.9, 0.5), (0.5, 0.1)):
        point = (inside.x + int(inside.w * fx), inside.y + int(inside.h * fy))
        if not cover.grown(4).contains(*point):
            return point
    game.fail(f"{other.name!r} at {cover} covers all of {window.name!r} at {inside}")


def drag_by_title(game, window, dx, dy):
    """Drags the window by its title bar; it must follow the pointer."""
    own = own_title_bar(window)
    start = (own.x + own.w // 3, own.y + own.h // 2) if own else title_bar_point(window)
    top = extents(window)
    before = compositor.content(window.name, (top.w, top.h))
    xdotool = lambda *a: subprocess.run(["xdotool", *map(str, a)], check=True, timeout=5)  # noqa
    xdotool("mousemove", *start)
    compositor.pointer_taken(start)
    xdotool("mousedown", 1)
    for i in range(1, 11):
        time.sleep(0.03)
        xdotool("mousemove", start[0] + dx * i // 10, start[1] + dy * i // 10)
    xdotool("mouseup", 1)
    step(f"dragged the title bar of {window.name!r} from {start} by ({dx}, {dy})")
    seen = []

    def followed():
        seen[:] = [compositor.content(window.name, (top.w, top.h))]
        return seen[0] if (seen[0].x - before.x, seen[0].y - before.y) == (dx, dy) else None
    try:
        moved = wait(game, f"the window {window.name!r} to follow the pointer", followed, 2.0)
    except TestFailure as failure:
        raise TestFailure(f"{failure}: it stands at {seen[0]}, was at {before}") from None
    step(f"the window {window.name!r} moved from {before} to {moved}")


def title_strip(window):
    top = extents(window)
    return own_title_bar(window) or compositor.title_bar(window.name, (top.w, top.h))


def buttons(grabber, window):
    """The glyphs at the right end of the window's title bar, one a button,
    as points of the screen, from left to right."""
    strip = title_strip(window)
    with tempfile.TemporaryDirectory() as folder:
        rows = compositor.grab(grabber, strip, os.path.join(folder, "title.ppm"))
    return [(strip.x + (start + end) // 2, strip.y + strip.h // 2)
            for start, end in compositor.marks(rows, strip.w * 62 // 100)]


def minimise_and_bring_back(game, grabber, dialog):
    """The minimise button of the modal dialog's title bar (Qt's own on
    weston and mutter, kwin's on kwin): the dialog comes back, at the latest
    with a click on the main window, which it blocks, and is active again."""
    # Read until the title bar is drawn with its three buttons: on a loaded
    # machine it may still be repainting as the dialog becomes active.
    seen = []
    try:
        shown = wait(game, "the dialog's title bar with minimise, maximise and close",
                     lambda: (lambda b: seen.append(b) or (b if len(b) == 3 else None))(
                         buttons(grabber, dialog.window)))
    except TestFailure as failure:
        raise TestFailure(f"{failure}: it shows {len(seen[-1])} buttons: {seen[-1]}") from None
    set_screen_offset(0, 0)
    click(shown[0], "the dialog's minimise button")
    try:
        main = wait(game, f"{compositor.COMPOSITOR} to take the dialog away",
                    lambda: next((v for v in compositor.windows() if v.title == MAIN
                                  and DIALOG not in compositor.stacking()), None), 2.0)
    except TestFailure:
        # mutter 48 keeps a window it knows for a modal dialog up.
        main = compositor.view(MAIN)
        step(f"{compositor.COMPOSITOR} keeps the dialog up")
    if main.minimised:
        # Plasma 6's kwin minimises a modal dialog with the window it
        # belongs to (Plasma 5's the dialog alone): the child brings the
        # game back from the task bar, and the dialog comes with it.
        compositor.unminimise(MAIN)
        step(f"{compositor.COMPOSITOR} minimised the main window with the dialog: the main "
             "window brought back as from the task bar")
    else:
        click(title_bar_point(game.window), "the main window's title bar")
    wait(game, "the dialog to come back, active",
         lambda: DIALOG in compositor.stacking() and active(game, dialog.window))
    step(f"the dialog is back; {compositor.COMPOSITOR} stacks {on_top(game, DIALOG, MAIN)}")


def keeps_the_keyboard(game, dialog):
    """A click on the main window beside the dialog: the dialog stays above
    it and takes the keyboard back, so that a key typed next reaches it.
    kwin, as XWayland's window manager, gives the X input focus to the main
    window: the game hands it on to the dialog, which kwin then makes the
    active window."""
    set_screen_offset(0, 0)
    click(beside(game, game.window, dialog.window), "the main window beside the dialog")
    wait(game, "the dialog to be the active window again", lambda: active(game, dialog.window))
    step(f"the dialog is active; {compositor.COMPOSITOR} stacks {on_top(game, DIALOG, MAIN)}")
    type_text("9")
    wait_dialog(game, "the 9 typed after the click in the dialog's box",
                lambda d: d.box(THOUGHTS_BOX) and text_of(d.box(THOUGHTS_BOX)) == "79")
    step("the dialog's box reads 79")


def title_in_active_colour(game, grabber, farewell):
    """The title bar the farewell window draws itself: while the window is
    active, its caption is in the active colour of the palette, black, not
    in the grey of an inactive one (190, 190, 190); a border, dark outside
    and light inside, marks its edge."""
    strip = own_title_bar(farewell)
    if strip is None:
        step("the window manager draws the farewell window's title bar")
        return
    wait(game, "the farewell window to be active", lambda: active(game, farewell))
    top = extents(farewell)
    edge = compositor.content(farewell.name, (top.w, top.h))
    with tempfile.TemporaryDirectory() as folder:
        def darkest():
            rows = compositor.grab(grabber, strip, os.path.join(folder, "title.ppm"))
            return min(sum(p) // 3 for row in rows for p in row[strip.w // 4:strip.w * 3 // 4])
        seen = wait(game, "the caption in the active colour",
                    lambda: (lambda d: (d,) if d < 80 else None)(darkest()))
        # mutter fades a new window in: the edge is read until it settles.
        edge_seen = []

        def border():
            rows = compositor.grab(grabber, Rect(edge.x, edge.y + edge.h // 2, 4, 1),
                                   os.path.join(folder, "edge.ppm"))
            edge_seen[:] = [rows[0][:2]]
            outside, inside = (sum(p) // 3 for p in rows[0][:2])
            return outside < 128 and inside - outside >= 100
        try:
            wait(game, "the border, dark outside and light inside", border)
        except TestFailure as failure:
            raise TestFailure(f"{failure}: it reads {edge_seen[0]}") from None
    rows = [edge_seen[0]]
    step(f"the caption is drawn in the active colour (its darkest grey {seen[0]}); the border "
         f"reads {rows[0][:2]}")


def play(game, grabber, shots):
    step(f"session {compositor.SESSION} under {compositor.COMPOSITOR}")
    game.attach()
    game.wait_for("the invitation", invitation)
    set_pointer_settle(compositor.pointer_taken)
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
    # button (Qt's decoration and kwin's a minimise button too, weston's frame
    # none): what the farewell window's must lack is seen where it would be.
    # GNOME's frames, which mutter draws under XWayland, carry a close button alone.
    main_buttons = buttons(grabber, game.window)
    if len(main_buttons) < (1 if (compositor.COMPOSITOR, compositor.SESSION) ==
                            ("mutter", "xwayland") else 2):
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
    wait(game, "the dialog to show, active", lambda: DIALOG in compositor.stacking() and
         active(game, dialog.window))
    step(f"dialog showing; {compositor.COMPOSITOR} stacks {on_top(game, DIALOG, MAIN)}")
    centred_over(game, DIALOG, MAIN)

    keeps_the_keyboard(game, dialog)
    save_shot(grabber, shots, f"{compositor.COMPOSITOR}-{compositor.SESSION}-opzioni.png")
    if compositor.SESSION == "wayland":
        dialog = wait_dialog(game, "the options dialog", lambda d: d.box(THOUGHTS_BOX))
        minimise_and_bring_back(game, grabber, dialog)

    # The dialog still answers.
    dialog = wait_dialog(game, "the options dialog", lambda d: d.box(THOUGHTS_BOX))
    aim_at(game, dialog.window, DIALOG)
    click_centre(dialog.box(THOUGHTS_BOX))
    keys("ctrl+a")
    type_text("5")
    dialog = wait_dialog(game, "5 thoughts typed", lambda d: d.box(THOUGHTS_BOX) and
                         text_of(d.box(THOUGHTS_BOX)) == "5")
    click_centre(dialog.button("OK"))
    game.wait_for("the dialog to close", lambda _s: top_window(game, DIALOG) is None)
    wait(game, f"{compositor.COMPOSITOR} to take the dialog away",
         lambda: DIALOG not in compositor.stacking())
    step("the dialog took 5 thoughts and closed")

    # The farewell window.
    aim_at(game, game.window, MAIN)
    click_centre(game.look().texts("NO")[0])
    farewell = game.wait_for("the farewell window", lambda _s: top_window(game, FAREWELL))
    check_window(game, farewell, "farewell window", FAREWELL_NAMES)
    wait(game, f"{compositor.COMPOSITOR} to show the farewell window",
         lambda: FAREWELL in compositor.stacking())
    step(f"farewell window showing; {compositor.COMPOSITOR} stacks "
         f"{on_top(game, FAREWELL, MAIN)}")
    centred_over(game, FAREWELL, MAIN)
    save_shot(grabber, shots, f"{compositor.COMPOSITOR}-{compositor.SESSION}-saluti.png")
    title_in_active_colour(game, grabber, farewell)
    # kwin's frames under XWayland offer a minimise button to every window,
    # and so do mutter 48's (mutter 43's do not); the farewell window comes
    # straight back from it.
    counts = {("kwin", "xwayland"): (2,), ("mutter", "xwayland"): (1, 2)}.get(
        (compositor.COMPOSITOR, compositor.SESSION), (1,))
    told = " or ".join(map(str, counts))
    shown = wait(game, f"the farewell window's title bar with {told} button(s), close the last",
                 lambda: (lambda b: b if len(b) in counts else None)(buttons(grabber, farewell)))
    step(f"the farewell window's title bar has its close button and no maximise: {shown}")
    try:
        drag_by_title(game, farewell, 60, 40)
    except TestFailure as failure:
        # weston 14's XWayland gives no pointer input to a window opened by a
        # click until a press on its frame (as a plain Qt program with two
        # windows shows too); weston 10's did. That press is the first drag.
        if (compositor.COMPOSITOR, compositor.SESSION) != ("weston", "xwayland"):
            raise
        step(f"{failure}; weston's XWayland took the first press on the new window's frame "
             "to nobody: dragged again")
        drag_by_title(game, farewell, 60, 40)

    aim_at(game, farewell, FAREWELL)
    click(extents(farewell).centre(), "the farewell window: the game ends")


def main():
    parser = arguments(__doc__.splitlines()[0])
    parser.add_argument("--grabber", required=True, help="the screengrab program")
    parser.add_argument("--shots", help="a folder for pictures of the screen")
    args = parser.parse_args()
    grabber = os.path.abspath(args.grabber)
    shots = os.path.abspath(args.shots) if args.shots else None
    return run_test(args, lambda game: play(game, grabber, shots))


if __name__ == "__main__":
    sys.exit(main())
