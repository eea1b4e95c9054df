#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs every benchmark of the game beside its plain-Qt baseline and prints
each figure, its baseline and their ratio, with the target where there is one.

  report.py BUILD_DIR [--repetitions N] [--runs N] [--play-seconds S]
            [--play-rounds N] [--only micro|start|play]

Three kinds of figures, each pair measured in the same run:
  micro  Google Benchmark programs (offscreen): the median of N repetitions,
         those of the game and of its baseline taken in turns.
  start  the real game and a bare main window started N times each, in turn,
         on a private Xvfb without a window manager: the time from the fork
         to the first drawing into the mapped window (bench/firstframe, X
         DAMAGE extension) and the peak resident size (rusage of the child);
         medians.
  play   CPU seconds (the scheduler's count of every thread, in ns) over S
         seconds of flight with 99 thoughts, on Xvfb under openbox, the game
         and its floor at the same time on two sessions, N rounds, medians: at the design size on
         a 1280 x 1024 screen, then maximised on a 3840 x 2160 one. The game is
         set to 99 thoughts through File > Opzioni with real key presses and
         its "SI" clicked (xdotool), as a user would, then Tab pressed, so
         that the focus ring follows a moving thought; the baselines fly from
         the start. The floor is one panel repainted whole once a tick.
         Each step waits for what the screen shows (the menu mapped, the
         dialog with the keyboard, the window maximised, the numbers flying
         and the rest of the window drawn), read from the X server: the
         screen's pixels through the screengrab program of the tests, so
         that nothing is asked of the programs measured.
"""

import argparse
import contextlib
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import pixels  # noqa: E402  (what the screen shows)
import xwindow  # noqa: E402  (maximising through the window manager)


def line(name, value, base, unit, target=None, note=None, digits=2):
    ratio = value / base if base else float("nan")
    tail = f"(target <= {target})" if target is not None else f"({note or 'no target'})"
    print(f"{name}: {value:.{digits}f} {unit}, baseline: {base:.{digits}f} {unit}, "
          f"ratio: {ratio:.2f} {tail}", flush=True)


# --- micro-benchmarks -----------------------------------------------------------

def medians(binary, repetitions):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    # Repetitions of the game and of its baseline take turns, so that a busy
    # moment of the machine falls on both alike.
    out = subprocess.run([binary, f"--benchmark_repetitions={repetitions}",
                          "--benchmark_enable_random_interleaving=true",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         env=env, check=True, capture_output=True, text=True).stdout
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    result = {}
    for row in json.loads(out)["benchmarks"]:
        if row.get("aggregate_name") == "median":
            result[row["run_name"]] = row["real_time"] * scale[row["time_unit"]]
    return result


def micro(build, repetitions):
    print(f"# One tick, Avvio and the layout: median wall time of {repetitions} repetitions, "
          "offscreen")
    t = medians(os.path.join(build, "bench", "bench_tempo"), repetitions)
    a = medians(os.path.join(build, "bench", "bench_avvio"), repetitions)
    line("tick, 99 thoughts, logic", t["BM_Tempo_Logic"], t["BM_Panel_Logic"], "µs", 1.25)
    line("tick, 99 thoughts, logic + repaint into an image", t["BM_Tempo_Paint"],
         t["BM_Panel_Paint"], "µs", 1.25)
    line("tick, 99 plain QLabels moved (for information)", t["BM_PlainQtLabels"],
         t["BM_Panel_Logic"], "µs", note="information")
    line("Avvio, Nmax 99", a["BM_Avvio"], a["BM_Panel_Load"], "µs")
    line("layout (Form_Resize), 99 thoughts flying", a["BM_Layout"], a["BM_Plain_Layout"], "µs")


# --- X sessions --------------------------------------------------------------------

class XSession:
    """A private Xvfb, optionally with openbox, for the duration of a with-block;
    with a grabber (the screengrab program), `pixels` reads its screen."""

    def __init__(self, wm=False, screen="1280x1024", grabber=None):
        self.wm = wm
        self.screen = screen
        self.grabber = grabber
        self.procs = []
        self.dir = None
        self.pixels = None

    def __enter__(self):
        try:
            return self._start()
        except BaseException:
            self.__exit__()  # what did start stops, and its folder goes
            raise

    def _start(self):
        self.dir = tempfile.mkdtemp(prefix="contarelle-bench.")
        os.mkdir(os.path.join(self.dir, "runtime"), 0o700)
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{self.screen}x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(write,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self.procs.append(xvfb)
        with os.fdopen(read) as display:
            number = display.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER")
                    and not k.startswith("QT_")}
        self.env.update(DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=os.path.join(self.dir, "runtime"))
        # A session bus of its own, as a desktop has. Without one, every start
        # of a Qt program runs dbus-launch to find or start a bus for the
        # display, and waits for it: 10 to 30 ms that vary from start to start,
        # and a dbus-daemon left running after the session.
        read, write = os.pipe()
        self.procs.append(subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
             f"--print-address={write}"], pass_fds=(write,), env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        os.close(write)
        with os.fdopen(read) as address:
            bus = address.readline().strip()
        if not bus:
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus
        if self.grabber:
            self.pixels = pixels.Screen(self.grabber, self.env)
        if self.wm:
            self.procs.append(subprocess.Popen(
                ["openbox", "--sm-disable", "--config-file", "/dev/null"], env=self.env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            deadline = time.monotonic() + 10
            while b"window id" not in subprocess.run(
                    ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                    capture_output=True).stdout:
                if time.monotonic() > deadline:
                    raise RuntimeError("openbox did not start")
                time.sleep(0.1)
        return self

    def __exit__(self, *_):
        for proc in reversed(self.procs):
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        if self.dir:
            shutil.rmtree(self.dir, ignore_errors=True)

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env, check=check, capture_output=True,
                              text=True, timeout=30).stdout

    @contextlib.contextmanager
    def current(self):
        """This session's display for the helpers that take DISPLAY from the
        environment (xwindow), for the duration of a with-block."""
        saved = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = self.env["DISPLAY"]
        try:
            yield
        finally:
            if saved is None:
                del os.environ["DISPLAY"]
            else:
                os.environ["DISPLAY"] = saved


def start(build, runs):
    print(f"# Start-up to the first shown frame and peak memory: medians of {runs} starts each, "
          "Xvfb without a window manager")
    programs = {"game": [os.path.join(build, "contarelle")],
                "bare": [os.path.join(build, "bench", "bare_window")]}
    frames = {k: [] for k in programs}
    memory = {k: [] for k in programs}
    firstframe = os.path.join(build, "bench", "firstframe")
    with XSession() as x:
        for _ in range(runs):
            for name, command in programs.items():
                out = x.run(firstframe, "--settle", "300", *command)
                fields = dict(f.split("=") for f in out.split())
                frames[name].append(float(fields["frame_ms"]))
                memory[name].append(int(fields["maxrss_kb"]) / 1024)
    for name in programs:
        print(f"  {name}: first frame {min(frames[name]):.1f} to {max(frames[name]):.1f} ms, "
              f"peak memory {min(memory[name]):.1f} to {max(memory[name]):.1f} MB")
    line("start-up to the first shown frame", statistics.median(frames["game"]),
         statistics.median(frames["bare"]), "ms", 1.15)
    line("peak memory (ru_maxrss)", statistics.median(memory["game"]),
         statistics.median(memory["bare"]), "MB", 1.1)


# --- play ----------------------------------------------------------------------------

def thread_times(pid):
    """Nanoseconds on a CPU of each live thread of the process, by thread id.

    /proc/PID/stat counts in clock ticks (10 ms), a twentieth of what the
    flight uses in a second; the scheduler's own count is exact."""
    times = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as stat:
                times[tid] = int(stat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended while the folder was read
    return times


def cpu_since(pid, before):
    """CPU seconds the process used since the thread_times() `before`."""
    now = thread_times(pid)
    return sum(ns - before.get(tid, 0) for tid, ns in now.items()) / 1e9


def top_window(x, pid, timeout=30):
    # xdotool's search ends with status 1 when a window it is reading goes away
    # under it (BadWindow), as the windows of a program just started or just
    # ended may: look again until the program's window is found.
    deadline = time.monotonic() + timeout
    while True:
        out = x.run("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False).split()
        if out:
            return out[0]
        if time.monotonic() > deadline:
            raise RuntimeError(f"no visible window of process {pid} within {timeout} s")
        time.sleep(0.1)


def geometry(x, window):
    shell = x.run("xdotool", "getwindowgeometry", "--shell", window)
    return {k: int(v) for k, v in (f.split("=") for f in shell.split())}


def frame_extents(x, window):
    out = x.run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False)
    if "=" not in out:
        return 0, 0, 0, 0
    return tuple(int(v) for v in out.split("=")[1].split(","))


def shows(x, title):
    return x.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$", check=False).strip()


def wait_until(what, condition, timeout=10):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(f"timed out waiting for {what}")
        time.sleep(0.1)


def windows_of(x, pid):
    """The ids of the process's visible windows, its menus' included."""
    return set(x.run("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False).split())


def has_keyboard(x, title):
    """Whether the window with that title has the keyboard focus."""
    focus = x.run("xdotool", "getwindowfocus", check=False).strip()
    return bool(focus) and focus in shows(x, title).split()


def client_rect(x, window):
    """The window's client area on the screen, menu bar included."""
    with x.current():
        return xwindow.client_rect(int(window))


def play_area(x, window, menu_bar):
    """The game's play area in its client window: placed from the window's
    outer size, below the menu bar."""
    g = geometry(x, window)
    left, right, top, bottom = frame_extents(x, window)
    outer_w = g["WIDTH"] + left + right
    outer_h = g["HEIGHT"] + top + bottom
    return xwindow.Rect(int(0.4 * outer_w + 2), int(menu_bar + 0.4 * outer_h + 2),
                        int(0.55 * outer_w), int(0.5 * outer_h))


def menu_bar_height(x, proc):
    # The client area is 608 pixels high at the design size, as first shown.
    return geometry(x, top_window(x, proc.pid))["HEIGHT"] - 608


def fly_game(x, proc, menu_bar):
    """File > Opzioni, 99 thoughts, Enter, then "SI": as a user would. Returns
    once the thoughts fly and the rest of the window stands drawn."""
    window = top_window(x, proc.pid)
    x.run("xdotool", "windowactivate", "--sync", window, check=False)
    shown = windows_of(x, proc.pid)
    x.run("xdotool", "mousemove", "--window", window, "20", str(menu_bar // 2), "click", "1")
    wait_until("the File menu to open", lambda: windows_of(x, proc.pid) - shown)
    x.run("xdotool", "key", "o")
    wait_until("the options dialog", lambda: shows(x, "Opzioni"))
    wait_until("the options dialog to take the keyboard", lambda: has_keyboard(x, "Opzioni"))
    x.run("xdotool", "key", "--delay", "30", "ctrl+a")
    x.run("xdotool", "type", "--delay", "30", "99")
    x.run("xdotool", "key", "Return")
    wait_until("the options dialog to close", lambda: not shows(x, "Opzioni"))
    if shows(x, "Numerandia"):
        raise RuntimeError("the options dialog refused 99 thoughts")
    # "SI" lies in the play area at 0.3 of its width, halfway down.
    area = play_area(x, window, menu_bar)
    client = client_rect(x, window)
    if pixels.still(x.pixels, client, 10) is None:
        raise RuntimeError("the invitation did not stand still on the screen")
    inside = xwindow.Rect(client.x + area.x + 4, client.y + area.y + 4, area.w - 8, area.h - 8)
    invitation = x.pixels.grab(inside)
    si_x = int(area.x + 0.3 * area.w + 15)
    si_y = int(area.y + area.h / 2)
    x.run("xdotool", "mousemove", "--window", window, str(si_x), str(si_y), "click", "1")
    x.run("xdotool", "mousemove", "0", "0")  # out of the way of the thoughts
    # Tab: the keyboard in use, the focus ring drawn round a moving thought.
    x.run("xdotool", "key", "Tab")
    # The exercise drawn once changes the play area once; flying thoughts
    # change it at every tick.
    if not pixels.changing(x.pixels, inside, 3, 10, unlike=invitation):
        raise RuntimeError("the thoughts do not fly after the click on SI")
    # Tobbo thinking and the multiplication in the cloud, drawn.
    around = xwindow.Rect(area.x - 4, area.y - 4, area.w + 8, area.h + 8)
    if pixels.still(x.pixels, client, 10, apart_from=around) is None:
        raise RuntimeError("the window around the flying thoughts did not stand still")


def wait_flying(x, proc, name):
    """Returns once the numbers of a baseline, which fly from the start, fly."""
    if not pixels.changing(x.pixels, client_rect(x, top_window(x, proc.pid)), 3, 10):
        raise RuntimeError(f"the numbers of {name} do not fly")


def maximise(x, proc):
    window = int(top_window(x, proc.pid))
    with x.current():
        xwindow.maximise(window)

        def maximised():
            state = xwindow.net_wm_state(window)
            outer = xwindow.outer_rect(window)
            return ("_NET_WM_STATE_MAXIMIZED_VERT" in state
                    and "_NET_WM_STATE_MAXIMIZED_HORZ" in state
                    and (outer.w, outer.h) == xwindow.root_size())
        wait_until("the window to fill the screen", maximised)


def fly_together(sessions, programs, seconds, maximised):
    """Starts each program on its own session and, once all of them fly, the CPU
    seconds each uses over the same `seconds`."""
    procs = {}
    try:
        for name, command in programs.items():
            x = sessions[name]
            proc = procs[name] = subprocess.Popen(command, env=x.env, stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL)
            top_window(x, proc.pid)
            menu_bar = menu_bar_height(x, proc)
            if maximised:
                maximise(x, proc)
            if name == "game":
                fly_game(x, proc, menu_bar)
            else:
                wait_flying(x, proc, name)
        before = {name: thread_times(proc.pid) for name, proc in procs.items()}
        time.sleep(seconds)  # the span measured
        return {name: cpu_since(proc.pid, before[name]) for name, proc in procs.items()}
    finally:
        for proc in procs.values():
            proc.send_signal(signal.SIGTERM)
        for proc in procs.values():
            proc.wait(10)


def fly(build, screen, seconds, maximised, rounds):
    """CPU seconds of each program over `seconds` of flight, a list of one per round.

    The game and its floor fly at the same time, each on an Xvfb of its own,
    so that a busy moment of the machine falls on both alike; each round is a
    new exercise of the game. The two programs given for information fly
    once, together."""
    def path(*parts):
        return os.path.join(build, *parts)

    pairs = [{"game": [path("contarelle")], "whole": [path("bench", "flying_panel"), "--whole"]}] * rounds
    pairs.append({"panel": [path("bench", "flying_panel")], "labels": [path("bench", "flying_labels")]})
    used = {}
    grabber = path("tests", "screengrab")
    with XSession(wm=True, screen=screen, grabber=grabber) as one, \
            XSession(wm=True, screen=screen, grabber=grabber) as other:
        for programs in pairs:
            sessions = dict(zip(programs, (one, other)))
            for name, cpu in fly_together(sessions, programs, seconds, maximised).items():
                used.setdefault(name, []).append(cpu)
            print("  " + ", ".join(f"{name}: {used[name][-1]:.3f} CPU s" for name in programs),
                  flush=True)
    return used


def play(build, seconds, rounds):
    for maximised, screen, where in ((False, "1280x1024", "design size"),
                                     (True, "3840x2160", "maximised on 3840 x 2160")):
        print(f"# CPU seconds per {seconds:g} s of flight with 99 thoughts, {where}, "
              f"Xvfb under openbox: the game and its floor at the same time, medians of {rounds}")
        used = fly(build, screen, seconds, maximised, rounds)
        game = statistics.median(used["game"])
        line(f"motion CPU per {seconds:g} s, 99 thoughts, {where}", game,
             statistics.median(used["whole"]), "CPU s", 1.10, digits=3)
        line(f"motion CPU per {seconds:g} s, {where}, against each number's boxes asked for",
             game, used["panel"][0], "CPU s", note="information", digits=3)
        line(f"motion CPU per {seconds:g} s, {where}, against 99 plain QLabels", game,
             used["labels"][0], "CPU s", note="information", digits=3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the build folder (build-release)")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--play-seconds", type=float, default=10.0)
    parser.add_argument("--play-rounds", type=int, default=5)
    parser.add_argument("--only", choices=("micro", "start", "play"))
    args = parser.parse_args()
    if args.only in (None, "micro"):
        micro(args.build, args.repetitions)
    if args.only in (None, "start"):
        start(args.build, args.runs)
    if args.only in (None, "play"):
        play(args.build, args.play_seconds, args.play_rounds)
    return 0


if __name__ == "__main__":
    sys.exit(main())
