#!/usr/bin/python3
# Works GNOME's file chooser (the portal's "Save As" and "Open" dialogs) through AT-SPI, as a
# person would:
#   file_chooser.py save PATH     types PATH as the name and presses Save
#   file_chooser.py replace       answers "already exists" with Replace
#   file_chooser.py keep          answers it with Cancel, back to the chooser
#   file_chooser.py replace-asked returns once the question is open
#   file_chooser.py cancel        presses the chooser's Cancel
#   file_chooser.py gone          returns once no chooser and no question is open
# Waits up to 20 s for what it answers; exits 1 when it does not come.
import sys

sys.dont_write_bytecode = True  # run from the source tree too

from gi.repository import GLib  # noqa: E402

from atspi import act, applications, nodes, wait_for  # noqa: E402

PORTAL = "xdg-desktop-portal-gnome"
PRESS = ("click", "Press", "press", "activate")


def windows():
    """The portal's windows now; a window closing meanwhile is left out."""
    found = []
    for app in applications():
        try:
            if app.name == PORTAL:
                found += [w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                          if w is not None]
        except GLib.GError:
            pass
    return found


def question():
    for w in windows():
        try:
            if any(n.getRoleName() == "label" and "already exists" in n.name for n in nodes(w)):
                return w
        except GLib.GError:
            pass
    return None


def chooser():
    if question() is not None:
        return None
    return next((w for w in windows() if w.name in ("Save As", "Open")), None)


def button(window, label):
    for n in nodes(window):
        if n.getRoleName() in ("push button", "button") and label in n.name.replace("_", "").split():
            return n
    raise SystemExit(f"no {label} button in {window.name!r}")


def main():
    what = sys.argv[1]
    if what == "gone":
        wait_for(lambda: True if chooser() is None and question() is None else None, 20,
                 "the file chooser stayed open")
        return
    if what in ("replace", "keep", "replace-asked"):
        box = wait_for(question, 20, "no \"already exists\" question")
        if what == "replace-asked":
            return
        act(button(box, "Replace" if what == "replace" else "Cancel"), PRESS)
        return
    dialog = wait_for(chooser, 20, "no file chooser")
    if what == "cancel":
        act(button(dialog, "Cancel"), PRESS)
        return
    if what != "save":
        raise SystemExit(f"unknown command {what}")
    name = next((n for n in nodes(dialog) if n.getRoleName() == "text" and n.name == "Name"), None)
    if name is None:
        raise SystemExit("no Name field")
    name.queryEditableText().setTextContents(sys.argv[2])
    act(button(dialog, "Save"), PRESS)


main()
