#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end test of Contarelle: starts the game on a private X server with its
# own D-Bus session and accessibility bus, optionally under a decorating window
# manager or inside a Wayland compositor, then lets a test script drive it
# through the accessibility tree and real pointer clicks.
#
# Usage: tests/e2e/run.sh [--wm | --wayland | --xwayland] [--compositor NAME] [--orca]
#                         [--expect-exit] [--screen WxH] [--env NAME=VALUE]... path/to/contarelle script.py [args...]
#   --wm           run openbox on the X server, so windows get frames and title bars
#   --wayland      run a Wayland compositor in a window of the X server (its X11
#                  back end takes the pointer and keys xdotool sends there) and the
#                  game in it on Qt's Wayland platform
#   --xwayland     the same compositor with its X server, XWayland, and the game on
#                  it through Qt's X11 platform, framed by the compositor's window
#                  manager
#   --compositor NAME  weston (the default), mutter (GNOME's) or kwin (Plasma's)
#   --orca         run the screen reader Orca (private settings, GSETTINGS_BACKEND=memory)
#                  with a speech-dispatcher of its own whose output module writes
#                  every text it is given to speak, one line each, to the file
#                  that E2E_SPEECH names; skipped (77) where Orca is missing
#   --expect-exit  the script ends the game: once it has passed, the game must
#                  end within a few seconds with status 0 and nothing on stderr
#   --screen WxH   the size of the X screen in pixels (default 1280x1024)
#   --env N=V      start the game with the environment variable N set to V
#                  (e.g. QT_SCALE_FACTOR=2); may be given more than once
#   --game-arg A   start the game with the argument A (e.g. --scansione=1);
#                  may be given more than once
# The script is called with --pid PID --time-limit SECONDS and its own
# arguments; E2E_GAME_STDERR names the file that collects the game's standard
# error, E2E_SESSION says x11, wayland or xwayland, and under XWayland
# E2E_GAME_DISPLAY names the game's X display (DISPLAY stays the private X
# server, where xdotool's input goes), E2E_COMPOSITOR the compositor.
# With --orca, E2E_KEEP=FILE copies Orca's debug log to FILE at the end.
# Exit code: the one of the script (0 = passed), 1 if the environment could
# not be set up, or 77 (skipped) where the compositor is not installed or
# cannot start.

# shellcheck disable=SC2317  # functions run from traps and from wait_until
set -euo pipefail

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly HERE
readonly PYTHON=/usr/bin/python3
readonly AT_SPI_BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher
readonly AT_SPI_REGISTRYD=/usr/libexec/at-spi2-registryd
# Everything up to the end of the game must fit in TOTAL_TIMEOUT seconds
# (the clean-up takes a few more at most); each set-up step may take up to
# SETUP_TIMEOUT, the game gets whatever is left.
readonly TOTAL_TIMEOUT=${E2E_TIMEOUT:-55}
readonly SETUP_TIMEOUT=10

started=()     # pids of the processes this script started, in start order
workdir=""

readonly SKIPPED=77

log() { echo "run.sh: $*"; }
skip() {
    echo "run.sh: SKIPPED: $*"
    exit "$SKIPPED"
}
fail() {
    echo "run.sh: ERROR: $*" >&2
    echo "0 passed, 1 failed"
    exit 1
}

# Prints the pid and, before it, all its descendants (children first).
process_tree() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        process_tree "$child"
    done
    echo "$1"
}

# True while the process exists and is not just waiting to be reaped.
running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}

