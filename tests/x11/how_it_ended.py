"""Runs a command and writes how it ended, as its parent sees it, for the x11 tests: "exit N"
when it exited by itself, "signal N" when a signal's default action ended it (a shell says
128+N for both). Usage: how_it_ended.py STATUS COMMAND...; the command's process id goes to
STATUS.pid at once, the line to STATUS when it has ended."""
import os
import sys

status, command = sys.argv[1], sys.argv[2:]
child = os.fork()
if child == 0:
    os.execvp(command[0], command)
with open(status + ".pid", "w") as f:
    f.write("%d\n" % child)
_, how = os.waitpid(child, 0)
ended = "signal %d" % os.WTERMSIG(how) if os.WIFSIGNALED(how) else "exit %d" % os.WEXITSTATUS(how)
with open(status + ".tmp", "w") as f:
    f.write(ended + "\n")
os.rename(status + ".tmp", status)
