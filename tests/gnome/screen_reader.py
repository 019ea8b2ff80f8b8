#!/usr/bin/python3
# What a screen reader finds of the Pressark window through AT-SPI:
#   screen_reader.py tree       checks the window's frame, the banner's image and the
#                               progress's status bar, each by its name; prints them
#   screen_reader.py heard N    prints each progress the status bar announces (its description
#                               changing), until N have come; fails after 20 s
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, sys.path[0] + "/../lib")

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

from atspi import applications, nodes, wait_for  # noqa: E402

TITLE = "Ombrix Pressark"


def app():
    return wait_for(lambda: next((a for a in applications() if a.name == "pressark" and a.childCount),
                                 None),
                    10, "the Pressark window is not on the accessibility bus", every=0.1)


def find(role, name):
    found = next((n for n in nodes(app()) if n.getRoleName() == role and n.name == name), None)
    if found is None:
        raise SystemExit(f"no {role} named {name!r}; the window's nodes: " +
                         ", ".join(f"{n.getRoleName()} {n.name!r}" for n in nodes(app())))
    return found


def tree():
    window = app().getChildAtIndex(0)
    if (window.getRoleName(), window.name) != ("frame", TITLE):
        raise SystemExit(f"the window shows as {window.getRoleName()} {window.name!r}")
    find("image", TITLE)
    progress = find("status bar", "Progress")
    print(f"frame {window.name!r}; image {TITLE!r}; status bar 'Progress': {progress.description!r}")


def heard(count):
    told = []

    def changed(event):
        if event.source.getRoleName() == "status bar" and event.source.name == "Progress":
            told.append(event.source.description)
            print(told[-1], flush=True)
            if len(told) >= count:
                pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(changed, "object:property-change:accessible-description")
    print("listening", flush=True)
    GLib.timeout_add_seconds(20, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    if len(told) < count:
        raise SystemExit(f"the status bar announced {told}, not {count} changes")


if sys.argv[1] == "tree":
    tree()
else:
    heard(int(sys.argv[2]))