cleanup() {
    local rc=$? pid i tree=() deadline
    set +e
    trap - EXIT
    trap '' INT TERM HUP   # a second signal must not interrupt the clean-up
    # Most recently started first (game, then buses, then X); children
    # before their parents, so that every parent can still reap its own.
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        mapfile -t -O "${#tree[@]}" tree < <(process_tree "${started[i]}")
    done
    for pid in "${tree[@]}"; do
        kill -TERM "$pid" 2>/dev/null || continue
        deadline=$((SECONDS + 3))
        while running "$pid" && ((SECONDS < deadline)); do
            sleep 0.02
        done
        running "$pid" && kill -KILL "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    [[ -n "$workdir" ]] && { [[ -n ${E2E_KEEP:-} ]] && cp "$workdir/orca-debug.log" "$E2E_KEEP" 2>/dev/null; rm -rf "$workdir"; }
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Waits (up to SETUP_TIMEOUT seconds) until the command succeeds.
wait_until() {
    local what=$1 deadline=$((SECONDS + SETUP_TIMEOUT))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || fail "timed out waiting for $what"
        sleep 0.1
    done
}

alive() { kill -0 "$1" 2>/dev/null; }

# --- arguments and required tools -------------------------------------------
with_wm=0
with_orca=0
session=x11
compositor=weston
expect_exit=0
screen=1280x1024
game_env=()
game_args=()
while [[ ${1:-} == --* ]]; do
    case $1 in
        --wm) with_wm=1 ;;
        --orca) with_orca=1 ;;
        --wayland) session=wayland ;;
        --xwayland) session=xwayland ;;
        --compositor)
            [[ ${2:-} =~ ^(weston|mutter|kwin)$ ]] || fail "--compositor is weston, mutter or kwin"
            compositor=$2
            shift
            ;;
        --expect-exit) expect_exit=1 ;;
        --screen)
            [[ ${2:-} =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || fail "--screen needs a size such as 3840x2160"
            screen=$2
            shift
            ;;
        --env)
            [[ ${2:-} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]] || fail "--env needs NAME=VALUE"
            game_env+=("$2")
            shift
            ;;
        --game-arg)
            [[ $# -ge 2 ]] || fail "--game-arg needs the argument"
            game_args+=("$2")
            shift
            ;;
        *) fail "unknown option $1" ;;
    esac
    shift
done
((with_wm == 0)) || [[ $session == x11 ]] || fail "--wm runs openbox on X, not a compositor"
[[ $# -ge 2 ]] || fail "usage: $0 [--wm] [--expect-exit] [--screen WxH] [--env NAME=VALUE]... [--game-arg ARG]... path/to/contarelle script.py [args...]"
[[ -f "$1" && -x "$1" ]] || fail "game binary '$1' does not exist or is not executable"
GAME=$(realpath "$1")
readonly GAME
SCRIPT=$2
[[ $SCRIPT == */* ]] || SCRIPT="$HERE/$SCRIPT"
[[ -f "$SCRIPT" ]] || fail "test script '$2' does not exist"
readonly SCRIPT
shift 2
script_args=("$@")

need() {  # need TOOL DEBIAN_PACKAGE
    command -v "$1" >/dev/null 2>&1 || fail "required tool '$1' is missing (apt-get install $2)"
}
need Xvfb xvfb
need xdotool xdotool
need dbus-daemon dbus-daemon
need dbus-send dbus-bin
need timeout coreutils
need ps procps
((with_wm == 0)) || need openbox openbox
for tool in "$AT_SPI_BUS_LAUNCHER" "$AT_SPI_REGISTRYD"; do
    [[ -x "$tool" ]] || fail "$tool is missing (apt-get install at-spi2-core)"
done
# The compositors of GNOME and Plasma are large: a machine without them skips
# their tests (CI installs them from script/packages-ci.txt).
if [[ $session != x11 ]]; then
    case $compositor in
        weston)
            command -v weston >/dev/null 2>&1 || skip "weston is not installed (apt-get install weston)"
            ;;
        mutter)
            command -v mutter >/dev/null 2>&1 || skip "mutter is not installed (apt-get install mutter)"
            [[ $session == xwayland ]] || "$PYTHON" "$HERE/mutter_session.py" --check 2>/dev/null ||
                skip "libmutter cannot be loaded from Python (apt-get install python3-gi and gir1.2-mutter-N, N as in mutter's libmutter-N-0)"
            ;;
        kwin)
            command -v kwin_wayland >/dev/null 2>&1 ||
                skip "kwin is not installed (apt-get install kwin-wayland kwin-style-breeze)"
            ;;
    esac
    [[ $session == wayland ]] || command -v Xwayland >/dev/null 2>&1 ||
        skip "Xwayland is not installed (apt-get install xwayland)"
fi
if ((with_orca)); then
    command -v orca >/dev/null 2>&1 || skip "Orca is not installed (apt-get install orca)"
    command -v speech-dispatcher >/dev/null 2>&1 ||
        skip "speech-dispatcher is not installed (apt-get install speech-dispatcher)"
    [[ -x /usr/lib/speech-dispatcher-modules/sd_generic ]] ||
        skip "speech-dispatcher's generic output module is missing (apt-get install speech-dispatcher)"
fi
[[ -x "$PYTHON" ]] || fail "$PYTHON is missing (apt-get install python3)"
"$PYTHON" -c 'import pyatspi' 2>/dev/null || fail "$PYTHON cannot import pyatspi (apt-get install python3-pyatspi)"

workdir=$(mktemp -d "${TMPDIR:-/tmp}/contarelle-e2e.XXXXXX")
mkdir -m 700 "$workdir/runtime" "$workdir/home"

# Nothing from the caller's desktop session may leak into the test.
unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
# Nor its scaling: only --env sets that for the game.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING \
    QT_SCALE_FACTOR_ROUNDING_POLICY QT_FONT_DPI
export HOME="$workdir/home"
export XDG_RUNTIME_DIR="$workdir/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
export XDG_SESSION_TYPE=x11
export E2E_SESSION=$session E2E_COMPOSITOR=$compositor

# --- X server ------------------------------------------------------------------
# -displayfd: Xvfb picks a free display number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset \
    3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
started+=("$xvfb_pid")
display_ready() {
    alive "$xvfb_pid" || { cat "$workdir/xvfb.log" >&2; fail "Xvfb exited"; }
    grep -qE '^[0-9]+$' "$workdir/display"
}
wait_until "Xvfb" display_ready
DISPLAY=":$(head -n1 "$workdir/display")"
export DISPLAY
timeout "$SETUP_TIMEOUT" xdotool getdisplaygeometry >/dev/null || fail "cannot talk to Xvfb on $DISPLAY"
log "Xvfb running on $DISPLAY ($(xdotool getdisplaygeometry))"

# --- window manager ---------------------------------------------------------------
if ((with_wm)); then
    openbox --sm-disable --config-file /dev/null >"$workdir/openbox.log" 2>&1 &
    wm_pid=$!
    started+=("$wm_pid")
    wm_running() {
        alive "$wm_pid" || { cat "$workdir/openbox.log" >&2; fail "openbox exited"; }
        timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    wait_until "openbox" wm_running
    log "openbox running: pid $wm_pid"
fi

# --- private D-Bus session bus -------------------------------------------------
# Not forked into the background, so that it stays a child of this script.
dbus-daemon --session --nofork --nopidfile --nosyslog --print-address=4 \
    4>"$workdir/bus.address" >"$workdir/dbus.log" 2>&1 &
bus_pid=$!
started+=("$bus_pid")
bus_started() {
    alive "$bus_pid" || { cat "$workdir/dbus.log" >&2; fail "dbus-daemon --session exited"; }
    grep -q . "$workdir/bus.address"
}
wait_until "the D-Bus session bus" bus_started
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$workdir/bus.address")
export DBUS_SESSION_BUS_ADDRESS
log "D-Bus session bus: pid $bus_pid, $DBUS_SESSION_BUS_ADDRESS"

# --- accessibility bus -----------------------------------------------------------
# The launcher and the registry are started explicitly rather than by D-Bus
# activation: activated services are detached from this script and could
# outlive it. They come before the compositor, as on a desktop: started
# after kwin, one or the other now and then exited at once, silently, as each
# does when its name is already owned (kwin, a Qt program, joins the
# accessibility bus as it appears and may have its services started by
# activation).
"$AT_SPI_BUS_LAUNCHER" --launch-immediately --a11y=1 >"$workdir/at-spi.log" 2>&1 &
launcher_pid=$!
started+=("$launcher_pid")
a11y_bus_owned() {
    alive "$launcher_pid" || { cat "$workdir/at-spi.log" >&2; fail "at-spi-bus-launcher exited"; }
    timeout 2 dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
wait_until "the accessibility bus launcher" a11y_bus_owned
a11y_address=$(timeout 2 dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || true
[[ -n "$a11y_address" ]] || fail "org.a11y.Bus did not report the accessibility bus address"
log "accessibility bus: launcher pid $launcher_pid, $a11y_address"

AT_SPI_BUS_ADDRESS="$a11y_address" "$AT_SPI_REGISTRYD" >"$workdir/registryd.log" 2>&1 &
registry_pid=$!
started+=("$registry_pid")
registry_owned() {
    alive "$registry_pid" || { cat "$workdir/registryd.log" >&2; fail "at-spi2-registryd exited"; }
    timeout 2 dbus-send --bus="$a11y_address" --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry 2>/dev/null | grep -q 'boolean true'
}
wait_until "the accessibility registry" registry_owned
log "accessibility registry: pid $registry_pid"

# --- Wayland compositor ------------------------------------------------------------
# The compositor draws its output into a window of the X server at its top
# left, a little smaller than the screen: the pointer waits outside it, so
# that the first move of a test enters the window and the compositor follows
# the pointer from there on. Started on the session bus, where mutter and kwin
# answer which windows they show.
readonly WAYLAND_SOCKET=wayland-e2e
E2E_GAME_XAUTHORITY=""

# weston: no panel, no screen saver; drawn by the CPU, as the X server is;
# --debug lets weston-debug read the scene graph (which window stands where,
# and above which).
start_weston() {
    mkdir -p "$XDG_CONFIG_HOME"
    printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n' \
        >"$XDG_CONFIG_HOME/weston.ini"
    local args=(--backend=x11-backend.so --use-pixman --socket="$WAYLAND_SOCKET" --width="$1"
        --height="$2" --idle-time=0 --debug --log="$workdir/weston.log")
    [[ $session == xwayland ]] && args+=(--xwayland)
    weston "${args[@]}" >"$workdir/compositor.out" 2>&1 &
    compositor_pid=$!
    started+=("$compositor_pid")
    compositor_ready() {
        timeout 2 weston-debug scene-graph 2>/dev/null | grep -q 'background for output' || return 1
        [[ $session == wayland ]] && return 0
        E2E_GAME_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
            "$workdir/weston.log" | head -n1)
        [[ -n $E2E_GAME_DISPLAY ]]
    }
}

# A program run by the compositor once it is up, in the environment it gives
# its clients: it notes where XWayland is, and its own pid, in
# $workdir/xwayland, then stays, since the compositor's session ends with it.
# It is stopped with the rest: the compositor may not have started it as a
# child of its own. (kwin runs a program without its arguments: it is a file
# of its own.)
note_display() {
    printf '#!/bin/sh\necho "$DISPLAY ${XAUTHORITY:--} $$" >"%s.part" && mv "%s.part" "%s"\nexec sleep infinity\n' \
        "$workdir/xwayland" "$workdir/xwayland" "$workdir/xwayland" >"$workdir/note-display"
    chmod +x "$workdir/note-display"
    echo "$workdir/note-display"
}
note_pid=""
xwayland_noted() {
    [[ -s $workdir/xwayland ]] || return 1
    read -r E2E_GAME_DISPLAY E2E_GAME_XAUTHORITY pid <"$workdir/xwayland"
    [[ $E2E_GAME_XAUTHORITY != - ]] || E2E_GAME_XAUTHORITY=""
    if [[ -z $note_pid ]]; then
        note_pid=$pid
        started+=("$note_pid")
    fi
}

# mutter, nested: its X11 back end draws into a window of the X server.
# Natively mutter_session.py starts it, which also tells its windows on the
# session bus; through XWayland mutter itself, its windows read from XWayland,
# where it is the window manager.
start_mutter() {
    export MUTTER_DEBUG_DUMMY_MODE_SPECS="$1x$2"
    if [[ $session == wayland ]]; then
        "$PYTHON" "$HERE/mutter_session.py" "$workdir/xwayland" --nested --wayland --no-x11 \
            --wayland-display="$WAYLAND_SOCKET" >"$workdir/compositor.out" 2>&1 &
    else
        mutter --nested --wayland --wayland-display="$WAYLAND_SOCKET" -- \
            "$(note_display)" >"$workdir/compositor.out" 2>&1 &
    fi
    compositor_pid=$!
    started+=("$compositor_pid")
    unset MUTTER_DEBUG_DUMMY_MODE_SPECS
    compositor_ready() { xwayland_noted; }
}

# kwin_wayland carries a file capability (to raise its own limits) that some
# machines refuse to run ("Operation not permitted"): a private copy, without
# it, runs everywhere. Its X11 back end draws into a window of the X server;
# Breeze draws its frames, as in Plasma.
start_kwin() {
    mkdir -p "$workdir/kwin"
    cp "$(command -v kwin_wayland)" "$workdir/kwin/kwin_wayland"
    local args=(--x11-display "$DISPLAY" --socket "$WAYLAND_SOCKET" --width "$1" --height "$2")
    [[ $session == xwayland ]] && args+=(--xwayland)
    # Its scripts print what test queries ask (compositor.py).
    env -u QT_QPA_PLATFORM QT_LOGGING_RULES="kwin_scripting.debug=true" "$workdir/kwin/kwin_wayland" \
        "${args[@]}" "$(note_display)" >"$workdir/compositor.out" 2>&1 &
    compositor_pid=$!
    started+=("$compositor_pid")
    export E2E_KWIN_LOG="$workdir/compositor.out"
    compositor_ready() {
        xwayland_noted || return 1
        timeout 2 dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.kde.KWin 2>/dev/null | grep -q 'boolean true'
    }
}

if [[ $session != x11 ]]; then
    export XDG_SESSION_TYPE=wayland
    read -r screen_w screen_h < <(xdotool getdisplaygeometry)
    xdotool mousemove "$((screen_w - 1))" "$((screen_h - 1))"
    "start_$compositor" $((screen_w - 8)) $((screen_h - 8))
    export WAYLAND_DISPLAY=$WAYLAND_SOCKET
    deadline=$((SECONDS + SETUP_TIMEOUT))
    until compositor_ready; do
        if ! alive "$compositor_pid"; then
            tail -n 20 "$workdir/compositor.out" >&2
            [[ -f $workdir/weston.log ]] && tail -n 20 "$workdir/weston.log" >&2
            skip "$compositor could not start on $DISPLAY"
        fi
        if ((SECONDS >= deadline)); then
            tail -n 20 "$workdir/compositor.out" >&2
            skip "$compositor was not ready within ${SETUP_TIMEOUT} s"
        fi
        sleep 0.1
    done
    log "$compositor running: pid $compositor_pid, $WAYLAND_DISPLAY"
    if [[ $session == xwayland ]]; then
        [[ -n $E2E_GAME_DISPLAY && $E2E_GAME_DISPLAY != - ]] || skip "$compositor did not start XWayland"
        export E2E_GAME_DISPLAY E2E_GAME_XAUTHORITY
        # weston starts XWayland for the first X client and then its window
        # manager: a window mapped before the manager runs may never be
        # shown. On a desktop both run long before the game starts: here
        # too, XWayland is asked for its manager's window until it is there.
        x_wm_ready() {
            DISPLAY=$E2E_GAME_DISPLAY XAUTHORITY=${E2E_GAME_XAUTHORITY:-${XAUTHORITY:-}} \
                timeout 2 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
        }
        wait_until "the window manager of XWayland" x_wm_ready
        log "XWayland on $E2E_GAME_DISPLAY, its window manager running"
    fi
fi

# --- screen reader ----------------------------------------------------------------
# A speech-dispatcher of its own, whose one output module writes each text it
# is given to the transcript instead of speaking it, then Orca with settings
# of its own in the private HOME. Orca says that it has started before
# anything else: the transcript is ready once that line is in it.
if ((with_orca)); then
    export E2E_SPEECH="$workdir/spoken.txt"
    : >"$E2E_SPEECH"
    speechd_conf="$workdir/speechd"
    mkdir -p "$speechd_conf/modules" "$workdir/speechd-log"
    cat >"$speechd_conf/speechd.conf" <<EOF
LogLevel 2
LogDir "$workdir/speechd-log"
AudioOutputMethod "libao"
AddModule "transcript" "sd_generic" "transcript.conf"
DefaultModule transcript
DefaultLanguage "en"
EOF
    # Whatever the module would play goes to libao's null driver.
    echo "default_driver=null" >"$HOME/.libao"
    # The module hands the text to the shell as $DATA, quoted for it.
    printf '%s\n' \
        "GenericExecuteSynth \"printf '%s\\\\n' \\\"\$DATA\\\" >> '$E2E_SPEECH'\"" \
        'GenericLanguage "en" "en" "utf-8"' \
        'GenericLanguage "it" "it" "utf-8"' \
        'AddVoice "en" "MALE1" "transcript"' \
        'AddVoice "it" "MALE1" "transcript"' >"$speechd_conf/modules/transcript.conf"
    speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
        --socket-path "$workdir/speechd.sock" --config-dir "$speechd_conf" \
        --module-dir /usr/lib/speech-dispatcher-modules --log-dir "$workdir/speechd-log" \
        >"$workdir/speechd.out" 2>&1 &
    speechd_pid=$!
    started+=("$speechd_pid")
    speechd_ready() {
        alive "$speechd_pid" || { cat "$workdir/speechd.out" >&2; fail "speech-dispatcher exited"; }
        [[ -S "$workdir/speechd.sock" ]]
    }
    wait_until "speech-dispatcher" speechd_ready
    export SPEECHD_ADDRESS="unix_socket:$workdir/speechd.sock"
    log "speech-dispatcher: pid $speechd_pid, transcript $E2E_SPEECH"

    GSETTINGS_BACKEND=memory LC_ALL=C.UTF-8 orca --replace --debug-file="$workdir/orca-debug.log" \
        >"$workdir/orca.out" 2>&1 &
    orca_pid=$!
    started+=("$orca_pid")
    orca_speaks() {
        alive "$orca_pid" || { cat "$workdir/orca.out" >&2; fail "Orca exited"; }
        [[ -s "$E2E_SPEECH" ]]
    }
    # Orca takes a few seconds to start on a slow machine: twice the usual wait.
    deadline=$((SECONDS + 2 * SETUP_TIMEOUT))
    until orca_speaks; do
        ((SECONDS < deadline)) || fail "timed out waiting for Orca to say that it runs"
        sleep 0.1
    done
    log "Orca: pid $orca_pid, said: $(head -n1 "$E2E_SPEECH")"
fi

# --- the game ----------------------------------------------------------------------
export E2E_GAME_STDERR="$workdir/game.err"
case $session in
    x11) platform=(QT_QPA_PLATFORM=xcb) ;;
    wayland) platform=(-u DISPLAY QT_QPA_PLATFORM=wayland) ;;
    xwayland)
        platform=(-u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY="$E2E_GAME_DISPLAY")
        [[ -z $E2E_GAME_XAUTHORITY ]] || platform+=(XAUTHORITY="$E2E_GAME_XAUTHORITY")
        ;;
esac
env "${platform[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${game_env[@]}" "$GAME" "${game_args[@]}" \
    >"$workdir/game.log" 2>"$E2E_GAME_STDERR" &
game_pid=$!
started+=("$game_pid")
log "game started: pid $game_pid ($GAME${game_args[*]:+ ${game_args[*]}})${game_env[*]:+ with ${game_env[*]}}"

# --- play ----------------------------------------------------------------------------
play_timeout=$((TOTAL_TIMEOUT - SECONDS))
((play_timeout >= 10)) || fail "setting up took ${SECONDS} s, no time left to play"
rc=0
# Run in the background and wait, so that a signal to this script is handled
# (and everything cleaned up) right away. The script gives up on its own a
# little before timeout would stop it, to report what it saw.
timeout --kill-after=3 "$play_timeout" "$PYTHON" -B "$SCRIPT" \
    --pid "$game_pid" --time-limit $((play_timeout - 3)) "${script_args[@]}" &
play_pid=$!
started+=("$play_pid")
wait "$play_pid" || rc=$?
if ((rc == 124 || rc == 137)); then
    echo "run.sh: ERROR: $(basename "$SCRIPT") did not finish within ${play_timeout} s" >&2
    echo "0 passed, 1 failed"
fi
if ((rc == 0 && expect_exit)); then
    # The game ends within milliseconds of the click that ends it; on a machine
    # loaded to the hilt the click may take seconds to come through the
    # display servers. (The clock in microseconds: SECONDS counts whole ones.)
    deadline=$((${EPOCHREALTIME/[.,]/} + 10000000))
    while running "$game_pid" && ((${EPOCHREALTIME/[.,]/} < deadline)); do
        sleep 0.02
    done
    if running "$game_pid"; then
        echo "run.sh: ERROR: the game was still running 10 s after the test ended it; its threads:" >&2
        for task in /proc/"$game_pid"/task/*; do
            stat=$(cat "$task/stat" 2>/dev/null) || continue
            stat=${stat##*) }
            echo "  ${task##*/} $(cat "$task/comm" 2>/dev/null): state ${stat%% *}, in $(cat "$task/wchan" 2>/dev/null)" >&2
        done
        rc=1
    else
        game_rc=0
        wait "$game_pid" || game_rc=$?
        if ((game_rc != 0)); then
            echo "run.sh: ERROR: the game ended with status $game_rc, not 0" >&2
            rc=1
        elif [[ -s "$E2E_GAME_STDERR" ]]; then
            echo "run.sh: ERROR: the game wrote to standard error:" >&2
            cat "$E2E_GAME_STDERR" >&2
            rc=1
        else
            log "the game ended with status 0 and nothing on standard error"
        fi
    fi
    ((rc == 0)) || echo "0 passed, 1 failed"
fi
if ((rc != 0)); then
    if alive "$game_pid"; then
        log "game still running at the end of the test"
    else
        log "game is no longer running"
    fi
    for out in "$workdir/game.log" "$E2E_GAME_STDERR"; do
        if [[ -s "$out" ]]; then
            echo "----- game output ($(basename "$out")) -----"
            tail -n 50 "$out"
            echo "-----------------------"
        fi
    done
fi
exit "$rc"
