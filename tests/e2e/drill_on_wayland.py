#!/usr/bin/python3
"""The drill on Qt's wayland platform, played over AT-SPI.

A headless compositor has no seat: no keyboard, no pointer, and so no window
ever becomes active. What a pupil does is done through the accessibility
interfaces instead, with the helpers of testkit/atspi_drill.py:
press "начинаем", type the answer to task 1, press "проверить", read the
feedback dialog and press its "Ok", see the counters move, close the panel
and press the title screen's "выход", which ends the program. Nothing waits
for activation or the focus, which only a seat would give.

With KEYS_DISPLAY set to an X display, the compositor has a seat whose
keyboard is that display's (weston's X11 backend, its output a window
there), and the keys go in as real key presses through the compositor:
Enter on the title screen presses "начинаем"; the answer is put in and
checked over AT-SPI as above; Enter on the dialog presses its "Ok", the
main window must be active again, and Escape there ends the program.

    [KEYS_DISPLAY=:N] drill_on_wayland.py PID
"""

import os
import subprocess
import sys

import pyatspi

from atspi_drill import (
    ANSWER, CLOSE_PANEL, DIALOG, QUIT, RIGHT, TITLE, Failure, expect, find, find_application,
    press, script_main, sensitive, showing, text_of, wait_for)


def platform_of(pid):
    """Which of Qt's two desktop platforms the process has loaded: both
    when X11 was tried first and did not come up."""
    with open(f"/proc/{pid}/maps") as maps:
        text = maps.read()
    return {name for name, library in (("wayland", "libQt6WaylandClient"), ("xcb", "libQt6XcbQpa"))
            if library in text}


def key_press(display, key):
    """One key pressed and released on the compositor's keyboard."""
    subprocess.run(["xdotool", "key", key], env=dict(os.environ, DISPLAY=display), check=True)


def run(pid, keys_display=None):
    app = find_application(pid)
    if "wayland" not in platform_of(pid):
        raise Failure(f"the drill is not on Qt's wayland platform: {platform_of(pid)}")
    window = find(app, f"the window «{TITLE}»", pyatspi.ROLE_FRAME, TITLE)
    start = find(window, "the button «начинаем»", pyatspi.ROLE_PUSH_BUTTON, "начинаем")
    leave = next((c for c in window if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON
                  and c.name == QUIT), None)
    if leave is None:
        raise Failure(f"no «{QUIT}» on the title screen")

    if keys_display:
        wait_for("«начинаем» to have the focus",
                 lambda: start.getState().contains(pyatspi.STATE_FOCUSED))
        key_press(keys_display, "Return")
    else:
        press(start)
    attempt = find(window, "the attempt counter", pyatspi.ROLE_LABEL, description="номер попытки")
    percent = find(window, "the percentage", pyatspi.ROLE_LABEL, description="процент выполнения")
    wait_for("the attempt counter to read 1", lambda: attempt.name == "задание 1 из 10")
    answer = find(window, "the answer field", pyatspi.ROLE_TEXT, ANSWER)
    check = find(window, "the button «проверить»", pyatspi.ROLE_PUSH_BUTTON, "проверить")
    if not answer.queryEditableText().insertText(0, "3", 1):
        raise Failure("the answer field refused the text")
    wait_for("«проверить» to become enabled", lambda: sensitive(check))
    press(check)

    dialog = find(app, f"the dialog «{DIALOG}»", pyatspi.ROLE_ALERT, DIALOG)
    wait_for("the dialog to be showing", lambda: showing(dialog))
    message = find(dialog, "the dialog's message", pyatspi.ROLE_LABEL)
    expect("the dialog's message", message.name, RIGHT)
    print(f"feedback dialog: «{message.name}»", flush=True)
    ok = find(dialog, "the button «Ok»", pyatspi.ROLE_PUSH_BUTTON, "Ok")
    if keys_display:
        wait_for("«Ok» to have the focus", lambda: ok.getState().contains(pyatspi.STATE_FOCUSED))
        key_press(keys_display, "Return")
    else:
        press(ok)
    wait_for("the dialog to go", lambda: not showing(dialog))
    wait_for("the percentage to read 10", lambda: percent.name == "выполнено 10 %")
    expect("the answer field after the check", text_of(answer), "")
    if keys_display:
        wait_for("the main window to be active again",
                 lambda: window.getState().contains(pyatspi.STATE_ACTIVE))
        key_press(keys_display, "Escape")
        return

    panel = attempt.parent
    panel_leave = [c for c in panel if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and c.name == CLOSE_PANEL]
    expect(f"«{CLOSE_PANEL}» buttons on the panel", len(panel_leave), 1)
    press(panel_leave[0])
    wait_for("the panel to close",
             lambda: panel.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height == 0)
    press(leave)


def main():
    # Not DISPLAY: the drill, started with the same environment, would take it.
    keys_display = os.environ.get("KEYS_DISPLAY")
    return script_main(__doc__, lambda pid: run(pid, keys_display),
                       "played the drill on Wayland"
                       + (" with the keyboard" if keys_display else " over AT-SPI"))


if __name__ == "__main__":
    sys.exit(main())
