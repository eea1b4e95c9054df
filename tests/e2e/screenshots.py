#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Takes the pictures of the README: the invitation, a running exercise, a
solved one, the options dialog with a message, and the farewell window.

The game is played with real clicks and keys, as in the end-to-end tests; each
picture is the screen under the windows it shows, frames and title bars
included. The last click, on the farewell window, ends the game.

Normally started by script/screenshots through run.sh --wm --expect-exit.
"""

import os
import subprocess
import sys

import pixels
from screen import arguments, run_test, Rect, click, click_centre, extents, step
from play_exercise import invitation, exercise_running, solved, click_thought
from options_dialog import top_window, with_speed_message
from wm import x_window, client_rect, frame_extents

MAIN_TITLE = "Contarelle"


def framed(title):
    """The window with that title, frame and title bar included."""
    wid = x_window(title)
    rect = client_rect(wid)
    left, right, top, bottom = frame_extents(wid)
    return Rect(rect.x - left, rect.y - top, rect.w + left + right, rect.h + top + bottom)


def union(*rects):
    x0 = min(r.x for r in rects)
    y0 = min(r.y for r in rects)
    x1 = max(r.x + r.w for r in rects)
    y1 = max(r.y + r.h for r in rects)
    return Rect(x0, y0, x1 - x0, y1 - y0)


def apart(thoughts, margin=4):
    """True when no two of the thoughts touch: they have spread out."""
    rects = [t.rect.grown(margin) for t in thoughts]
    return all(not a.intersects(b) for i, a in enumerate(rects) for b in rects[i + 1:])


class Camera:
    def __init__(self, game, grabber, out):
        self.game, self.grabber, self.out = game, grabber, out
        self.screen = pixels.Screen(grabber)
        os.makedirs(out, exist_ok=True)

    def shoot(self, name, rect, moving=False):
        """Saves the rectangle of the screen, once it stands still (the last
        repaint on the screen) unless something on it keeps moving."""
        if not moving and pixels.still(self.screen, rect, 5.0) is None:
            self.game.fail(f"{name}: the screen did not stand still within 5 s")
        path = os.path.join(self.out, name)
        subprocess.run([self.grabber, str(rect.x), str(rect.y), str(rect.w), str(rect.h), path],
                       check=True, timeout=10)
        step(f"saved {path} ({rect.w}x{rect.h})")


def pointer_away():
    """Out of the pictures: the screen's top left corner is no window's."""
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True, timeout=5)


def take(game, camera):
    game.attach()
    game.wait_for("the invitation", invitation)
    camera.shoot("invito.png", framed(MAIN_TITLE))

    click_centre(game.last.texts("SI")[0])
    _, a, b = game.wait_for("an exercise", exercise_running)
    game.wait_for("the thoughts spread out", lambda s: apart(s.thoughts()), 12.0)
    camera.shoot("esercizio.png", framed(MAIN_TITLE), moving=True)

    result = f"{a} x {b} = {a * b}"
    click_thought(game, a * b, False, lambda t: f"the cloud {result!r}", solved(result), 5.0)
    pointer_away()
    camera.shoot("risolto.png", framed(MAIN_TITLE))
    click_centre(game.look().texts("OK")[0])
    game.wait_for("the invitation again", invitation)

    with_speed_message(game, lambda _dialog, _message: camera.shoot(
        "opzioni.png", union(framed("Opzioni"), framed("Numerandia"))))

    click_centre(game.look().texts("NO")[0])
    farewell = game.wait_for("the farewell window", lambda _s: top_window(game, "Info"))
    pointer_away()
    camera.shoot("saluti.png", union(framed(MAIN_TITLE), framed("Info")))
    click(extents(farewell).centre(), "the farewell window: the game ends")


def main():
    parser = arguments(__doc__.splitlines()[0])
    parser.add_argument("--grabber", required=True, help="the screengrab program")
    parser.add_argument("--out", required=True, help="folder for the pictures")
    args = parser.parse_args()
    return run_test(args, lambda game: take(game, Camera(game, os.path.abspath(args.grabber),
                                                         os.path.abspath(args.out))))


if __name__ == "__main__":
    sys.exit(main())
