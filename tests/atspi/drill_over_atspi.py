#!/usr/bin/python3
"""The drill as a screen reader meets it: over AT-SPI only.

Finds the running drill (by its process id) on the accessibility bus, reads
the title screen and the counters, presses "начинаем" through the Action
interface, types the answer to task 1 through EditableText, presses
"проверить", reads the feedback dialog and sees it announced, presses "Ok"
and sees the main window announced again, opens task 5 to see the unit word
follow, solves it and the rest and presses «повторить», seeing each counter
told only when it changed, and closes the panel and the program. Prints what it
read, one object a line, as a screen reader would speak it.

    drill_over_atspi.py PID
"""

import sys

import pyatspi
from gi.repository import GLib

from atspi_drill import (ANSWER, CLOSE_PANEL, DIALOG, QUIT, RIGHT, TITLE, Failure, expect, find,
                         find_application, labelled_by, press, pump, script_main, sensitive,
                         showing, speak, states, text_of, visible, wait_for)

# What each counter's name starts with; a reader says a label's new name.
COUNTER_NAMES = ("задание ", "выполнено ", "ошибок ")


class Events:
    """The events a screen reader listens to, as they arrive; the counters'
    new names kept apart, through the whole run."""

    def __init__(self):
        self.seen = []
        self.counters = []  # (prefix, new name), in order
        pyatspi.Registry.registerEventListener(
            self._note, "focus:", "window:activate", "object:state-changed:showing",
            "object:property-change:accessible-name",
            "object:property-change:accessible-description")

    def _note(self, event):
        # A state change with its new value: "object:state-changed:showing=1".
        kind = event.type
        if kind.startswith("object:state-changed:"):
            kind += f"={event.detail1}"
        try:
            role, name = event.source.getRole(), event.source.name
        except GLib.Error:
            return  # its source is already gone
        self.seen.append((kind, role, name))
        if kind == "object:property-change:accessible-name" and role == pyatspi.ROLE_LABEL:
            # The name the event carries: the label's may have changed again since.
            told = event.any_data if isinstance(event.any_data, str) else name
            prefix = next((p for p in COUNTER_NAMES if told.startswith(p)), None)
            if prefix:
                self.counters.append((prefix, told))

    def counters_told_unchanged(self, before):
        """The counter names told while the same name was the last told for
        that counter (or its name in `before`, prefix -> name, before the
        first)."""
        last, repeats = dict(before), []
        for prefix, name in self.counters:
            if last.get(prefix) == name:
                repeats.append(name)
            last[prefix] = name
        return repeats

    def clear(self):
        pump()
        self.seen.clear()

    def wait(self, what, kind, role, name):
        def probe():
            return any(t.startswith(kind) and r == role and n == name for t, r, n in self.seen)

        try:
            wait_for(what, probe)
        except Failure as failure:
            raise Failure(f"{failure}; events seen: {self.seen}") from None


