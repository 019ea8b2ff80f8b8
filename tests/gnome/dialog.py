#!/usr/bin/python3
# Answers the desktop's "Remote desktop" dialog through AT-SPI, as a person would:
#   dialog.py share-on    switches "Allow remote interaction" on, then presses Share
#   dialog.py share-off   presses Share, the switch left as it is (off)
#   dialog.py cancel      presses Cancel
#   dialog.py wait        returns once the dialog is open
#   dialog.py present     exits 0 when the dialog is open now, 1 when not
#   dialog.py dump        prints every application's tree (to find names)
# Waits up to 20 s for the dialog; exits 1 when it does not come.
import sys
import time

import pyatspi


def walk(node, depth=0):
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_dialog():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for node, _ in walk(app):
            if node.name == "Remote desktop" and node.getRoleName() in ("dialog", "frame", "window"):
                return node
    return None


def states(node):
    return [pyatspi.stateToString(s) for s in node.getState().getStates()]


def act(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    raise SystemExit(f"{node.getRoleName()} '{node.name}' has no action {name}")


def main():
    what = sys.argv[1]
    if what == "present":
        sys.exit(0 if find_dialog() is not None else 1)
    if what == "wait":
        end = time.monotonic() + 20
        while find_dialog() is None:
            if time.monotonic() > end:
                raise SystemExit("no Remote desktop dialog")
            time.sleep(0.2)
        return
    if what == "dump":
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None:
                for node, depth in walk(app):
                    print("  " * depth + f"{node.getRoleName()} '{node.name}'")
        return
    end = time.monotonic() + 20
    dialog = None
    while dialog is None and time.monotonic() < end:
        dialog = find_dialog()
        if dialog is None:
            time.sleep(0.2)
    if dialog is None:
        raise SystemExit("no Remote desktop dialog")
    nodes = [n for n, _ in walk(dialog)]
    # GTK names a button by its mnemonic and its label: "_Share Share".
    buttons = {w: n for n in nodes if n.getRoleName() in ("push button", "button")
               for w in n.name.replace("_", "").split()}
    if what == "share-on":
        switch = next(n for n in nodes if n.name == "Allow remote interaction"
                      and n.getRoleName() in ("switch", "toggle button", "check box"))
        act(switch, "toggle")
        # The action goes through the dialog's own loop: Share must wait for the switch to be on.
        end = time.monotonic() + 5
        while not switch.getState().contains(pyatspi.STATE_CHECKED):
            if time.monotonic() > end:
                names = [switch.getRoleName()] + [a for a in states(switch)]
                raise SystemExit(f"the switch did not turn on: {names}")
            time.sleep(0.05)
    label = "Cancel" if what == "cancel" else "Share"
    if label not in buttons:
        raise SystemExit(f"no {label} button: {sorted(buttons)}")
    act(buttons[label], "click")


main()
