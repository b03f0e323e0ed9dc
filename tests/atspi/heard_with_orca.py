#!/usr/bin/python3
"""The drill with a real screen reader, as a blind pupil does it: Orca, with
speech-dispatcher speaking into a file, under openbox, with real X keys.

Starts speech-dispatcher with a configuration of its own (one output module,
which appends each utterance to a file, with the punctuation level it was
asked for), openbox and Orca, all in the private session that run.sh made,
each ended by its pid. Then plays the keyboard path: Tab into the closed
panel and back, Enter on «начинаем», Orca's flat review up to the counters,
Tab to the answer field, a wrong answer, Tab, Space, Enter on «Ok»; the same
with the right answer; one Tab cycle; Escape. After each key it waits for
what Orca says to it, and checks what was heard: the task as it opens, the
open panel in flat review, the message once with the new error count or
percentage, no colon read out, and the two «выход» told apart.

    heard_with_orca.py PID
"""

import subprocess
import sys

from atspi_drill import TITLE, script_main, wait_for
from orca_speech import (COUNTERS, HEARD_WAIT, STATEMENT, Pupil, answer_twice_and_cycle, end,
                         listening)


def window_id():
    out = subprocess.run(["xdotool", "search", "--name", f"^{TITLE}$"],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def run(pid):
    with listening() as (speech, started):
        window = wait_for("the main window under X", window_id)
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
        wait_for("Orca to announce «начинаем»",
                 lambda: any("начинаем" in line for line in speech.lines()), HEARD_WAIT)
        play(Pupil(speech), pid)
        # Orca goes first, then Escape ends the program, as run.sh expects.
        # A key that Qt's bridge holds for a reader on its way out would
        # never be answered, and the bridge would drop it unfreed.
        end(started.pop())
        subprocess.run(["xdotool", "key", "Escape"], check=True)


def play(pupil, pid):
    heard, problems = [], []

    # Tab into the closed panel and back: a reader that took the closed
    # panel for hidden then would never review it once open.
    heard += pupil.press("Tab", "выход")
    heard += pupil.press("shift+Tab", "начинаем")

    # Wrong, then right, on task 1; after each check, Enter on «Ok». The
    # task is heard as it opens.
    heard += pupil.press("Return", STATEMENT)
    # Orca's flat review (the keypad's 7: the line above), from «начинаем»
    # up through the open panel to its counters.
    review = []
    for _ in range(10):
        review += pupil.press("KP_Home")
        if any(COUNTERS in line for line in review):
            break
    else:
        problems.append(f"flat review did not reach the counters «{COUNTERS}»")
    heard += review
    answer_twice_and_cycle(pupil, heard, problems, opened=(STATEMENT,), tabs=16)

    print("heard with Orca:")
    print(pupil.transcript(), flush=True)


def main():
    return script_main(__doc__, run)


if __name__ == "__main__":
    sys.exit(main())
