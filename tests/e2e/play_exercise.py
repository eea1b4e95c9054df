#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays one whole exercise of Contarelle the way a child would.

The controls are found in the accessibility tree (AT-SPI, through Qt's bridge)
by role and text, and clicked with real X pointer events (xdotool) inside the
on-screen rectangle the tree reports: at its centre, or for the flying
thoughts at the point nearest the centre that no other object covers.

  invitation -> "SI" -> a wrong thought ("NO") -> the right thought ("OK")
  -> "OK" -> invitation again.

Normally started by run.sh, which provides the X server and the buses.
"""

import sys

from screen import (
    WINDOW_TITLE,
    NO,
    RESULT_RE,
    DIGITS_RE,
    STEP_TIMEOUT,
    TestFailure,
    step,
    Rect,
    arguments,
    run_test,
    click_moving,
    click_centre,
)

QUESTION = "Vuoi fare i conti con me?"
YES = "SI"
OK = "OK"
HAPPY_PICTURE = "Tobbo sorridente"
THINKING_PICTURE = "Tobbo pensieroso"
THOUGHT_COUNT = 7
NO_TIMEOUT = 2.0       # the "NO" of a wrong answer shows up at once, for ~1.3 s
MISSED_TIMEOUT = 1.5   # after a click that surely missed its moving target
SPREAD_TIMEOUT = 12.0  # for the thoughts to leave each other room
CLICK_ATTEMPTS = 5     # thoughts move: a click can miss
MOTION_MARGIN = 4      # px a thought can move between reading and clicking
WRONG_CLICK_MARGIN = 10  # px kept from the right thought when aiming at a wrong one


def free_point(target, obstacles, area_rect):
    """The point of target nearest its centre that keeps MOTION_MARGIN px from
    its border and the given margin from every (rect, margin) obstacle."""
    cx, cy = target.centre()
    inner = target.grown(-MOTION_MARGIN)
    if inner.empty:
        inner = Rect(cx, cy, 1, 1)
    best = None
    for py in range(inner.y, inner.y + inner.h, 2):
        for px in range(inner.x, inner.x + inner.w, 2):
            if area_rect is not None and not area_rect.grown(-MOTION_MARGIN).contains(px, py):
                continue
            if any(rect.grown(margin).contains(px, py) for rect, margin in obstacles):
                continue
            distance = (px - cx) ** 2 + (py - cy) ** 2
            if best is None or distance < best[0]:
                best = (distance, px, py)
    return None if best is None else best[1:]


# --- the screens -------------------------------------------------------------

def invitation(snap):
    """True when the invitation is showing and nothing of an exercise is left."""
    return (snap.has_text(QUESTION) and snap.has_text(YES) and snap.has_text(NO)
            and snap.picture(HAPPY_PICTURE) is not None
            and not snap.has_text(OK) and not snap.cloud_texts() and not snap.thoughts())


def exercise_running(snap):
    op = snap.operation()
    if (op is None or snap.has_text(YES) or snap.has_text(QUESTION) or snap.has_text(OK)
            or snap.picture(THINKING_PICTURE) is None or len(snap.thoughts()) != THOUGHT_COUNT):
        return None
    return op


def solved(expected_cloud):
    def condition(snap):
        return (snap.has_text(expected_cloud) and snap.has_text(OK) and not snap.thoughts())
    return condition


def right_and_wrong(snap, product):
    thoughts = snap.thoughts()
    right = [t for t in thoughts if int(t.name) == product]
    wrong = [t for t in thoughts if int(t.name) != product]
    return right, wrong


def obstacles_for(snap, thought):
    """Everything showing that could catch a click meant for the thought:
    all but the thought itself, its containers and the (moving) thoughts,
    which the caller adds with fresh rectangles."""
    containers = set(id(n) for n in thought.ancestors())
    return [(n.rect, MOTION_MARGIN) for n in snap.nodes
            if n is not thought and id(n) not in containers
            and not (n.is_text and DIGITS_RE.match(n.name))]


def aim(game, product, want_wrong):
    """Waits until a thought can be clicked without hitting anything else.

    With want_wrong the target is any wrong thought, and the point must stay
    well away from the right one; otherwise the target is the right thought
    and the point must not touch any other label, nor a thought stacked above
    it. The rectangles are read right before returning, since the thoughts
    keep moving.
    Returns (thought, its rectangle, point).
    """
    area = game.last.area()
    area_rect = area.rect if area else None

    def condition(snap):
        right, wrong = right_and_wrong(snap, product)
        if len(right) != 1:
            game.fail(f"expected exactly one thought showing {product}, found {len(right)}")
        try:
            right_rect = right[0].fresh_rect()
            wrong_rects = [(w, w.fresh_rect()) for w in wrong]
        except Exception:
            return None  # hidden in the meantime: look again
        if want_wrong:
            for w, rect in wrong_rects:
                if rect.intersects(right_rect.grown(MOTION_MARGIN)):
                    continue
                point = free_point(rect, obstacles_for(snap, w) + [(right_rect, WRONG_CLICK_MARGIN)],
                                   area_rect)
                if point:
                    return w, rect, point
            return None
        # The play area's children are read bottom to top, as it stacks them:
        # only a thought above the right one can catch a click meant for it.
        # Two thoughts flying alike may overlap for the whole exercise, and
        # one hidden below the other for long comes to the front.
        thoughts = snap.thoughts()
        above = thoughts[thoughts.index(right[0]) + 1:]
        obstacles = obstacles_for(snap, right[0]) + [
            (rect, MOTION_MARGIN) for w, rect in wrong_rects if any(w is a for a in above)]
        point = free_point(right_rect, obstacles, area_rect)
        return (right[0], right_rect, point) if point else None

    what = ("a wrong thought well away from the right one" if want_wrong
            else "the right thought clear of the other thoughts")
    return game.wait_for(what, condition, SPREAD_TIMEOUT)


def click_thought(game, product, want_wrong, what, condition, timeout):
    """Clicks a wrong thought, or the right one, until condition(snapshot) holds.
    A click that nothing answered, while the exercise goes on, missed its
    moving target and is tried again: the pointer seen on the thought right
    after the click does not prove a hit, since the click may reach the game
    through the display servers only after the thought has left the point.
    Exact hit-testing is the unit tests' to prove; here, the way of real input."""
    kind = "wrong thought" if want_wrong else "right thought"
    on_it = 0
    for attempt in range(1, CLICK_ATTEMPTS + 1):
        thought, rect, point = aim(game, product, want_wrong=want_wrong)
        landed = click_moving(thought, rect, point, f"{kind} (attempt {attempt})")
        try:
            game.wait_for(what(thought), condition,
                          timeout=MISSED_TIMEOUT if landed is False else timeout)
            return thought
        except TestFailure:
            if not exercise_running(game.look()):
                raise
            if landed:
                on_it += 1
                step("  nothing answered, though the pointer was on the thought right after "
                     "the click: counted as a miss")
    game.fail(f"{CLICK_ATTEMPTS} clicks in a row on the {kind} ({product} is right) had no answer; "
              f"the pointer was on the thought right after {on_it} of them")


def play(game):
    step(f"waiting for the window {WINDOW_TITLE!r} of pid {game.pid}")
    game.attach()
    step(f"found application {game.app.name!r}, window {game.window.name!r}")

    # 1. The invitation.
    game.wait_for("the invitation (question, SI, NO, smiling Tobbo)", invitation)
    area = game.last.area()
    if area is None:
        game.fail("the play area is not showing inside the window")
    step(f"invitation showing; play area at {area.rect}")

    # 2. "SI" starts an exercise.
    yes = game.last.texts(YES)
    if len(yes) != 1:
        game.fail(f"expected one showing {YES!r}, found {len(yes)}")
    click_centre(yes[0])
    cloud, a, b = game.wait_for("an exercise: cloud 'a x b', 7 thoughts, thinking Tobbo, no SI/NO",
                                exercise_running)
    product = a * b
    if game.last.has_text(NO):
        game.fail(f"{NO!r} is still showing after the exercise started")
    step(f"exercise started: cloud {cloud.name!r}, thoughts "
         f"{sorted(int(t.name) for t in game.last.thoughts())}")
    right, _ = right_and_wrong(game.last, product)
    if len(right) != 1:
        game.fail(f"expected exactly one thought showing {product}, found {len(right)}")

    # The thoughts fly: the right one must not stay where it was.
    start_rect = right[0].fresh_rect()

    def moved(snap):
        r = right[0].fresh_rect()
        return (r.x, r.y) != (start_rect.x, start_rect.y)
    game.wait_for(f"the thought {product} to move away from {start_rect}", moved, timeout=2.0)

    # 3. A wrong thought: "NO", and the exercise goes on.
    wrong = click_thought(game, product, True,
                          lambda t: f"{NO!r} after clicking the wrong thought {t.name}",
                          lambda snap: snap.has_text(NO) or snap.has_text(OK), NO_TIMEOUT)
    snap = game.last
    if snap.has_text(OK) or any(RESULT_RE.match(n.name) for n in snap.cloud_texts()):
        game.fail(f"a wrong answer ({wrong.name}, expected {product}) was accepted")
    if not exercise_running(snap) or snap.operation()[1:] != (a, b):
        game.fail(f"after a wrong answer the exercise {a} x {b} is no longer running")
    step(f"{NO!r} showing, exercise {a} x {b} still running with {len(snap.thoughts())} thoughts")

    # 4. The right thought ends the exercise.
    expected_cloud = f"{a} x {b} = {product}"
    click_thought(game, product, False,
                  lambda t: f"cloud {expected_cloud!r}, {OK!r} and no thoughts after clicking {product}",
                  solved(expected_cloud), STEP_TIMEOUT)
    step(f"solved: cloud {expected_cloud!r}, {OK!r} showing, no thoughts left")

    # 5. "OK" brings the invitation back.
    ok = game.last.texts(OK)
    if len(ok) != 1:
        game.fail(f"expected one showing {OK!r}, found {len(ok)}")
    click_centre(ok[0])
    game.wait_for("the invitation again (question, SI, NO, smiling Tobbo; no OK, no cloud)", invitation)
    step("invitation showing again")


def main():
    parser = arguments(__doc__.splitlines()[0])
    args = parser.parse_args()
    return run_test(args, play)


if __name__ == "__main__":
    sys.exit(main())
