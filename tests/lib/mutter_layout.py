#!/usr/bin/python3
# Places mutter's monitors where the test wants them, through mutter's own D-Bus API
# (DisplayConfig, a temporary configuration: no confirmation asked, nothing stored).
#   mutter_layout.py WxH+X+Y [WxH+X+Y ...]
# Each argument places the monitor of that size (of two as large, the one mutter lists
# first) with its top-left at X,Y; the first one becomes the primary. mutter wants the
# layout's top-left at 0,0 and the monitors touching. Prints the layout once mutter shows it.
import sys
import time

from gi.repository import Gio, GLib

NAME = "org.gnome.Mutter.DisplayConfig"
PATH = "/org/gnome/Mutter/DisplayConfig"
STATE = "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})"

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def current_state():
    return bus.call_sync(NAME, PATH, NAME, "GetCurrentState", None, GLib.VariantType(STATE),
                         Gio.DBusCallFlags.NONE, 10000, None).unpack()


def layout(state):
    """Each monitor's connector: its size, its place and whether it is the primary."""
    sizes = {}
    for identity, modes, _ in state[1]:
        for mode in modes:
            if mode[6].get("is-current"):
                sizes[identity[0]] = (mode[1], mode[2])
    shown = {}
    for x, y, _, _, primary, identities, _ in state[2]:
        for identity in identities:
            w, h = sizes.get(identity[0], (0, 0))
            shown[identity[0]] = f"{w}x{h}+{x}+{y}" + (" primary" if primary else "")
    return shown


places = []
for arg in sys.argv[1:]:
    size, x, y = arg.split("+")
    places.append((size, int(x), int(y)))

# mutter takes its name on the bus a moment after its Wayland socket appears.
for _ in range(100):
    try:
        state = current_state()
        break
    except GLib.Error:
        time.sleep(0.1)
else:
    sys.exit("mutter's DisplayConfig did not answer")

serial, monitors = state[0], state[1]
shown = layout(state)
free = [identity[0] for identity, _, _ in monitors]
logical, wanted = [], {}
for i, (size, x, y) in enumerate(places):
    connector = next((c for c in free if shown[c].split("+")[0] == size), None)
    if connector is None:
        sys.exit(f"mutter has no other monitor of {size}: {shown}")
    free.remove(connector)
    modes = next(modes for identity, modes, _ in monitors if identity[0] == connector)
    mode = next(m for m in modes if m[6].get("is-current"))
    logical.append((x, y, 1.0, 0, i == 0, [(connector, mode[0], {})]))
    wanted[connector] = f"{size}+{x}+{y}" + (" primary" if i == 0 else "")
if free:
    sys.exit(f"no place for mutter's monitors {free}: {shown}")
TEMPORARY = 1
bus.call_sync(NAME, PATH, NAME, "ApplyMonitorsConfig",
              GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, TEMPORARY, logical, {})),
              None, Gio.DBusCallFlags.NONE, 10000, None)

for _ in range(100):
    shown = layout(current_state())
    if shown == wanted:
        print("\n".join(f"{c} {shown[c]}" for c in wanted))
        sys.exit(0)
    time.sleep(0.1)
sys.exit(f"mutter did not take the layout {wanted}: {shown}")
