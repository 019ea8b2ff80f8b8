# What the AT-SPI helpers (dialog.py, qtui.py) share: an application's tree, a control's
# actions, and waiting for something to show.
import time

import pyatspi


def walk(node, depth=0):
    """Every node of the tree under node, node first, each with its depth."""
    yield node, depth
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def nodes(node):
    return (n for n, _ in walk(node))


def applications():
    return [a for a in pyatspi.Registry.getDesktop(0) if a is not None]


def act(node, names):
    """Does the first of the named actions that the node offers."""
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            action.doAction(i)
            return
    raise SystemExit(f"{node.getRoleName()} {node.name!r} has none of the actions {names}")


def wait_for(find, seconds, what, every=0.05):
    """What find() returns once it is not None, asked every so many seconds for up to seconds;
    else exits saying what did not come."""
    end = time.monotonic() + seconds
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() > end:
            raise SystemExit(what() if callable(what) else what)
        time.sleep(every)


def dump():
    """Prints every application's tree, to find the names a helper looks for."""
    for app in applications():
        for node, depth in walk(app):
            print("  " * depth + f"{node.getRoleName()} '{node.name}'")
