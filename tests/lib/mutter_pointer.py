#!/usr/bin/python3
# The test's own pointer on mutter: a remote desktop session of mutter's own D-Bus API (no
# dialog), kept for the whole test so that the seat always has a pointer. Reads commands on
# standard input and answers each with "ok" once mutter has taken it:
#   move X Y        absolute, in pixels of the primary monitor
#   click [BUTTON]  press and release (1 left, 3 right)
#   wheel STEPS     turns the wheel (positive: down)
# Prints "ready" first, once the pointer exists.
import sys

from gi.repository import Gio, GLib

BTN = {1: 0x110, 3: 0x111}

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(path, interface, method, args=None, reply="()", name="org.gnome.Mutter.RemoteDesktop"):
    return bus.call_sync(name, path, interface, method, args, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 10000, None).unpack()


(session,) = call("/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                  "CreateSession", None, "(o)")
session_id = call(session, "org.freedesktop.DBus.Properties", "Get",
                  GLib.Variant("(ss)", ("org.gnome.Mutter.RemoteDesktop.Session", "SessionId")),
                  "(v)")[0]
(cast,) = call("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast", "CreateSession",
               GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)),
               "(o)", name="org.gnome.Mutter.ScreenCast")
# "" is the primary monitor.
(stream,) = call(cast, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                 GLib.Variant("(sa{sv})", ("", {})), "(o)", name="org.gnome.Mutter.ScreenCast")
RD = "org.gnome.Mutter.RemoteDesktop.Session"
call(session, RD, "Start")


def move(x, y):
    call(session, RD, "NotifyPointerMotionAbsolute", GLib.Variant("(sdd)", (stream, x, y)))


def button(b, down):
    call(session, RD, "NotifyPointerButton", GLib.Variant("(ib)", (BTN[b], down)))


move(1279, 799)
print("ready", flush=True)
for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] == "move":
        move(float(words[1]), float(words[2]))
    elif words[0] == "click":
        b = int(words[1]) if len(words) > 1 else 1
        button(b, True)
        button(b, False)
    elif words[0] == "wheel":
        call(session, RD, "NotifyPointerAxisDiscrete", GLib.Variant("(ui)", (0, int(words[1]))))
    print("ok", flush=True)
