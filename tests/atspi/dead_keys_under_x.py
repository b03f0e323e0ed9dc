#!/usr/bin/python3
"""Dead keys and Compose, typed on a real X keyboard, into the answer field.

Under openbox (run.sh --wm openbox), with the US international layout (dead accents on the quote,
the caret and the back quote) and Compose on the right Alt key, xdotool types
into the focused answer field what a pupil with such a keyboard types; Qt's
compose input context turns the sequences into input-method commits. The
field's text is read over AT-SPI. After each sequence a plain "7" is typed:
once it shows, everything typed before it has been handled, and the text
must be what the rules of a typed key make of it. Then the field's own word
deletion and cut keys are pressed, which must leave the text alone, and the
program is closed with Escape.

    dead_keys_under_x.py PID
"""

import subprocess
import sys

import pyatspi

from atspi_drill import (ANSWER, Failure, find, find_application, press, script_main,
                              showing, text_of, wait_for, wait_managed)

TITLE = "Коллекция программ к уроку"

# (what is typed, the xdotool keys, the field's text afterwards)
SEQUENCES = [
    ("dead_acute e: é", ["dead_acute", "e"], "7"),
    ("dead_circumflex a: â", ["dead_circumflex", "a"], "77"),
    ("Compose 1 2: ½", ["Multi_key", "1", "2"], "777"),
    ("Compose - - .: an en dash", ["Multi_key", "minus", "minus", "period"], "7777"),
    ("dead_diaeresis space: a quote", ["dead_diaeresis", "space"], "77777"),
    ("a comma, then Compose , ,: a cedilla", ["comma", "Multi_key", "comma", "comma"], "77777,7"),
    ("dead_grave then a digit", ["dead_grave", "5"], None),  # whatever Compose makes of it
    ("a point after the comma", ["period"], "77777,77"),
]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def field_reads(answer, expected):
    return lambda: text_of(answer) == expected


def run(pid):
    app = find_application(pid)
    window = find(app, f"the window «{TITLE}»", pyatspi.ROLE_FRAME, TITLE)
    attempt = find(window, "the attempt counter", pyatspi.ROLE_LABEL, description="номер попытки")
    panel = attempt.parent
    # The field inside the closed panel is already showing and sensitive;
    # and the Press action clicks only after a shown press of 100 ms. So the
    # drill has started once the panel is open and the counter reads 1.
    press(find(window, "«начинаем»", pyatspi.ROLE_PUSH_BUTTON, "начинаем"))
    wait_for("the task panel to open",
             lambda: attempt.name == "задание 1 из 10" and showing(panel))
    answer = find(window, "the answer field", pyatspi.ROLE_TEXT, ANSWER)
    wait_for("the answer field to become sensitive",
             lambda: answer.getState().contains(pyatspi.STATE_SENSITIVE))

    # A real click into the field, so that the X focus and Qt's agree; openbox
    # focuses the window on it once the window is one of its clients.
    wait_managed(TITLE)
    box = answer.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")
    wait_for("the focus in the answer field",
             lambda: answer.getState().contains(pyatspi.STATE_FOCUSED))

    for what, keys, expected in SEQUENCES:
        before = text_of(answer)
        xdotool("key", "--delay", "60", *keys, "7")
        if expected is None:
            # Only its digit may come through, and the 7 after it.
            wait_for(f"the 7 after {what}", lambda: text_of(answer).endswith("7") and
                     len(text_of(answer)) > len(before))
            got = text_of(answer)
            if got not in (before + "7", before + "57"):
                raise Failure(f"{what}: the field reads {got!r} after {before!r}")
            # Back to the text the next rows expect.
            xdotool("key", "--delay", "60", *(["BackSpace"] * (len(got) - len(before))))
            wait_for(f"the field back at {before!r}", field_reads(answer, before))
            continue
        try:
            wait_for(f"the field to read {expected!r} after {what}", field_reads(answer, expected),
                     timeout=10)
        except Failure:
            raise Failure(f"{what}, then 7: the field reads {text_of(answer)!r}, "
                          f"not {expected!r}") from None
        print(f"  {what}: {text_of(answer)!r}", flush=True)

    # The field's own editing keys that change the text other than by
    # Backspace, Delete and paste: word deletion, cut, undo, the X11 line
    # deletions; each followed by End and a 7 that must come through.
    text = text_of(answer)
    for keys in (["ctrl+BackSpace"], ["ctrl+shift+BackSpace"], ["Home", "ctrl+Delete"],
                 ["shift+Home", "shift+Delete"], ["shift+Home", "ctrl+x"], ["ctrl+z"],
                 ["Home", "ctrl+k"], ["ctrl+u"]):
        xdotool("key", "--delay", "60", *keys, "End", "7")
        text += "7"
        try:
            wait_for(f"the field to read {text!r}", field_reads(answer, text), timeout=10)
        except Failure:
            raise Failure(f"{' '.join(keys)}, then 7: the field reads {text_of(answer)!r}, "
                          f"not {text!r}") from None
    print(f"  word deletion, cut, undo and the line deletions: {text_of(answer)!r}", flush=True)

    xdotool("key", "Escape")


def with_international_layout(pid):
    # US international: dead accents; Compose on the right Alt key.
    subprocess.run(["setxkbmap", "-layout", "us", "-variant", "intl", "-option",
                    "compose:ralt"], check=True)
    run(pid)


def main():
    return script_main(__doc__, with_international_layout,
                       "dead keys and Compose in the answer field: as typed keys")


if __name__ == "__main__":
    sys.exit(main())
