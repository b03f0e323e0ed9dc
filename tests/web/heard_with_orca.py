#!/usr/bin/python3
"""The page with a real screen reader, as a blind pupil uses it: Orca on a
headed Chromium with its AT-SPI bridge on, with the desktop's Orca test's
speech capture (speech-dispatcher writing each utterance to a file) and
real X keys. tests/atspi/run.sh --wm openbox gives it the private session,
with page_in_chromium.py (PID) in the program's place.

Plays: Tab into the closed panel and back, Enter on «начинаем», a wrong
then the right answer on task 1 with Enter on «Ok» after each, one Tab
cycle; after each key it waits for what Orca says to it, and checks what was
heard: the task and its counter as it opens, the dialog's message once with
the new counts, no colon read out, and the two «выход» told apart.

    heard_with_orca.py PID
"""

import os
import signal
import subprocess
import sys

from atspi_drill import TITLE, script_main, wait_for
from orca_speech import HEARD_WAIT, STATEMENT, Pupil, answer_twice_and_cycle, listening

PAGE_WAIT = 90.0  # seconds for the browser's window, on a busy machine
ATTEMPT = "задание 1 из 10"  # the counter, said whole as it changes


def window_id():
    out = subprocess.run(["xdotool", "search", "--name", f"^{TITLE}"],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def run(pid):
    try:
        with listening() as (speech, _):
            window = wait_for("the page's window under X", window_id, PAGE_WAIT)
            subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
            # The page opens with the focus on «начинаем»; Orca names the window.
            wait_for("Orca to announce the page",
                     lambda: any(TITLE in line for line in speech.lines()), HEARD_WAIT)
            play(Pupil(speech))
    finally:
        os.kill(pid, signal.SIGTERM)  # the browser, as run.sh expects it to end


def play(pupil):
    heard, problems = [], []

    heard += pupil.press("Tab", "выход")
    heard += pupil.press("shift+Tab", "начинаем")

    # Wrong, then right, on task 1; after each check, Enter on «Ok». The
    # task is heard as it opens.
    heard += pupil.press("Return", STATEMENT, ATTEMPT)
    answer_twice_and_cycle(pupil, heard, problems, opened=(STATEMENT, ATTEMPT), tabs=24)

    print("heard with Orca:")
    print(pupil.transcript(), flush=True)


def main():
    return script_main(__doc__, run)


if __name__ == "__main__":
    sys.exit(main())
