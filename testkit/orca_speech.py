"""The drill heard with a real screen reader, for the tests that listen to
Orca (the desktop's and the page's): speech-dispatcher with one output
module that writes what is said into a file, Orca started beside it, a
pupil who presses X keys and waits for what is said after each, and the
walk both tests take through task 1."""

import contextlib
import os
import shutil
import subprocess
import sys

from atspi_drill import Failure, wait_for

HEARD_WAIT = 120.0  # seconds for Orca to say something: on two busy cores 30 were too few

STATEMENT = "Среднее арифметическое чисел 2, 4, 6, и 0 равно"
COUNTERS = "задание 1 из 10 выполнено 0 %"  # one line of the panel, as reviewed
WRONG, RIGHT = "Ошибка.", "Верно! Выбираем следующее задание."

# What a synthesizer says for the punctuation Orca leaves to it, at the
# levels that read it (espeak's "some" list holds both); at "none" it says
# nothing for them.
SAID_PUNCTUATION = {":": " двоеточие ", ";": " точка с запятой "}


# Orca as its launcher starts it, less the launcher's look for other Orcas
# of the same user (by process name, machine-wide): it would refuse to start
# beside one, and with --replace kill it, an Orca that is not ours.
ORCA = """
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)  # whole lines, up to a hang
from orca import orca
orca.getSettingsManager().activate(None, {})
sys.exit(orca.main())
"""


class Speech:
    """speech-dispatcher with one output module that writes, for each
    utterance, its punctuation level and its text, one line each."""

    def __init__(self, folder):
        self.heard = os.path.join(folder, "heard.txt")
        self.socket = os.path.join(folder, "speechd.sock")
        config = os.path.join(folder, "speechd")
        os.makedirs(os.path.join(config, "modules"))
        open(self.heard, "w").close()
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write('AddModule "capture" "sd_generic" "capture.conf"\n'
                    'DefaultModule capture\n'
                    'DefaultLanguage "ru"\n'
                    # No sound card here; the module only writes text.
                    'AudioOutputMethod "alsa"\n'
                    'AudioALSADevice "null"\n')
        with open(os.path.join(config, "modules", "capture.conf"), "w") as f:
            f.write(f'GenericExecuteSynth "echo \'$PUNCT\t$DATA\' >> {self.heard}"\n'
                    'GenericPunctNone "none"\n'
                    'GenericPunctSome "some"\n'
                    'GenericPunctMost "most"\n'
                    'GenericPunctAll "all"\n'
                    'GenericMaxChunkLength 100000\n'
                    'GenericLanguage "ru" "ru" "utf-8"\n'
                    'AddVoice "ru" "MALE1" "ru"\n')
        self.log = open(os.path.join(folder, "speechd.log"), "w")
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
             "--communication-method", "unix_socket", "--socket-path", self.socket,
             "--pid-file", os.path.join(folder, "speechd.pid"), "--log-dir", folder],
            stdout=self.log, stderr=subprocess.STDOUT)
        wait_for("speech-dispatcher's socket", lambda: os.path.exists(self.socket))

    def lines(self):
        """Everything said so far, as a synthesizer would say it."""
        said = []
        with open(self.heard, encoding="utf-8") as f:
            for line in f:
                level, _, text = line.rstrip("\n").partition("\t")
                text = text.strip()
                if level != "none":
                    for mark, word in SAID_PUNCTUATION.items():
                        text = text.replace(mark, word)
                if text:
                    said.append(" ".join(text.split()))
        return said


class Pupil:
    """Presses keys and listens to what Orca says after each."""

    def __init__(self, speech):
        self.speech = speech
        self.log = []  # (key, what was said after it)
        self.told = len(speech.lines())  # lines handed out; later ones go with the next key

    def press(self, key, *expected):
        """Sends key, waits until every text of expected (or, with none,
        anything) has been said after it, and returns all that was said
        after it (and after the last key's return), so that no line is
        left out of what the keys heard."""
        start = self.told
        subprocess.run(["xdotool", "key", key], check=True)

        def said():
            after = self.speech.lines()[start:]
            heard = all(any(e in line for line in after) for e in expected)
            return after if after and heard else None

        try:
            after = wait_for(f"Orca to say {list(expected)} after {key}", said, HEARD_WAIT)
        except Failure as failure:
            self.log.append((key, self.speech.lines()[start:]))
            raise Failure(f"{failure}\n{self.transcript()}") from None
        self.told = start + len(after)
        self.log.append((key, after))
        return after

    def transcript(self):
        return "\n".join(f"  {key}: " + " | ".join(said) for key, said in self.log)


