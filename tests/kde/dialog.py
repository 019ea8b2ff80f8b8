#!/usr/bin/python3
# Answers the KDE portal's remote control dialog through AT-SPI, as a person would press its
# buttons (the portal runs with Qt's accessibility bridge on):
#   dialog.py share    presses the button that grants the request
#   dialog.py cancel   presses Cancel
#   dialog.py wait     returns once the dialog is open
#   dialog.py dump     prints every application's tree (to find names)
# Waits up to 20 s for the dialog; exits 1 when it does not come.
import sys
import time

import pyatspi

PORTAL = "xdg-desktop-portal-kde"
GRANT = ("Share", "Allow", "OK")


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def portal_buttons():
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != PORTAL:
            continue
        buttons = {}
        for node, _ in walk(app):
            if node.getRoleName() in ("push button", "button") and node.name:
                buttons[node.name.replace("&", "")] = node
        if "Cancel" in buttons:
            return buttons
    return None


def act(node, names):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            action.doAction(i)
            return
    raise SystemExit(f"button '{node.name}' has none of the actions {names}")


def main():
    what = sys.argv[1]
    if what == "dump":
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None:
                for node, depth in walk(app):
                    print("  " * depth + f"{node.getRoleName()} '{node.name}'")
        return
    end = time.monotonic() + 20
    buttons = None
    while buttons is None and time.monotonic() < end:
        buttons = portal_buttons()
        if buttons is None:
            time.sleep(0.2)
    if buttons is None:
        raise SystemExit("no dialog of the KDE portal")
    print("buttons:", sorted(buttons))
    if what == "wait":
        return
    if what == "cancel":
        act(buttons["Cancel"], ("Press", "press", "click"))
        return
    label = next((b for b in GRANT if b in buttons), None)
    if label is None:
        raise SystemExit(f"no button that grants: {sorted(buttons)}")
    act(buttons[label], ("Press", "press", "click"))


main()
