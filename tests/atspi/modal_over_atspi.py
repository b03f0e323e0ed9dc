#!/usr/bin/python3
"""What a screen reader, and other X clients, can do while the feedback
dialog is up and after a wrong answer: nothing the drill's rules forbid.

Under Xvfb with openbox (run.sh --wm openbox): answers task 1 wrong through
EditableText and «проверить», then, with the dialog up, finds every control
of the main window not sensitive and tries it all the same: the Press action
of task button 5, «начинаем», «проверить» and both «выход», text into the
answer field, keys sent to the main window and a click on it through the X
server (xdotool). Nothing changes: not the counters, not the dialog's
message, not the task. After «Ok» the answer row is closed: the disabled
field takes no text and «проверить» stays unavailable. Then task 1 opens,
is answered right, and the title screen's «выход» ends the program.

    modal_over_atspi.py PID
"""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspi_drill import (
    ANSWER, CLOSE_PANEL, DIALOG, QUIT, TITLE, Failure, expect, find, find_application, press,
    script_main, sensitive, showing, text_of, wait_for)

WRONG = "Ошибка."
RIGHT = "Верно! Выбираем следующее задание."
# The counters after one wrong answer to the first task.
AFTER_WRONG = ("задание 0 из 10", "выполнено 0 %", "ошибок 1")


def try_press(obj):
    """A screen reader's press on obj: by its Press action if offered, else
    by the first action index, which a reader that listed the actions before
    would call."""
    action = obj.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    try:
        action.doAction(names.index("press") if "press" in names else 0)
    except GLib.Error:
        pass  # refused outright: Qt's bridge finds no such action


def window_id(name):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                         capture_output=True, text=True).stdout.split()
    if not out:
        raise Failure(f"no X window named «{name}»")
    return out[0]


