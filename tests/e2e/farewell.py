#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Leaves Contarelle through the farewell window, one way in and one way out.

Ways in (--entry):
  no            a click on "NO" in the invitation
  esci          File > Esci
  esci-running  File > Esci while an exercise runs: the thoughts must go on
                moving behind the farewell window
  esci-minimised  the main window minimised, then File > Esci by its press
                action, as switch software chooses it with no window showing;
                the main window stays minimised
  close-button  the close button in the main window's title bar
  alt-f4        Alt+F4 on the main window
Ways out (--way):
  background    a click on the farewell window where no control lies
  tiger         a click on the tiger picture, where nothing lies over it
  tobbo         a click on Tobbo in sunglasses
  dedication    a click on the dedication
  address       a click on the author's address
  close-button  the close button in the farewell window's title bar
  alt-f4        Alt+F4 on the farewell window
With --keys, Enter and Esc are pressed first: the farewell window must stay.
With --main-close, the main window's close button is clicked first: the main
window takes no input while the farewell window shows, so nothing happens.
With --press-behind, the commands File > Opzioni and File > Esci and the
invitation's "SI" are pressed first through the accessibility tree, as switch
software does, wherever they still offer a press action: none may open a
window, and the farewell window must still end the game on a click.
With --frame, the farewell window's frame is checked first: the window
manager allows neither resizing nor maximising, and a minimised farewell
window comes straight back (openbox offers a minimise button on every window).

