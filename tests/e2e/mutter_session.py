#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""mutter, started as its own program starts it (libmutter with its default
plugin and the command line given), which also answers on the session bus
which windows it shows: for run.sh --compositor mutter.

  mutter_session.py READY_FILE [mutter options...]
  mutter_session.py --check     exits 0 where libmutter can be loaded

Once mutter runs, READY_FILE gets the X display of its XWayland, or "-"
without one. The method org.contarelle.E2E.Windows.List on /windows of the
bus name org.contarelle.E2E.Mutter returns the windows as JSON, the topmost
first: title, frame and buffer rectangles, whether an effect (opening,
closing) is in progress, focus, minimised, type; Pointer
returns where mutter has the pointer, [x, y].
"""

import glob
import json
import os
import sys
import sysconfig

import gi

gi.require_version("GIRepository", "2.0")
from gi.repository import GIRepository  # noqa: E402


def api_version():
    """libmutter's API version, the N of its folder mutter-N (11 for mutter
    43, 16 for mutter 48): the highest one installed."""
    folders = glob.glob(f"/usr/lib/{sysconfig.get_config_var('MULTIARCH')}/mutter-[0-9]*")
    versions = sorted(int(os.path.basename(f)[len("mutter-"):]) for f in folders
                      if os.path.basename(f)[len("mutter-"):].isdigit())
    if not versions:
        sys.exit("mutter_session.py: libmutter's folder mutter-N is not installed")
    return versions[-1]


# The introspection data of libmutter lies beside the library, not with the rest.
GIRepository.Repository.prepend_search_path(
    f"/usr/lib/{sysconfig.get_config_var('MULTIARCH')}/mutter-{api_version()}")
gi.require_version("Meta", str(api_version()))
from gi.repository import Gio, GLib, Meta  # noqa: E402

BUS_NAME = "org.contarelle.E2E.Mutter"
INTERFACE = """
<node>
  <interface name="org.contarelle.E2E.Windows">
    <method name="List"><arg type="s" name="windows" direction="out"/></method>
    <method name="Pointer"><arg type="s" name="point" direction="out"/></method>
  </interface>
</node>
"""


def rect(r):
    return [r.x, r.y, r.width, r.height]


def windows(context):
    display = context.get_display()
    shown = display.sort_windows_by_stacking(display.list_all_windows())
    def effect(w):
        # An opening or closing effect scales and fades the window: what lies
        # under a point of the screen is not where the window stands.
        actor = w.get_compositor_private()
        if actor is None:
            return False
        sx, sy = actor.get_scale()
        return (sx, sy) != (1.0, 1.0) or actor.get_opacity() != 255

    return [{"title": w.get_title() or "", "frame": rect(w.get_frame_rect()), "effect": effect(w),
             "buffer": rect(w.get_buffer_rect()), "focus": w.has_focus(),
             "minimised": bool(w.props.minimized), "type": w.get_window_type().value_nick,
             "client": "x11" if w.get_client_type() == Meta.WindowClientType.X11 else "wayland"}
            for w in reversed(shown)]


def pointer(context):
    """Where mutter has the pointer, [x, y] on its screen. mutter 48 keeps
    its cursor tracker with its back end, mutter 43 with its display."""
    backend = context.get_backend()
    if hasattr(backend, "get_cursor_tracker"):
        tracker = backend.get_cursor_tracker()
    else:
        tracker = Meta.CursorTracker.get_for_display(context.get_display())
    coords, _mods = tracker.get_pointer()
    return [coords.x, coords.y]


def main():
    ready_file = sys.argv[1]
    if ready_file == "--check":
        return 0
    context = Meta.create_context("mutter")
    ok, _ = context.configure([sys.argv[0]] + sys.argv[2:])
    if not ok:
        return 1
    context.set_plugin_name("libdefault")
    context.setup()
    context.start()
    context.notify_ready()

    def call(connection, sender, path, interface, method, parameters, invocation):
        answer = pointer(context) if method == "Pointer" else windows(context)
        invocation.return_value(GLib.Variant("(s)", (json.dumps(answer),)))

    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.register_object("/windows", Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0],
                        call, None, None)

    def owned(*_):
        # Mutter names its XWayland in its own environment once it listens.
        with open(ready_file, "w") as f:
            f.write((GLib.getenv("DISPLAY") or "-") + "\n")

    Gio.bus_own_name_on_connection(bus, BUS_NAME, Gio.BusNameOwnerFlags.NONE, owned, None)
    context.run_main_loop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
