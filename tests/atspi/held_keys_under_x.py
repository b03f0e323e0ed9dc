#!/usr/bin/python3
"""Enter and Space held down on a real X keyboard, with the X server's own
auto-repeat: a held key presses a button once, however many repeats come.

Under openbox (run.sh --wm openbox), xdotool holds the key down; a small X
client of the script's own, listening on the drill's windows, counts the
key presses the server delivers there (the first and its repeats) and lets
the key go once enough repeats have arrived. A Tab after it is the
sentinel: once its focus move shows over AT-SPI, the drill has handled
every repeat before it, and the counters are read. A single press of Enter
still reopens the task and raises the attempt counter by one.

    held_keys_under_x.py PID
"""

import select
import subprocess
import sys
import time

import pyatspi
from Xlib import X, XK, display

from atspi_drill import (ANSWER, CLOSE_PANEL, DIALOG, TITLE, WAIT, Failure, expect, find,
                              find_application, script_main, showing, states, wait_for,
                              wait_managed)

# Repeats to see delivered before the key goes up: more than the ten
# presses that would carry the counter past «из 10».
REPEATS = 12


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def drill_windows():
    """The drill's X windows (the main window, and the dialog once made)."""
    ids = []
    for name in (TITLE, "Form2"):
        found = subprocess.run(["xdotool", "search", "--name", f"^{name}$"],
                               capture_output=True, text=True).stdout.split()
        ids += [int(i) for i in found]
    return ids


def hold(key):
    """Holds the key down until the drill's windows have been delivered
    its press and REPEATS auto-repeated presses, then lets it go."""
    x = display.Display()
    try:
        for window_id in drill_windows():
            x.create_resource_object("window", window_id).change_attributes(
                event_mask=X.KeyPressMask)
        x.sync()
        keycode = x.keysym_to_keycode(XK.string_to_keysym(key))
        xdotool("keydown", key)
        presses = 0
        deadline = time.monotonic() + WAIT
        try:
            while presses < 1 + REPEATS:
                if not x.pending_events():
                    if time.monotonic() > deadline:
                        raise Failure(f"{key} held: {presses} presses reached the drill in "
                                      f"{WAIT:.0f} s, not {1 + REPEATS}: no auto-repeat?")
                    select.select([x.fileno()], [], [], 0.2)
                    continue
                event = x.next_event()
                if event.type == X.KeyPress and event.detail == keycode:
                    presses += 1
        finally:
            xdotool("keyup", key)
    finally:
        x.close()


def focused(obj):
    return states(obj).contains(pyatspi.STATE_FOCUSED)


def run(pid):
    app = find_application(pid)
    window = find(app, f"the window «{TITLE}»", pyatspi.ROLE_FRAME, TITLE)
    attempt = find(window, "the attempt counter", pyatspi.ROLE_LABEL, description="номер попытки")
    errors = find(window, "the error counter", pyatspi.ROLE_LABEL, description="число ошибок")
    start = find(window, "«начинаем»", pyatspi.ROLE_PUSH_BUTTON, "начинаем")
    wait_managed(TITLE)
    wait_for("the main window active, «начинаем» focused",
             lambda: states(window).contains(pyatspi.STATE_ACTIVE) and focused(start))
    panel = attempt.parent
    leave = next(c for c in panel if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON
                 and c.name == CLOSE_PANEL)

    def settled(what):
        """Tab, and back once its move shows: every key before it is handled."""
        xdotool("key", "Tab")
        wait_for(f"Tab to reach «{CLOSE_PANEL}» after {what}", lambda: focused(leave))
        xdotool("key", "shift+Tab")
        wait_for(f"shift+Tab back to «начинаем» after {what}", lambda: focused(start))

    def attempt_reads(what, n):
        expect(f"the attempt counter after {what}", attempt.name, f"задание {n} из 10")

    # (what, the key, the attempt counter afterwards): «начинаем» is
    # covered by the panel once it opens, and keeps the focus.
    for what, key, n in (("Enter held on «начинаем»", "Return", 1),
                         ("Space held on the covered «начинаем»", "space", 2)):
        hold(key)
        settled(what)
        attempt_reads(what, n)
        print(f"  {what}: «{attempt.name}»", flush=True)

    xdotool("key", "Return")
    wait_for("one Enter to reopen the task", lambda: attempt.name == "задание 3 из 10")
    print(f"  one Enter on the covered «начинаем»: «{attempt.name}»", flush=True)

    # The right answer, typed; «проверить» pressed by Space: the dialog, its
    # «Ok» focused. Enter held on «Ok» closes it; the repeats that then reach
    # the main window must not press «начинаем».
    answer = find(window, "the answer field", pyatspi.ROLE_TEXT, ANSWER)
    xdotool("key", "Tab", "Tab")
    wait_for("the focus in the answer field", lambda: focused(answer))
    xdotool("type", "3")
    xdotool("key", "Tab", "space")
    dialog = find(app, f"the dialog «{DIALOG}»", pyatspi.ROLE_ALERT, DIALOG)
    ok = find(dialog, "«Ok»", pyatspi.ROLE_PUSH_BUTTON, "Ok")
    wait_for("«Ok» focused", lambda: showing(dialog) and focused(ok))
    hold("Return")
    settled("Enter held on «Ok»")
    expect("the dialog after Enter held on «Ok»", showing(dialog), False)
    attempt_reads("Enter held on «Ok»", 3)
    print(f"  Enter held on «Ok»: «{attempt.name}»", flush=True)

    # A wrong answer, «проверить» pressed by a held Enter: its repeats reach
    # the dialog, which must stay up until Space closes it.
    xdotool("key", "Return")
    wait_for("Enter to reopen the task", lambda: attempt.name == "задание 4 из 10")
    xdotool("key", "Tab", "Tab")
    wait_for("the focus in the answer field", lambda: focused(answer))
    xdotool("type", "7")
    xdotool("key", "Tab")
    check = find(window, "«проверить»", pyatspi.ROLE_PUSH_BUTTON, "проверить")
    wait_for("«проверить» focused", lambda: focused(check))
    hold("Return")
    wait_for("«Ok» focused", lambda: showing(dialog) and focused(ok))
    xdotool("key", "space")
    settled("Enter held on «проверить», then Space on «Ok»")
    # The wrong answer takes its attempt back; only Space closed the dialog.
    attempt_reads("Enter held on «проверить»", 3)
    expect("errors after one wrong answer", errors.name, "ошибок 1")
    print(f"  Enter held on «проверить»: «{attempt.name}», «{errors.name}»", flush=True)

    xdotool("key", "Escape")


def main():
    return script_main(__doc__, run, "held keys: each presses its button once")


if __name__ == "__main__":
    sys.exit(main())