def end(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def listen(folder, started):
    """speech-dispatcher and Orca, each added to started as it starts;
    returns the speech once Orca has greeted."""
    for tool in ("orca", "speech-dispatcher", "/usr/lib/speech-dispatcher-modules/sd_generic"):
        if not shutil.which(tool):
            raise Failure(f"missing: {tool} (scripts/install-deps.sh installs it)")
    speech = Speech(folder)
    started.append(speech.process)
    orca_log = open(os.path.join(folder, "orca.out"), "w")
    started.append(subprocess.Popen(
        [sys.executable, "-c", ORCA, os.path.join(folder, "orca.debug")],
        env=dict(os.environ, SPEECHD_ADDRESS=f"unix_socket:{speech.socket}"),
        stdout=orca_log, stderr=subprocess.STDOUT))
    # Orca greets once it is up and listening.
    wait_for("Orca to speak", speech.lines, HEARD_WAIT)
    return speech


@contextlib.contextmanager
def listening():
    """speech-dispatcher and Orca, in HOME/orca-test, for the with block:
    gives the speech and the processes started (Orca last), ends what is
    left of them after the block, and lets a Failure in it out with the end
    of Orca's debug output."""
    folder = os.path.join(os.environ["HOME"], "orca-test")
    os.makedirs(folder)
    started = []
    try:
        yield listen(folder, started), started
    except Failure as failure:
        raise debug_tail(folder, failure)
    finally:
        for process in reversed(started):
            end(process)


def debug_tail(folder, failure):
    """failure with the end of Orca's debug output added."""
    debug = os.path.join(folder, "orca.debug")
    if os.path.exists(debug):
        with open(debug, errors="replace") as f:
            tail = f.readlines()[-60:]
        failure = Failure(f"{failure}\n--- the end of Orca's debug output:\n{''.join(tail)}")
    return failure


def answer_twice_and_cycle(pupil, heard, problems, opened, tabs):
    """Wrong, then right, on the open task 1, Enter on «Ok» after each (the
    second «начинаем» reopens the task, heard as `opened`); then one Tab
    cycle of at most `tabs` keys back to «начинаем», and one Tab more. Checks
    each message said once in all that was heard, no colon read out and the
    two «выход» told apart; raises Failure with the transcript if any of it
    falls short."""
    for answer, message, count in (("5", WRONG, "ошибок 1"), ("3", RIGHT, "выполнено 10 %")):
        if answer == "3":
            heard += pupil.press("Return", *opened)  # "начинаем" reopens the task
        heard += pupil.press("Tab", "выход")
        heard += pupil.press("Tab", "вводим ответ")
        heard += pupil.press(answer, answer)
        heard += pupil.press("Tab", "проверить")
        heard += pupil.press("space", message, count, "Ok")
        heard += pupil.press("Return", "начинаем")

    # One Tab cycle, back to «начинаем»: every control in it is a button.
    cycle = []
    for _ in range(tabs):
        said = pupil.press("Tab", "кнопка")
        cycle += said
        if any("начинаем" in line for line in said):
            break
    else:
        raise Failure(f"Tab did not come back to «начинаем»\n{pupil.transcript()}")
    heard += cycle
    # The sentinel: one more Tab, its button awaited. Speech comes in order,
    # so a message said again late, after its «Ok» or after a later key, has
    # been said by then and is counted.
    heard += pupil.press("Tab", "кнопка")
    for message in (WRONG, RIGHT):
        times = sum(line.count(message) for line in heard)
        if times != 1:
            problems.append(f"the message «{message}» said {times} times")

    if any("двоеточие" in line for line in heard):
        problems.append("a colon was read out")
    # A browser's Orca also says "выход из области" on leaving a region;
    # that is no button.
    leaves = {line.split(" нажимаемая")[0] for line in cycle
              if line.startswith("выход") and "нажимаемая" in line}
    if len(leaves) != 2:
        problems.append(f"the two «выход» are not told apart: {sorted(leaves)}")
    if problems:
        raise Failure("; ".join(problems) + f"\n{pupil.transcript()}")
