#!/usr/bin/python3
# A stand-in for xdg-desktop-portal's RemoteDesktop, ScreenCast and FileChooser on a private
# session bus.
# It answers every request at once (no dialog) and logs what the client asks, one line each:
#   select-devices types=2 persist_mode=2 restore_token=T   (the options given; "-" if absent)
#   move NODE X Y | button CODE STATE                        (each Notify call, once handled)
#   closed                                                   (when it ends the session itself)
#   asking                                                   (Start holds its dialog open)
#   withdrawn                                                (the client closed a request)
#   close                                                    (the client closed the session)
#   save-file|open-file title=T parent=P current_name=N current_folder=F filters=NAME:PATTERN,...
#                                                            (each FileChooser call)
# Like the real portal it handles Notify calls on their own time: each reply comes after a
# random delay, and a call is logged when it is handled, so that a client which sends the
# next call before the reply of the last one gets its events out of order.
# Set by the environment:
#   FAKE_LOG      the log file
#   FAKE_VERSION  the RemoteDesktop version reported (2)
#   FAKE_START    grant (default), no-pointer (devices 0), cancel (response 1) or hold (the
#                 dialog stays open: no answer until the client closes the request)
#   FAKE_CLOSE_AFTER  ends the session (Closed) after this many button calls; later calls fail
#   FAKE_STREAMS  two (default: two placed monitors), unordered (three in a row, none at the
#                 origin, given right to left) or workspace (KDE's: one stream with a size and
#                 no position, the whole layout of two monitors side by side)
#   FAKE_CHOOSER  a file whose text, read at each FileChooser call, is its answer: an absolute
#                 path (chosen), cancel (response 1), fail (response 2: no dialog shown) or
#                 none (no FileChooser, as a portal without its backend)
import os
import random
import urllib.parse

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
PATH = "/org/freedesktop/portal/desktop"
RD = "org.freedesktop.portal.RemoteDesktop"
SC = "org.freedesktop.portal.ScreenCast"
FC = "org.freedesktop.portal.FileChooser"
VERSION = int(os.environ.get("FAKE_VERSION", "2"))
START = os.environ.get("FAKE_START", "grant")
CLOSE_AFTER = int(os.environ.get("FAKE_CLOSE_AFTER", "0"))
log = open(os.environ["FAKE_LOG"], "a", buffering=1)
state = {"tokens": 0, "buttons": 0, "closed": False}
# Two monitors: the primary at the origin, a second one to its right.
STREAMS = dbus.Array([
    dbus.Struct((dbus.UInt32(44), {"position": dbus.Struct((dbus.Int32(0), dbus.Int32(0)), signature="ii"),
                                   "size": dbus.Struct((dbus.Int32(1280), dbus.Int32(800)), signature="ii")}),
                signature="ua{sv}"),
    dbus.Struct((dbus.UInt32(45), {"position": dbus.Struct((dbus.Int32(1280), dbus.Int32(0)), signature="ii"),
                                   "size": dbus.Struct((dbus.Int32(1024), dbus.Int32(768)), signature="ii")}),
                signature="ua{sv}"),
], signature="(ua{sv})")

def stream(node, x, y, w, h):
    return dbus.Struct((dbus.UInt32(node), {"position": dbus.Struct((dbus.Int32(x), dbus.Int32(y)), signature="ii"),
                                            "size": dbus.Struct((dbus.Int32(w), dbus.Int32(h)), signature="ii")}),
                       signature="ua{sv}")


# Three monitors in a row, none at the origin, given right to left.
if os.environ.get("FAKE_STREAMS") == "unordered":
    STREAMS = dbus.Array([stream(47, 2304, 0, 800, 600), stream(44, 1024, 100, 1280, 800),
                          stream(45, 0, 300, 1024, 768)], signature="(ua{sv})")
if os.environ.get("FAKE_STREAMS") == "workspace":
    STREAMS = dbus.Array([
        dbus.Struct((dbus.UInt32(46), {"size": dbus.Struct((dbus.Int32(2304), dbus.Int32(800)), signature="ii")}),
                    signature="ua{sv}"),
    ], signature="(ua{sv})")


