"""Raw clients and a stand-in server for the program's control socket, for the x11 tests.

  hold PATH COUNT SECONDS   opens up to COUNT connections that never send, keeps them for
                            SECONDS; prints "held N" once they are open
  send PATH WORD            sends the word's line, prints the answer, says go
  split PATH WORD           the same with the line in two writes
  listen PATH LOG [UID]     a server of another user (UID, after bind and before listen):
                            every connection and what it sends go to LOG; answers "ok"
"""
import errno
import os
import socket
import sys
import time


def hold(path, count, seconds):
    held = []
    end = time.monotonic() + 2
    while len(held) < count and time.monotonic() < end:
        s = socket.socket(socket.AF_UNIX)
        s.setblocking(False)
        try:
            s.connect(path)
            held.append(s)
        except OSError as e:
            s.close()
            if e.errno not in (errno.EAGAIN, errno.EWOULDBLOCK):
                raise
            time.sleep(0.01)
    print("held", len(held), flush=True)
    time.sleep(seconds)


def send(path, word, pieces):
    s = socket.socket(socket.AF_UNIX)
    s.settimeout(3)
    s.connect(path)
    line = word.encode() + b"\n"
    try:
        if pieces == 2:
            s.sendall(line[:3])
            time.sleep(0.2)
            line = line[3:]
        s.sendall(line)
    except OSError:
        pass  # the server answered at once and ended: its answer is still there to read
    answer = s.recv(64)
    print(answer.decode().strip(), flush=True)
    try:
        s.sendall(b"go\n")
        time.sleep(0.2)
    except OSError:
        pass  # the server ended the conversation


def listen(path, log, uid):
    out = open(log, "a", buffering=1)
    server = socket.socket(socket.AF_UNIX)
    server.bind(path)
    os.chmod(path, 0o777)
    if uid is not None:
        os.setuid(uid)
    server.listen(8)
    out.write("listening\n")
    while True:
        client, _ = server.accept()
        out.write("connection\n")
        client.settimeout(1)
        try:
            out.write("received %r\n" % client.recv(64))
            client.sendall(b"ok\n")
            out.write("received %r\n" % client.recv(64))
        except OSError:
            pass
        client.close()


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "hold":
        hold(sys.argv[2], int(sys.argv[3]), float(sys.argv[4]))
    elif what in ("send", "split"):
        send(sys.argv[2], sys.argv[3], 2 if what == "split" else 1)
    elif what == "listen":
        listen(sys.argv[2], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else None)
