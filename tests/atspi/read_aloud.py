#!/usr/bin/python3
"""What a screen reader finds in the drill, as a tree: one object a line,
its role, name and description and the states that matter, indented by
depth. Prints the title screen, the panel with task 5 open (a task with a
unit word), and the feedback dialog after a right answer; then closes the
drill. Run by run.sh in place of the test script:

    tests/atspi/run.sh SREDNEE tests/atspi/read_aloud.py
"""

import sys

import pyatspi

from atspi_drill import (ANSWER, DIALOG, QUIT, TITLE, find, find_application,
                              press, script_main, showing, wait_for)

# The states a reader tells, in the words it uses for them.
STATES = [
    (pyatspi.STATE_FOCUSED, "focused"),
    (pyatspi.STATE_EDITABLE, "editable"),
    (pyatspi.STATE_ACTIVE, "active"),
]


def line(obj, depth):
    states = obj.getState()
    words = [word for state, word in STATES if states.contains(state)]
    if not states.contains(pyatspi.STATE_SENSITIVE):
        words.append("disabled")
    if not showing(obj):
        words.append("not showing")
    text = f"{'  ' * depth}{obj.getRoleName()} «{obj.name}»"
    if obj.description:
        text += f" — {obj.description}"
    labels = [t.name for r in obj.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for t in (r.getTarget(i) for i in range(r.getNTargets()))]
    if labels:
        text += f" (labelled by {', '.join('«' + n + '»' for n in labels)})"
    if words:
        text += f" [{', '.join(words)}]"
    return text


def dump(obj, depth=0, skip_hidden_holders=True):
    # The ten hidden holders of the task pictures are left out: a reader
    # never reaches them (they are not showing) and they would fill a page.
    print(line(obj, depth))
    for child in obj:
        if child is None:
            continue
        if skip_hidden_holders and child.getRole() == pyatspi.ROLE_IMAGE and not showing(child):
            continue
        dump(child, depth + 1, skip_hidden_holders)


def run(pid):
    app = find_application(pid)
    window = find(app, f"the window «{TITLE}»", pyatspi.ROLE_FRAME, TITLE)
    print("== title screen")
    dump(window)

    attempt = find(window, "the attempt counter", pyatspi.ROLE_LABEL, description="номер попытки")
    press(find(window, "«начинаем»", pyatspi.ROLE_PUSH_BUTTON, "начинаем"))
    wait_for("task 1 to open", lambda: attempt.name == "задание 1 из 10")
    press(find(window, "the task button «5»", pyatspi.ROLE_PUSH_BUTTON, "5"))
    answer = find(window, "the answer field", pyatspi.ROLE_TEXT, ANSWER)
    wait_for("task 5 to open", lambda: answer.description.endswith("Ответ в рублях."))
    print("== task panel, task 5 open")
    dump(window)

    answer.queryEditableText().insertText(0, "30", 2)
    check = find(window, "«проверить»", pyatspi.ROLE_PUSH_BUTTON, "проверить")
    wait_for("«проверить» to become enabled",
             lambda: check.getState().contains(pyatspi.STATE_SENSITIVE))
    press(check)
    dialog = find(app, f"the dialog «{DIALOG}»", pyatspi.ROLE_ALERT, DIALOG)
    ok = find(dialog, "«Ok»", pyatspi.ROLE_PUSH_BUTTON, "Ok")
    wait_for("«Ok» to have the focus", lambda: ok.getState().contains(pyatspi.STATE_FOCUSED))
    print("== feedback dialog")
    dump(dialog)

    press(ok)
    wait_for("the dialog to go", lambda: not showing(dialog))
    leave = [c for c in window if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON
             and c.name == QUIT]
    press(leave[0])


def main():
    return script_main(__doc__, run)


if __name__ == "__main__":
    sys.exit(main())