def run(pid):
    events = Events()
    app = find_application(pid)
    window = find(app, f"the window «{TITLE}»", pyatspi.ROLE_FRAME, TITLE)
    holders = [c for c in window if c is not None and c.getRole() == pyatspi.ROLE_IMAGE
               and not showing(c)]
    expect("hidden picture holders on the title screen", len(holders), 10)

    print("title screen:")
    speak(window)
    banner = find(window, "the banner picture", pyatspi.ROLE_IMAGE, "Среднее арифметическое")
    title = find(window, "the title picture", pyatspi.ROLE_IMAGE,
                 "столбчатая диаграмма со стрелкой роста")
    definition = find(window, "the definition", pyatspi.ROLE_LABEL,
                      "Средним арифметическим нескольких чисел называют частное от деления "
                      "суммы этих чисел на число слагаемых")
    start = find(window, "the button «начинаем»", pyatspi.ROLE_PUSH_BUTTON, "начинаем")
    buttons = [c for c in window if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    leave = next((b for b in buttons if b.name == QUIT), None)
    if leave is None:
        raise Failure(f"no «{QUIT}» on the title screen, only {[b.name for b in buttons]}")
    for obj in (banner, definition, title, start, leave):
        expect(f"«{obj.name}» showing", showing(obj), True)
        speak(obj)

    attempt = find(window, "the attempt counter", pyatspi.ROLE_LABEL, description="номер попытки")
    percent = find(window, "the percentage", pyatspi.ROLE_LABEL, description="процент выполнения")
    errors = find(window, "the error counter", pyatspi.ROLE_LABEL, description="число ошибок")
    expect("percentage before the start", percent.name, "выполнено 0 %")
    expect("errors before the start", errors.name, "ошибок 0")
    names_before = {"задание ": attempt.name, "выполнено ": percent.name, "ошибок ": errors.name}
    # The closed panel (at a height of 0) is out of sight, but never
    # reported hidden: no event would tell a reader that it became visible
    # again. Its closing and opening are told as it stops and starts showing.
    panel = attempt.parent
    expect("the counters' parent", panel.getRole(), pyatspi.ROLE_PANEL)
    expect("the closed panel visible", visible(panel), True)
    expect("the closed panel's height",
           panel.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height, 0)

    events.clear()
    press(start)
    wait_for("the attempt counter to read 1", lambda: attempt.name == "задание 1 из 10")
    events.wait("the panel announced as showing", "object:state-changed:showing=1",
                pyatspi.ROLE_PANEL, "")
    expect("the open panel showing", showing(panel), True)
    events.wait("the task announced as it opens", "object:state-changed:showing=1",
                pyatspi.ROLE_NOTIFICATION,
                "задание 1 из 10. Среднее арифметическое чисел 2, 4, 6, и 0 равно")
    answer = find(window, "the answer field", pyatspi.ROLE_TEXT, ANSWER)
    check = find(window, "the button «проверить»", pyatspi.ROLE_PUSH_BUTTON, "проверить")
    picture = find(window, "the task picture", pyatspi.ROLE_IMAGE,
                   "двое школьников несут огромный рюкзак")
    events.wait("the task picture's new name announced", "object:property-change:accessible-name",
                pyatspi.ROLE_IMAGE, "двое школьников несут огромный рюкзак")
    labels = labelled_by(answer)
    expect("the answer field labelled by", [o.name for o in labels], [ANSWER])
    expect("the task in the answer field", answer.description,
           "Среднее арифметическое чисел 2, 4, 6, и 0 равно")
    expect("«проверить» before an answer is typed", sensitive(check), False)
    expect("the answer field editable", states(answer).contains(pyatspi.STATE_EDITABLE), True)

    print("task panel, task 1:")
    for obj in (attempt, percent, errors, picture, answer, check):
        speak(obj)

    if not answer.queryEditableText().insertText(0, "3", 1):
        raise Failure("the answer field refused the text")
    wait_for("the answer field to hold «3»", lambda: text_of(answer) == "3")
    wait_for("«проверить» to become enabled", lambda: sensitive(check))

    events.clear()
    press(check)
    dialog = find(app, f"the dialog «{DIALOG}»", pyatspi.ROLE_ALERT, DIALOG)
    wait_for("the dialog to be showing", lambda: showing(dialog))
    message = find(dialog, "the dialog's message", pyatspi.ROLE_LABEL)
    ok = find(dialog, "the button «Ok»", pyatspi.ROLE_PUSH_BUTTON, "Ok")
    nib = find(dialog, "the dialog's picture", pyatspi.ROLE_IMAGE, "перо авторучки")
    expect("the dialog's message", message.name, RIGHT)
    expect("the dialog's description", dialog.description, "выполнено 10 %, ошибок 0.")
    # A reader announces a window when it becomes the active one: here the
    # dialog, by its name and then its message.
    events.wait("the dialog announced as the active window", "window:activate",
                pyatspi.ROLE_ALERT, DIALOG)
    events.wait("the focus announced on «Ok»", "focus:", pyatspi.ROLE_PUSH_BUTTON, "Ok")
    wait_for("«Ok» to have the focus", lambda: states(ok).contains(pyatspi.STATE_FOCUSED))
    print("feedback dialog:")
    for obj in (dialog, message, nib, ok):
        speak(obj)

    events.clear()
    press(ok)
    wait_for("the dialog to go", lambda: not showing(dialog))
    # Back in the main window, the focus on the covered «начинаем».
    events.wait("the main window announced again", "window:activate", pyatspi.ROLE_FRAME, TITLE)
    events.wait("the focus announced on «начинаем»", "focus:", pyatspi.ROLE_PUSH_BUTTON,
                "начинаем")
    wait_for("the percentage to read 10", lambda: percent.name == "выполнено 10 %")
    expect("errors after a right answer", errors.name, "ошибок 0")
    expect("attempt after a right answer", attempt.name, "задание 1 из 10")
    expect("the answer field after the check", text_of(answer), "")
    print("after the check:")
    for obj in (attempt, percent, errors):
        speak(obj)

    # Task 5 has a unit word: the field's description says it.
    task5 = find(window, "the task button «5»", pyatspi.ROLE_PUSH_BUTTON, "5")
    events.clear()
    press(task5)
    wait_for("the answer field to carry task 5 and its unit",
             lambda: answer.description.endswith("Сколько стоил один билет? Ответ в рублях."))
    events.wait("the new task announced", "object:property-change:accessible-description",
                pyatspi.ROLE_TEXT, ANSWER)
    expect("the task picture of task 5", picture.name, "три билета в кино")
    print("task panel, task 5:")
    for obj in (attempt, picture, answer):
        speak(obj)

    solve_the_rest(window, app, answer, check, attempt, percent)
    # The sentinel: task 2 opened after «повторить»; its counter's new name
    # comes after every name told before it.
    press(find(window, "the task button «2»", pyatspi.ROLE_PUSH_BUTTON, "2"))
    wait_for("task 2's counter told", lambda: ("задание ", "задание 2 из 10") in events.counters)
    expect("counters told again unchanged", events.counters_told_unchanged(names_before), [])
    expect("the errors told", [n for p, n in events.counters if p == "ошибок "], [])

    # The panel's own «выход» closes the panel (to a height of 0); the title
    # screen's ends the program.
    panel_leave = [c for c in panel if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and c.name == CLOSE_PANEL]
    if len(panel_leave) != 1:
        raise Failure(f"expected one «{CLOSE_PANEL}» on the panel, found {len(panel_leave)}")
    events.clear()
    press(panel_leave[0])
    wait_for("the panel to close",
             lambda: panel.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height == 0)
    events.wait("the panel announced as no longer showing", "object:state-changed:showing=0",
                pyatspi.ROLE_PANEL, "")
    expect("the closed panel visible", visible(panel), True)
    press(leave)


# The answers typed to get through the drill; the answers themselves are
# checked in tests/core and tests/web.
ANSWERS = {2: "26", 3: "300", 4: "23", 5: "30", 6: "4", 7: "4", 8: "5", 9: "5,2", 10: "50"}


def solve_the_rest(window, app, answer, check, attempt, percent):
    """Task 5 (open) and the others after task 1, without an error, then
    «повторить»: the drill starts over at task 1."""
    dialog = ok = None
    for n in (5, 2, 3, 4, 6, 7, 8, 9, 10):
        if n != 5:
            press(find(window, f"the task button «{n}»", pyatspi.ROLE_PUSH_BUTTON, str(n)))
        wait_for(f"task {n} open", lambda: sensitive(answer) and text_of(answer) == "")
        if not answer.queryEditableText().insertText(0, ANSWERS[n], len(ANSWERS[n])):
            raise Failure(f"the answer field refused the answer to task {n}")
        wait_for(f"«проверить» enabled for task {n}", lambda: sensitive(check))
        press(check)
        if dialog is None:
            dialog = find(app, f"the dialog «{DIALOG}»", pyatspi.ROLE_ALERT, DIALOG)
            ok = find(dialog, "the button «Ok»", pyatspi.ROLE_PUSH_BUTTON, "Ok")
        wait_for(f"the dialog after task {n}", lambda: showing(dialog))
        press(ok)
        wait_for(f"the dialog to go after task {n}", lambda: not showing(dialog))
    wait_for("all ten solved", lambda: percent.name == "выполнено 100 %")
    again = find(window, "the button «повторить»", pyatspi.ROLE_PUSH_BUTTON, "повторить")
    press(again)
    wait_for("the drill started over",
             lambda: (attempt.name, percent.name) == ("задание 1 из 10", "выполнено 0 %"))


def main():
    return script_main(__doc__, run, "read the whole drill over AT-SPI")


if __name__ == "__main__":
    sys.exit(main())
