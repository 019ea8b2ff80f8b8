#!/usr/bin/python3
# Answers the desktop portal's remote desktop dialog through AT-SPI, as a person would: GNOME's
# "Remote desktop" dialog, and the KDE portal's remote control dialog (run with Qt's
# accessibility bridge on):
#   dialog.py share-on    switches "Allow remote interaction" on (GNOME), then grants
#   dialog.py share-all   selects every monitor in GNOME's list, then as share-on
#   dialog.py share       grants (Share, Allow or OK), any switch left as it is
#   dialog.py cancel      presses Cancel
#   dialog.py wait        returns once the dialog is open
#   dialog.py present     exits 0 when the dialog is open now, 1 when not
#   dialog.py dump        prints every application's tree (to find names)
# Waits up to 20 s for the dialog; exits 1 when it does not come.
import sys

sys.dont_write_bytecode = True  # run from the source tree too

import pyatspi  # noqa: E402

from atspi import act, applications, dump, nodes, wait_for  # noqa: E402

KDE_PORTAL = "xdg-desktop-portal-kde"
GRANT = ("Share", "Allow", "OK")
PRESS = ("click", "Press", "press")


def buttons(node):
    """The buttons under node by their label. GTK names a button by its mnemonic and its label
    ("_Share Share"), Qt by its label with the mnemonic's & ("&Share"): each word counts, and a
    whole label before a word of another."""
    found = {}
    named = [n for n in nodes(node) if n.getRoleName() in ("push button", "button") and n.name]
    for n in named:
        for word in n.name.replace("_", "").replace("&", "").split():
            found.setdefault(word, n)
    for n in named:
        found[n.name.replace("_", "").replace("&", "")] = n
    return found


def find_dialog():
    """The dialog's node while it is open: GNOME's window, or the KDE portal's application."""
    for app in applications():
        if app.name == KDE_PORTAL:
            if "Cancel" in buttons(app):
                return app
            continue
        for node in nodes(app):
            if node.name == "Remote desktop" and node.getRoleName() in ("dialog", "frame", "window"):
                return node
    return None


def select_every_monitor(dialog):
    """Selects every row of GNOME's monitor list (the list whose rows are not the switch's)."""
    lists = [n for n in nodes(dialog) if n.getRoleName() == "list"
             and not any(c.name == "Allow remote interaction" for c in n)]
    if not lists:
        raise SystemExit("no monitor list in the dialog")
    for n in lists:
        selection = n.querySelection()
        for i in range(n.childCount):
            selection.selectChild(i)
        wait_for(lambda: True if selection.nSelectedChildren == n.childCount else None, 5,
                 lambda: f"{selection.nSelectedChildren} of {n.childCount} monitors selected")


def main():
    what = sys.argv[1]
    if what == "present":
        sys.exit(0 if find_dialog() is not None else 1)
    if what == "dump":
        dump()
        return
    dialog = wait_for(find_dialog, 20, "no remote desktop dialog", every=0.2)
    found = buttons(dialog)
    print("buttons:", sorted(found))
    if what == "wait":
        return
    if what == "cancel":
        act(found["Cancel"], PRESS)
        return
    if what == "share-all":
        select_every_monitor(dialog)
        what = "share-on"
    if what == "share-on":
        switch = next((n for n in nodes(dialog) if n.name == "Allow remote interaction"
                       and n.getRoleName() in ("switch", "toggle button", "check box")), None)
        if switch is None:
            raise SystemExit("no \"Allow remote interaction\" switch")
        act(switch, ("toggle",))
        # The action goes through the dialog's own loop: Share must wait for the switch to be on.
        wait_for(lambda: True if switch.getState().contains(pyatspi.STATE_CHECKED) else None, 5,
                 lambda: f"the switch did not turn on: {switch.getRoleName()} "
                 f"{[pyatspi.stateToString(s) for s in switch.getState().getStates()]}")
    elif what != "share":
        raise SystemExit(f"unknown command {what}")
    label = next((b for b in GRANT if b in found), None)
    if label is None:
        raise SystemExit(f"no button that grants: {sorted(found)}")
    act(found[label], PRESS)


main()