def run(pid):
    app = find_application(pid)
    window = find(app, f"the window «{TITLE}»", pyatspi.ROLE_FRAME, TITLE)
    start = find(window, "«начинаем»", pyatspi.ROLE_PUSH_BUTTON, "начинаем")
    leaves = [c for c in window if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON
              and c.name == QUIT]
    if len(leaves) != 1:
        raise Failure(f"expected one «{QUIT}» on the title screen, found {len(leaves)}")
    leave = leaves[0]
    attempt = find(window, "the attempt counter", pyatspi.ROLE_LABEL, description="номер попытки")
    percent = find(window, "the percentage", pyatspi.ROLE_LABEL, description="процент выполнения")
    errors = find(window, "the error counter", pyatspi.ROLE_LABEL, description="число ошибок")
    panel = attempt.parent

    press(start)
    wait_for("the attempt counter to read 1", lambda: attempt.name == "задание 1 из 10")
    answer = find(window, "the answer field", pyatspi.ROLE_TEXT, ANSWER)
    check = find(window, "«проверить»", pyatspi.ROLE_PUSH_BUTTON, "проверить")
    task5 = find(window, "the task button «5»", pyatspi.ROLE_PUSH_BUTTON, "5")
    panel_leave = [c for c in panel if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and c.name == CLOSE_PANEL][0]

    # A wrong answer: the dialog says «Ошибка.».
    answer.queryEditableText().insertText(0, "7", 1)
    wait_for("«проверить» to become enabled", lambda: sensitive(check))
    press(check)
    dialog = find(app, f"the dialog «{DIALOG}»", pyatspi.ROLE_ALERT, DIALOG)
    wait_for("the dialog to be showing", lambda: showing(dialog))
    message = find(dialog, "the dialog's message", pyatspi.ROLE_LABEL)
    ok = find(dialog, "«Ok»", pyatspi.ROLE_PUSH_BUTTON, "Ok")
    expect("the dialog's message", message.name, WRONG)
    wait_for("the counters after the wrong answer",
             lambda: (attempt.name, percent.name, errors.name) == AFTER_WRONG)

    # While it is up, the main window's controls say they cannot be used...
    controls = {"task button 5": task5, "«начинаем»": start, "«проверить»": check,
                "the title screen's «выход»": leave, "the panel's «выход»": panel_leave,
                "the answer field": answer}
    for what, obj in controls.items():
        expect(f"{what} sensitive while the dialog is up", sensitive(obj), False)
    expect("«Ok» sensitive", sensitive(ok), True)
    expect("the task button «5» offers a Press action under the dialog",
           "press" in [obj.queryAction().getName(i).lower()
                       for obj in [task5] for i in range(obj.queryAction().nActions)], False)

    # ... and refuse what is asked of them all the same.
    for obj in (task5, start, check, leave, panel_leave):
        try_press(obj)
    answer.queryEditableText().insertText(0, "3", 1)
    answer.queryEditableText().setTextContents("26")
    # Through the X server: Escape and a digit sent to the main window
    # (Qt hands keys to its active window, the dialog, which ignores both),
    # and a real click on task button 5.
    main_id = window_id(TITLE)
    subprocess.run(["xdotool", "key", "--window", main_id, "Escape", "5"], check=True)
    box = task5.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2), "click", "1"], check=True)
    expect("the dialog still showing", showing(dialog), True)
    # «Ok», pressed next, is the sentinel: its click comes 100 ms after its
    # press, after any press above and the X input sent before it, so that
    # what they must not have done is checked once it has closed the dialog.
    press(ok)
    wait_for("the dialog to go", lambda: not showing(dialog))
    expect("the dialog's message after the tries", message.name, WRONG)
    expect("the counters after the tries", (attempt.name, percent.name, errors.name),
           AFTER_WRONG)
    expect("the answer field after the tries", text_of(answer), "")
    expect("the task in the answer field (task 5 would give its own)", answer.description,
           "Среднее арифметическое чисел 2, 4, 6, и 0 равно")
    expect("the open panel showing", showing(panel), True)
    wait_for("the main window's controls to be sensitive again", lambda: sensitive(start))

    # The answer row is closed: the field takes no text, «проверить» stays
    # unavailable and refuses its press.
    expect("the answer field sensitive after the wrong answer", sensitive(answer), False)
    # Each call returns once Qt has handled it.
    for put in (lambda: answer.queryEditableText().insertText(0, "3", 1),
                lambda: answer.queryEditableText().setTextContents("3"),
                lambda: answer.queryEditableText().pasteText(0)):
        put()
        expect("the disabled answer field's text", text_of(answer), "")
        expect("«проверить» sensitive with the answer row closed", sensitive(check), False)
    try_press(check)

    # Task 1 again, answered right. Its button, pressed after «проверить»,
    # clicks after it: a dialog that «проверить» brought up would be showing.
    task1 = find(window, "the task button «1»", pyatspi.ROLE_PUSH_BUTTON, "1")
    wait_for("the task button «1» enabled again", lambda: sensitive(task1))
    press(task1)
    wait_for("the answer field enabled, or a dialog up",
             lambda: sensitive(answer) or showing(dialog))
    expect("the dialog after pressing the closed row's «проверить»", showing(dialog), False)
    expect("the counters after the closed row's «проверить», task 1 open",
           (attempt.name, percent.name, errors.name),
           ("задание 1 из 10", "выполнено 0 %", "ошибок 1"))
    answer.queryEditableText().insertText(0, "3", 1)
    wait_for("«проверить» to become enabled", lambda: sensitive(check))
    press(check)
    wait_for("the dialog to be showing", lambda: showing(dialog))
    expect("the dialog's message", message.name, RIGHT)
    press(ok)
    wait_for("the dialog to go", lambda: not showing(dialog))
    wait_for("the percentage to read 10", lambda: percent.name == "выполнено 10 %")
    press(leave)


def main():
    return script_main(
        __doc__, run,
        "the main window refused everything under the dialog; the closed answer row took no text")


if __name__ == "__main__":
    sys.exit(main())