class Request(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass

    @dbus.service.method("org.freedesktop.portal.Request", in_signature="", out_signature="")
    def Close(self):
        log.write("withdrawn\n")
        self.remove_from_connection()


class Session(dbus.service.Object):
    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        log.write("close\n")

    @dbus.service.signal("org.freedesktop.portal.Session", signature="a{sv}")
    def Closed(self, details):
        pass


session = None


def answer(sender, options, response, results):
    token = str(options["handle_token"])
    path = f"{PATH}/request/{sender[1:].replace('.', '_')}/{token}"
    request = Request(bus, path)
    if response is not None:
        def respond():
            request.Response(dbus.UInt32(response), results)
            request.remove_from_connection()  # as the portal does once it has answered
            return False
        GLib.timeout_add(5, respond)
    return dbus.ObjectPath(path)


class Portal(dbus.service.Object):
    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == RD and name == "version":
            return dbus.UInt32(VERSION)
        if interface == RD and name == "AvailableDeviceTypes":
            return dbus.UInt32(7)
        raise dbus.exceptions.DBusException("no such property", name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(RD, in_signature="a{sv}", out_signature="o", sender_keyword="sender")
    def CreateSession(self, options, sender):
        global session
        handle = f"{PATH}/session/{sender[1:].replace('.', '_')}/{options['session_handle_token']}"
        session = Session(bus, handle)
        state["closed"] = False
        return answer(sender, options, 0, {"session_handle": dbus.String(handle)})

    @dbus.service.method(RD, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectDevices(self, handle, options, sender):
        if "persist_mode" in options and VERSION < 2:
            raise dbus.exceptions.DBusException("Remote desktop sessions cannot persist",
                                                name="org.freedesktop.DBus.Error.InvalidArgs")
        log.write("select-devices types=%s persist_mode=%s restore_token=%s\n" % tuple(
            str(options[k]) if k in options else "-" for k in ("types", "persist_mode", "restore_token")))
        return answer(sender, options, 0, {})

    @dbus.service.method(SC, in_signature="oa{sv}", out_signature="o", sender_keyword="sender")
    def SelectSources(self, handle, options, sender):
        return answer(sender, options, 0, {})

    @dbus.service.method(RD, in_signature="osa{sv}", out_signature="o", sender_keyword="sender")
    def Start(self, handle, parent, options, sender):
        if START == "cancel":
            return answer(sender, options, 1, {})
        if START == "hold":
            log.write("asking\n")
            return answer(sender, options, None, {})
        results = {"devices": dbus.UInt32(0 if START == "no-pointer" else 2), "streams": STREAMS}
        if VERSION >= 2:
            state["tokens"] += 1
            results["restore_token"] = dbus.String(f"token-{state['tokens']}")
        return answer(sender, options, 0, results)

    def later(self, line, ok, err):
        def handle():
            if state["closed"]:
                err(dbus.exceptions.DBusException("Session is closed", name="org.freedesktop.DBus.Error.AccessDenied"))
            else:
                log.write(line + "\n")
                ok()
            return False
        GLib.timeout_add(random.randint(0, 8), handle)

    @dbus.service.method(RD, in_signature="oa{sv}udd", out_signature="", async_callbacks=("ok", "err"))
    def NotifyPointerMotionAbsolute(self, handle, options, stream, x, y, ok, err):
        self.later(f"move {int(stream)} {x:g} {y:g}", ok, err)

    @dbus.service.method(RD, in_signature="oa{sv}iu", out_signature="", async_callbacks=("ok", "err"))
    def NotifyPointerButton(self, handle, options, button, pressed, ok, err):
        def done():
            ok()
            state["buttons"] += 1
            if CLOSE_AFTER and state["buttons"] == CLOSE_AFTER:
                state["closed"] = True
                log.write("closed\n")
                session.Closed({})
        self.later(f"button {int(button)} {int(pressed)}", done, err)

    def choose(self, method, parent, title, options, sender):
        def text(key):
            if key not in options:
                return "-"
            value = options[key]
            if key == "current_folder":
                return bytes(value).rstrip(b"\0").decode()
            return str(value)
        filters = ",".join(f"{name}:{' '.join(str(p) for _, p in patterns)}"
                           for name, patterns in options.get("filters", []))
        log.write(f"{method} title={title} parent={parent or '-'} current_name={text('current_name')} "
                  f"current_folder={text('current_folder')} filters={filters}\n")
        with open(os.environ["FAKE_CHOOSER"]) as f:
            choice = f.read().strip()
        if choice == "none":
            raise dbus.exceptions.DBusException(f"No such interface {FC}",
                                                name="org.freedesktop.DBus.Error.UnknownMethod")
        if choice == "cancel":
            return answer(sender, options, 1, {})
        if choice == "fail":
            return answer(sender, options, 2, {})
        return answer(sender, options, 0, {"uris": dbus.Array(["file://" + urllib.parse.quote(choice)], signature="s")})

    @dbus.service.method(FC, in_signature="ssa{sv}", out_signature="o", sender_keyword="sender")
    def SaveFile(self, parent, title, options, sender):
        return self.choose("save-file", parent, title, options, sender)

    @dbus.service.method(FC, in_signature="ssa{sv}", out_signature="o", sender_keyword="sender")
    def OpenFile(self, parent, title, options, sender):
        return self.choose("open-file", parent, title, options, sender)


name = dbus.service.BusName("org.freedesktop.portal.Desktop", bus)
Portal(bus, PATH)
print("ready", flush=True)
GLib.MainLoop().run()
