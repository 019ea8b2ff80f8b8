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
#   qtui.py answer No                  presses that button of the message box that is open
# Waits up to 10 s for the window (and for a box, with text and ok).
import sys
import time

sys.dont_write_bytecode = True  # run from the source tree too

import pyatspi  # noqa: E402

from atspi import act, applications, nodes, wait_for  # noqa: E402


def app():
    return wait_for(lambda: next((a for a in applications() if a.name == "pressark" and a.childCount),
                                 None),
                    10, "the Pressark window is not on the accessibility bus", every=0.1)


def control(name, roles):
    for node in nodes(app()):
        if node.name == name and node.getRoleName() in roles:
            return node
    raise SystemExit(f"no control named {name!r}")


def first(role):
    return next(n for n in nodes(app()) if n.getRoleName() == role)


def wait_box():
    # Qt's message boxes are top-level dialogs of the application.
    return wait_for(lambda: next((n for n in nodes(app()) if n.getRoleName() in ("dialog", "alert")),
                                 None),
                    10, "no message box", every=0.1)


args = sys.argv[1:]
while args:
    command = args.pop(0)
    if command == "set":
        name, value = args.pop(0), args.pop(0)
        field = control(name, ("text",))
        field.queryEditableText().setTextContents(value)
    elif command == "type-centre":
        e = first("combo box").queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        print(e.x + e.width // 2, e.y + e.height // 2)
    elif command == "type-is":
        item = args.pop(0)
        combo = first("combo box")
        wait_for(lambda: True if combo.name == item else None, 5,
                 lambda: f"the click type is {combo.name!r}, not {item!r}")
    elif command == "size":
        # The main window: a frame among the application's top-level windows.
        main = next(w for w in app() if w.getRoleName() == "frame")
        e = main.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        print(e.width, e.height)
    elif command == "press":
        # Qt clicks a pressed button 100 ms later, and ignores another press meanwhile.
        act(control(args.pop(0), ("push button",)), ("Press",))
        time.sleep(0.2)
    elif command == "rows":
        want = int(args.pop(0))
        table = first("table")
        wait_for(lambda: True if table.queryTable().nRows == want else None, 5,
                 lambda: f"the list has {table.queryTable().nRows} rows, not {want}")
    elif command == "text":
        for n in nodes(wait_box()):
            if n.getRoleName() == "label" and n.name:
                print(n.name)
    elif command in ("ok", "answer"):
        label = "OK" if command == "ok" else args.pop(0)
        box = wait_box()
        act(next(n for n in nodes(box) if n.getRoleName() == "push button" and n.name.replace("&", "") == label),
            ("Press",))
    else:
        raise SystemExit(f"unknown command {command}")
