#!/usr/bin/python3
"""An X display that goes away in the middle of a program's start.

  cutting_display.py REAL_DISPLAY LIMIT

Listens as an X display of its own, on a free display number (taken with
its lock file, as X servers take one), and passes every connection on to
the real display REAL_DISPLAY (":N"). Once the real server has sent LIMIT
bytes to its clients, in all their connections together, it stops: every
connection is closed and no other taken, as when a server dies. It keeps
the display number until SIGTERM, so that no other server takes it while
the program still tries it. A LIMIT below 0 never cuts: at SIGTERM the
bytes sent so far are printed. Prints the display's name (":M") once it
listens.
"""

import os
import selectors
import signal
import socket
import sys


def free_display():
    for number in range(100, 1000):
        lock = f"/tmp/.X{number}-lock"
        try:
            fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        except FileExistsError:
            continue
        os.write(fd, f"{os.getpid():10d}\n".encode())
        os.close(fd)
        path = f"/tmp/.X11-unix/X{number}"
        listener = socket.socket(socket.AF_UNIX)
        try:
            listener.bind(path)
        except OSError:
            os.unlink(lock)
            continue
        listener.listen(16)
        return number, listener, [path, lock]
    sys.exit("no free display number")


def main():
    real = "/tmp/.X11-unix/X" + sys.argv[1].lstrip(":").split(".")[0]
    limit = int(sys.argv[2])
    number, listener, files = free_display()
    sent = 0

    def stop(*_):
        for f in files:
            try:
                os.unlink(f)
            except OSError:
                pass
        if limit < 0:
            print(sent, flush=True)
        os._exit(0)

    signal.signal(signal.SIGTERM, stop)
    selector = selectors.DefaultSelector()
    selector.register(listener, selectors.EVENT_READ, None)
    print(f":{number}", flush=True)
    while True:
        for key, _ in selector.select():
            if key.data is None:
                client, _ = listener.accept()
                server = socket.socket(socket.AF_UNIX)
                server.connect(real)
                selector.register(client, selectors.EVENT_READ, (server, False))
                selector.register(server, selectors.EVENT_READ, (client, True))
                continue
            other, from_server = key.data
            data = key.fileobj.recv(65536)
            if not data:
                # One side closed its end: so does the other.
                selector.unregister(key.fileobj)
                selector.unregister(other)
                key.fileobj.close()
                other.close()
                continue
            if from_server and limit >= 0 and sent + len(data) >= limit:
                other.sendall(data[:limit - sent])
                for held in list(selector.get_map().values()):
                    held.fileobj.close()
                while True:
                    signal.pause()
            other.sendall(data)
            if from_server:
                sent += len(data)


if __name__ == "__main__":
    main()