The farewell window (the game's only window titled "Info") must appear once,
over the main window, which stays on the screen; after the way out the game
must be gone at once, still with one farewell window at most. run.sh
--expect-exit then checks the exit status 0 and the empty standard error.
Title bars, close buttons and Alt+F4 belong to the window manager (openbox,
run.sh --wm): the close button is the square at the right end of the title
bar, found from the window's frame extents.
"""

import re
import subprocess
import sys
import threading
import time

import pyatspi

from wm import x_window, client_rect, close_button, alt_f4, activate, xdotool, xprop, viewable
from screen import (
    NO,
    STEP_TIMEOUT,
    TestFailure,
    step,
    Rect,
    arguments,
    run_test,
    extents,
    is_showing,
    click,
    click_centre,
)

FAREWELL_TITLE = "Info"
MAIN_TITLE = "Contarelle"
YES = "SI"
TIGER = "Una tigre che saluta con le due zampe alzate"
TOBBO = "Tobbo che balla con gli occhiali da sole"
DEDICATION_START = "Questo programma è stato scritto da Calcolastro"
ADDRESS_RE = re.compile(r"^[^@\s]+@example\.(org|com|net)$")
ENTRIES = ("no", "esci", "esci-running", "esci-minimised", "close-button", "alt-f4")
WAYS = ("background", "tiger", "tobbo", "dedication", "address", "close-button", "alt-f4")

SETTLE = 0.5        # s the farewell window is watched before anything is done to it
PROBE = "_CONTARELLE_E2E_PROBE"  # a property that means nothing to the game
EXIT_TIMEOUT = 2.0  # s the game may take to end after the way out
MOVE_TIMEOUT = 2.0  # s for a thought to move behind the farewell window
# Now and then (about one run in twenty here) openbox lets an Alt+F4 go by
# while the focus settles on a newly shown window; one that changed nothing
# after this many seconds is pressed once more.
KEY_RETRY = 1.0


def windows_titled(game, title):
    """The game's showing top-level windows with the given title."""
    found = []
    try:
        windows = list(game.app)
    except Exception:
        return found  # the game is going: its accessibility objects go with it
    for window in windows:
        try:
            if window is not None and window.name == title and is_showing(window):
                found.append(window)
        except Exception:
            continue  # gone while looking
    return found


def nodes_below(acc):
    """Every showing object below acc, with its rectangle."""
    result = []
    try:
        children = list(acc)
    except Exception:
        return result
    for child in children:
        try:
            if child is None or not is_showing(child):
                continue
            result.append((child, extents(child)))
        except Exception:
            continue
        result.extend(nodes_below(child))
    return result


def intersection(a, b):
    x, y = max(a.x, b.x), max(a.y, b.y)
    right, bottom = min(a.x + a.w, b.x + b.w), min(a.y + a.h, b.y + b.h)
    return Rect(x, y, max(0, right - x), max(0, bottom - y))


def free_point(area, obstacles, margin=3):
    """A point of area, nearest its centre, at least margin px away from every
    obstacle rectangle and from the area's border."""
    inner = area.grown(-margin)
    cx, cy = inner.centre()
    best = None
    for py in range(inner.y, inner.y + inner.h, 2):
        for px in range(inner.x, inner.x + inner.w, 2):
            if any(r.grown(margin).contains(px, py) for r in obstacles):
                continue
            d = (px - cx) ** 2 + (py - cy) ** 2
            if best is None or d < best[0]:
                best = (d, px, py)
    return None if best is None else best[1:]


def listening(game, wid, lines):
    """Waits until xev, whose lines of output come into lines, reports the
    window's events: a property of no meaning is set on the window until xev
    tells of it."""
    deadline = time.monotonic() + STEP_TIMEOUT
    while True:
        subprocess.run(["xprop", "-id", wid, "-f", PROBE, "32c", "-set", PROBE, "1"], check=True,
                       timeout=5)
        answer = time.monotonic() + 0.2
        while time.monotonic() < answer:
            if any(f"({PROBE})" in line for line in lines):
                return
            time.sleep(0.02)
        if time.monotonic() > deadline:
            game.fail(f"xev reported no event of the farewell window {wid}")


def check_frame(game, watch):
    wid = x_window(FAREWELL_TITLE)
    rect = client_rect(wid)
    hints = xprop(wid, "WM_NORMAL_HINTS")
    size = f"{rect.w} by {rect.h}"
    for bound in ("minimum", "maximum"):
        if f"program specified {bound} size: {size}" not in hints:
            game.fail(f"the farewell window ({size}) does not fix its {bound} size: {hints}")
    allowed = xprop(wid, "_NET_WM_ALLOWED_ACTIONS")
    for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                   "_NET_WM_ACTION_MAXIMIZE_VERT"):
        if action in allowed:
            game.fail(f"the window manager lets the user do {action} to the farewell window")
    if "_NET_WM_ACTION_CLOSE" not in allowed:
        game.fail(f"the window manager offers no close for the farewell window: {allowed}")
    step(f"the farewell window has a fixed size ({size}): no resizing, no maximising")

    # xev reports the window's unmapping and mapping, however fast they follow.
    spy = subprocess.Popen(["xev", "-id", wid, "-event", "structure", "-event", "property"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    lines = []  # what xev has printed so far, a line as it comes

    def read():
        for line in spy.stdout:
            lines.append(line)
    reader = threading.Thread(target=read)
    reader.start()

    def changes():
        return re.findall(r"^(UnmapNotify|MapNotify) event", "".join(lines), re.MULTILINE)

    def back():
        seen = changes()
        return ("UnmapNotify" in seen and seen[-1] == "MapNotify"
                and "Normal" in xprop(wid, "WM_STATE") and viewable(wid))
    try:
        listening(game, wid, lines)
        subprocess.run(["xdotool", "windowminimize", wid], check=True, timeout=5)
        step("asked the window manager to minimise the farewell window")
        deadline = time.monotonic() + 1.5
        while not back() and time.monotonic() < deadline:
            time.sleep(0.02)
        if "Normal" not in xprop(wid, "WM_STATE") or not viewable(wid):
            game.fail("the minimised farewell window did not come back: "
                      + xprop(wid, "WM_STATE").strip())
        watch.hold(SETTLE)
    finally:
        spy.terminate()
        spy.wait(timeout=5)
        reader.join(timeout=5)
    seen = changes()
    if "UnmapNotify" not in seen:
        game.fail("the window manager never minimised the farewell window")
    if seen[-1] != "MapNotify":
        game.fail(f"the farewell window was left unmapped: {seen}")
    if not viewable(wid) or client_rect(wid).w != rect.w or client_rect(wid).h != rect.h:
        game.fail(f"the farewell window is not back as it was: {client_rect(wid)}, was {rect}")
    step(f"the farewell window came straight back, as it was ({' '.join(seen)})")


# --- the steps ---------------------------------------------------------------

def start_exercise(game):
    yes = game.wait_for("the invitation's SI", lambda s: s.texts(YES))
    click_centre(yes[0])
    thoughts = game.wait_for("the thoughts of an exercise", lambda s: s.thoughts())
    step(f"exercise running with {len(thoughts)} thoughts")


def choose_esci(game):
    menu_roles = (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU)
    menu = game.wait_for("the File menu", lambda s: next(
        (n for n in s.nodes if n.name == "File" and n.role in menu_roles), None))
    click_centre(menu)

    def esci_item(_snap):
        try:
            windows = [w for w in game.app if w is not None and is_showing(w)]
        except Exception:
            return None
        for window in windows:  # the open menu is a window of its own
            for acc, rect in nodes_below(window):
                try:
                    if acc.name == "Esci" and not rect.empty:
                        return acc, rect
                except Exception:
                    continue
        return None
    _, rect = game.wait_for("the command Esci in the open menu", esci_item)
    click(rect.centre(), f"'Esci' {rect}")


def menu_command(acc, name, depth=0):
    """The menu command named name below acc, in a menu open or not."""
    try:
        children = list(acc) if depth < 30 else []
    except Exception:
        return None
    for child in children:
        try:
            if child is None:
                continue
            if child.name == name and child.getRole() == pyatspi.ROLE_MENU_ITEM:
                return child
        except Exception:
            continue
        found = menu_command(child, name, depth + 1)
        if found is not None:
            return found
    return None


def press_if_offered(game, acc, what):
    """Calls the object's press action, if it offers one; tells whether it did."""
    if acc is None:
        game.fail(f"the main window has no {what}")
    try:
        action = acc.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
    except NotImplementedError:
        names = []
    if "press" not in names:
        step(f"{what} offers no press action")
        return False
    done = action.doAction(names.index("press"))
    step(f"pressed {what} by its press action: answered {done}")
    return True


def minimise_main(game):
    wid = x_window(MAIN_TITLE)
    subprocess.run(["xdotool", "windowminimize", wid], check=True, timeout=5)
    deadline = time.monotonic() + STEP_TIMEOUT
    while "Iconic" not in xprop(wid, "WM_STATE"):
        if time.monotonic() > deadline:
            game.fail(f"the window manager did not minimise the main window {wid}")
        time.sleep(0.02)
    step(f"the main window {wid} is minimised")


def press_behind(game, watch):
    """Presses what lies behind the farewell window, which must read as
    unusable there; nothing may open."""
    yes = next((n.acc for n in game.look().nodes if n.name == YES), None)
    for acc, what in ((menu_command(game.window, "Opzioni"), "File > Opzioni"),
                      (menu_command(game.window, "Esci"), "File > Esci"),
                      (yes, "the invitation's SI")):
        if acc is not None and acc.getState().contains(pyatspi.STATE_ENABLED):
            game.fail(f"{what} reads as usable behind the farewell window")
        press_if_offered(game, acc, what)

    def nothing_opened():
        if windows_titled(game, "Opzioni"):
            game.fail("the options dialog opened behind the farewell window")
        if game.look().thoughts():
            game.fail("an exercise started behind the farewell window")
    watch.hold(SETTLE, nothing_opened)
    step("nothing opened or started behind the farewell window")


def enter(game, entry):
    if entry == "esci-running":
        start_exercise(game)
    if entry == "no":
        no = game.wait_for("the invitation's NO", lambda s: s.texts(NO))
        click_centre(no[0])
    elif entry in ("esci", "esci-running"):
        choose_esci(game)
    elif entry == "esci-minimised":
        minimise_main(game)
        if not press_if_offered(game, menu_command(game.window, "Esci"), "File > Esci"):
            game.fail("File > Esci offers no press action with the main window minimised")
    elif entry == "close-button":
        wid = x_window(MAIN_TITLE)
        click(close_button(wid), f"the close button of the main window {wid}")
    elif entry == "alt-f4":
        alt_f4(x_window(MAIN_TITLE), "the main window")


def thought_rects(game):
    rects = {}
    for n in game.look().thoughts():
        try:
            r = n.fresh_rect()
            rects[n.name] = (r.x, r.y)
        except Exception:
            continue
    return rects


class Watch:
    """Counts the farewell windows at every look; the most ever seen must be 1."""

    def __init__(self, game, main_behind=True):
        self.game = game
        self.most = 0
        self.main_behind = main_behind  # False: the main window stays minimised

    def count(self):
        n = len(windows_titled(self.game, FAREWELL_TITLE))
        self.most = max(self.most, n)
        if n > 1:
            self.game.fail(f"{n} farewell windows titled {FAREWELL_TITLE!r} are showing")
        return n

    def hold(self, seconds, also=None):
        """Looks for the given time: one farewell window, the main window behind it."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if not self.game.alive():
                raise TestFailure("the game ended while the farewell window should stay")
            if self.count() != 1:
                self.game.fail("the farewell window went away")
            if self.main_behind and not windows_titled(self.game, MAIN_TITLE):
                self.game.fail("the main window is no longer showing behind the farewell window")
            if also:
                also()
            time.sleep(0.05)


def farewell_controls(game):
    window = windows_titled(game, FAREWELL_TITLE)[0]
    nodes = nodes_below(window)
    return window, extents(window), nodes


def named(nodes, predicate, what):
    for acc, rect in nodes:
        try:
            if predicate(acc.name or ""):
                return acc, rect
        except Exception:
            continue
    raise TestFailure(f"the farewell window shows no {what}; it shows "
                      + ", ".join(repr(a.name) for a, _ in nodes))


def leave(game, way):
    _, window_rect, nodes = farewell_controls(game)
    tiger = named(nodes, lambda n: n == TIGER, f"picture {TIGER!r}")
    tobbo = named(nodes, lambda n: n == TOBBO, f"picture {TOBBO!r}")
    dedication = named(nodes, lambda n: n.startswith(DEDICATION_START), "dedication")
    address = named(nodes, lambda n: bool(ADDRESS_RE.match(n)), "address on an example domain")
    controls = [tiger, tobbo, dedication, address]
    if way == "background":
        point = free_point(window_rect, [r for _, r in controls])
        where = "the farewell window's background"
    elif way == "tiger":
        # The tiger is cut off by the window's edges and lies under the dedication.
        visible = intersection(tiger[1], window_rect)
        point = free_point(visible, [dedication[1], address[1], tobbo[1]])
        where = f"the tiger, visible part {visible}"
    elif way in ("tobbo", "dedication", "address"):
        acc, rect = {"tobbo": tobbo, "dedication": dedication, "address": address}[way]
        point = rect.centre()  # nothing lies over these three
        where = f"{acc.name!r} {rect}"
    elif way == "close-button":
        wid = x_window(FAREWELL_TITLE)
        point = close_button(wid)
        where = f"the close button of the farewell window {wid}"
    else:
        alt_f4(x_window(FAREWELL_TITLE), "the farewell window")
        return
    if point is None:
        game.fail(f"no free point to click on {where}")
    click(point, where)


def run(game, entry, way, keys, frame, main_close, behind):
    step(f"waiting for the window {MAIN_TITLE!r} of pid {game.pid}")
    game.attach()
    watch = Watch(game, main_behind=entry != "esci-minimised")
    if watch.count():
        game.fail("a farewell window is showing before any way out was taken")

    enter(game, entry)
    appeared = lambda _s: watch.count() == 1
    what = f"the farewell window {FAREWELL_TITLE!r}"
    try:
        game.wait_for(what, appeared, KEY_RETRY if entry == "alt-f4" else STEP_TIMEOUT)
    except TestFailure:
        if entry != "alt-f4" or not game.alive() or watch.most:
            raise
        step("Alt+F4 on the main window changed nothing: pressing it once more")
        alt_f4(x_window(MAIN_TITLE), "the main window")
        game.wait_for(what, appeared)
    step("the farewell window is showing, the main window behind it")

    if entry == "esci-running":
        before = thought_rects(game)
        if not before:
            game.fail("no thoughts are showing behind the farewell window")
        moved = []

        def thoughts_moved():
            now = thought_rects(game)
            if any(name in before and now[name] != before[name] for name in now):
                moved.append(True)
        deadline = time.monotonic() + MOVE_TIMEOUT
        while not moved and time.monotonic() < deadline:
            watch.hold(0.1, thoughts_moved)
        if not moved:
            game.fail(f"the thoughts stood still behind the farewell window: {before}")
        step("the thoughts go on moving behind the farewell window")

    watch.hold(SETTLE)
    if frame:
        check_frame(game, watch)
    if keys:
        wid = x_window(FAREWELL_TITLE)
        activate(wid)
        subprocess.run(["xdotool", "key", "Return", "Escape", "KP_Enter"], check=True, timeout=5)
        step("pressed Enter, Esc and keypad Enter on the farewell window")
        watch.hold(SETTLE)
        step("the farewell window stays and the game goes on")
    if behind:
        press_behind(game, watch)
    if main_close:
        wid = x_window(MAIN_TITLE)
        click(close_button(wid), f"the close button of the main window {wid}")
        watch.hold(SETTLE)
        step("nothing happened: still one farewell window, over the main window")

    leave(game, way)
    left = time.monotonic()
    deadline = left + EXIT_TIMEOUT
    pressed_again = way != "alt-f4"
    while game.alive():
        watch.count()  # the game's objects may be going already: no window counts then
        if not pressed_again and time.monotonic() > left + KEY_RETRY and watch.count() == 1:
            pressed_again = True
            step("Alt+F4 on the farewell window changed nothing: pressing it once more")
            alt_f4(x_window(FAREWELL_TITLE), "the farewell window")
            deadline = time.monotonic() + EXIT_TIMEOUT
        if time.monotonic() > deadline:
            game.fail(f"the game was still running {EXIT_TIMEOUT:.0f} s after the way out (X focus "
                      f"on {xdotool('getwindowfocus')}, active {xdotool('getactivewindow')})")
        time.sleep(0.02)
    step(f"the game ended; at most {watch.most} farewell window was ever showing")


def main():
    parser = arguments(__doc__.splitlines()[0])
    parser.add_argument("--entry", choices=ENTRIES, required=True)
    parser.add_argument("--way", choices=WAYS, required=True)
    parser.add_argument("--keys", action="store_true", help="press Enter and Esc first")
    parser.add_argument("--frame", action="store_true", help="check the frame first")
    parser.add_argument("--main-close", action="store_true",
                        help="click the main window's close button first")
    parser.add_argument("--press-behind", action="store_true",
                        help="press the main window's commands and SI first")
    args = parser.parse_args()
    return run_test(args, lambda game: run(game, args.entry, args.way, args.keys, args.frame,
                                           args.main_close, args.press_behind))


if __name__ == "__main__":
    sys.exit(main())
