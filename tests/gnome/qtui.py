#!/usr/bin/python3
# Works the Pressark window through AT-SPI (Qt's accessibility bridge), control by its
# accessible name, one command per argument group:
#   qtui.py set "X coordinate" 20      replaces a field's text
#   qtui.py type-centre                 prints the click type field's centre in the window
#   qtui.py type-is "Double left click" waits until the click type shows this
#   qtui.py size                       prints the window's client size: W H
#   qtui.py press Add                  presses a button
#   qtui.py rows 3                     waits until the list has this many rows
#   qtui.py text                       prints the texts of every box (message boxes), one a line
#   qtui.py ok                         presses OK in the message box that is open
# Waits up to 10 s for the window (and for a box, with text and ok).
import sys
import time

import pyatspi


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def app():
    end = time.monotonic() + 10
    while time.monotonic() < end:
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.name == "pressark" and a.childCount:
                return a
        time.sleep(0.1)
    raise SystemExit("the Pressark window is not on the accessibility bus")


def control(name, roles):
    for node in walk(app()):
        if node.name == name and node.getRoleName() in roles:
            return node
    raise SystemExit(f"no control named {name!r}")


def act(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    raise SystemExit(f"{node.name!r} has no action {name}")


def boxes():
    # Qt's message boxes are top-level dialogs of the application.
    return [n for n in walk(app()) if n.getRoleName() in ("dialog", "alert")]


def wait_box():
    end = time.monotonic() + 10
    while time.monotonic() < end:
        found = boxes()
        if found:
            return found[0]
        time.sleep(0.1)
    raise SystemExit("no message box")


args = sys.argv[1:]
while args:
    command = args.pop(0)
    if command == "set":
        name, value = args.pop(0), args.pop(0)
        field = control(name, ("text",))
        field.queryEditableText().setTextContents(value)
    elif command == "type-centre":
        combo = next(n for n in walk(app()) if n.getRoleName() == "combo box")
        e = combo.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        print(e.x + e.width // 2, e.y + e.height // 2)
    elif command == "type-is":
        item = args.pop(0)
        combo = next(n for n in walk(app()) if n.getRoleName() == "combo box")
        end = time.monotonic() + 5
        while combo.name != item:
            if time.monotonic() > end:
                raise SystemExit(f"the click type is {combo.name!r}, not {item!r}")
            time.sleep(0.05)
    elif command == "size":
        window = next(n for n in walk(app()) if n.getRoleName() == "filler")
        e = window.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        print(e.width, e.height)
    elif command == "press":
        # Qt clicks a pressed button 100 ms later, and ignores another press meanwhile.
        act(control(args.pop(0), ("push button",)), "Press")
        time.sleep(0.2)
    elif command == "rows":
        want = int(args.pop(0))
        table = next(n for n in walk(app()) if n.getRoleName() == "table")
        end = time.monotonic() + 5
        while table.queryTable().nRows != want:
            if time.monotonic() > end:
                raise SystemExit(f"the list has {table.queryTable().nRows} rows, not {want}")
            time.sleep(0.05)
    elif command == "text":
        box = wait_box()
        for n in walk(box):
            if n.getRoleName() == "label" and n.name:
                print(n.name)
    elif command == "ok":
        box = wait_box()
        act(next(n for n in walk(box) if n.getRoleName() == "push button" and n.name in ("OK", "&OK")), "Press")
    else:
        raise SystemExit(f"unknown command {command}")
