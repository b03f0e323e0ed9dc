"""What the tests that read and drive the drill over AT-SPI share, as a
screen reader reaches it: the drill's names, finding its objects, pressing
them, waiting for a change, and a script's main. The tests run with
testkit/ on PYTHONPATH (tests/atspi/run.sh puts it there)."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

WAIT = 20.0  # seconds for anything to appear or change

TITLE = "Коллекция программ к уроку"
DIALOG = "Результат проверки"
RIGHT = "Верно! Выбираем следующее задание."
# The names a reader says, without the captions' colons; the two «выход»
# by where each leads.
ANSWER = "вводим ответ"
QUIT = "выход из программы"
CLOSE_PANEL = "выход из заданий"


class Failure(Exception):
    pass


def script_main(usage, play, passed=None):
    """A script's main: play(pid) with the drill's process id, the one
    argument; 2 and the usage for any other command line, 1 and the failure
    on stderr where play fails, else 0 and `passed` (if any) on stdout."""
    if len(sys.argv) != 2:
        print(usage, file=sys.stderr)
        return 2
    try:
        play(int(sys.argv[1]))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    if passed:
        print(passed)
    return 0


def pump():
    """Lets libatspi take in the events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=WAIT):
    """Calls probe() until it gives a true value, and returns that value."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        pump()
        try:
            value = probe()
            if value:
                return value
        except (GLib.Error, LookupError, RuntimeError, AttributeError) as error:
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"waited {timeout:.0f} s for {what}{detail}")
        time.sleep(0.1)


def states(obj):
    return obj.getState()


def showing(obj):
    return states(obj).contains(pyatspi.STATE_SHOWING)


def visible(obj):
    return states(obj).contains(pyatspi.STATE_VISIBLE)


def sensitive(obj):
    return states(obj).contains(pyatspi.STATE_SENSITIVE)


def find(root, what, role, name=None, description=None):
    """The first showing descendant of root with this role (and name,
    description). The hidden holders of the task pictures are never found."""

    def match(obj):
        return (
            obj is not None
            and obj.getRole() == role
            and (name is None or obj.name == name)
            and (description is None or obj.description == description)
            and showing(obj)
        )

    return wait_for(what, lambda: pyatspi.findDescendant(root, match, breadth_first=True))


def speak(obj):
    """What a screen reader says for obj: its name, role and description."""
    line = f"  {obj.getRoleName()}: «{obj.name}»"
    if obj.description:
        line += f" — {obj.description}"
    print(line, flush=True)


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, read {actual!r}")


def press(obj):
    """Runs the object's "Press" action, as a screen reader's activate does."""
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(names):
        if name.lower() == "press":
            if not action.doAction(i):
                raise Failure(f"«{obj.name}» refused its Press action")
            return
    raise Failure(f"«{obj.name}» has no Press action, only {names}")


def labelled_by(obj):
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return [relation.getTarget(i) for i in range(relation.getNTargets())]
    return []


def wait_managed(title):
    """Waits until the window manager lists the window named title among its
    clients. It claims the screen before it takes over the windows already
    there: a click before that reaches a window it does not yet focus."""

    def listed():
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             capture_output=True, text=True).stdout.split()
        clients = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"],
                                 capture_output=True, text=True).stdout
        listed_ids = {int(word.rstrip(","), 16) for word in clients.split() if word.startswith("0x")}
        return any(int(i) in listed_ids for i in ids)

    wait_for(f"the window manager to manage «{title}»", listed)


def text_of(obj):
    return obj.queryText().getText(0, -1)


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)

    def probe():
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    app = wait_for(f"the application with process id {pid} on the accessibility bus", probe)
    # Every read asks the program itself, so that a stale cache cannot pass
    # for a change; whether changes are announced is checked on the events.
    app.set_cache_mask(Atspi.Cache.NONE)
    return app

