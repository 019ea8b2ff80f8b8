#!/usr/bin/python3
# A screenshot of mutter's primary monitor: one frame of a screen cast of mutter's own D-Bus
# API, taken from pipewire by GStreamer.
#   mutter_shot.py FILE           into a PNG file
#   mutter_shot.py --origin W H   prints "X Y TOP": where the client area (W x H pixels) of
#                                 the one window over the full-screen target starts; the
#                                 window's frame is as wide at its sides as at its bottom;
#                                 TOP: the frame's top
import os
import tempfile
import subprocess
import sys

from gi.repository import Gio, GLib

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
NAME = "org.gnome.Mutter.ScreenCast"


def call(path, interface, method, args=None, reply="()"):
    return bus.call_sync(NAME, path, interface, method, args, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 10000, None).unpack()


(session,) = call("/org/gnome/Mutter/ScreenCast", NAME, "CreateSession",
                  GLib.Variant("(a{sv})", ({},)), "(o)")
(stream,) = call(session, NAME + ".Session", "RecordMonitor",
                 GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})), "(o)")
node = {}
loop = GLib.MainLoop()


def added(conn, sender, path, interface, signal, params, data):
    node["id"] = params.unpack()[0]
    loop.quit()


bus.signal_subscribe(NAME, NAME + ".Stream", "PipeWireStreamAdded", stream, None,
                     Gio.DBusSignalFlags.NONE, added, None)
call(session, NAME + ".Session", "Start")
GLib.timeout_add_seconds(10, loop.quit)
loop.run()
if "id" not in node:
    raise SystemExit("no screen cast stream")
origin = sys.argv[1] == "--origin"
out = tempfile.mktemp(suffix=".raw") if origin else sys.argv[1]
caps = ["!", "video/x-raw,format=RGB"] if origin else ["!", "pngenc"]
try:
    subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", f"path={node['id']}", "num-buffers=1",
                    "!", "videoconvert"] + caps + ["!", "filesink", f"location={out}"],
                   check=True, timeout=20)
finally:
    call(session, NAME + ".Session", "Stop")
if origin:
    width, height = int(sys.argv[2]), int(sys.argv[3])
    data = open(out, "rb").read()
    os.unlink(out)
    stride = 1280 * 3
    green = bytes([0x30, 0x60, 0x30]) * 1280
    rows = [y for y in range(len(data) // stride) if data[y * stride:(y + 1) * stride] != green]
    if not rows:
        raise SystemExit("no window over the target")
    left = min(len(os.path.commonprefix([data[y * stride:(y + 1) * stride], green])) // 3 for y in rows)
    right = max(1280 - len(os.path.commonprefix([data[(y + 1) * stride - 1:y * stride - 1 if y else None:-1],
                                                 green])) // 3 for y in rows)
    side = (right - left - width) // 2
    print(left + side, rows[-1] + 1 - side - height, rows[0])
