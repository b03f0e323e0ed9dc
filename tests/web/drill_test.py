#!/usr/bin/env python3
"""The whole drill in a browser, as a pupil plays it: the texts, a
wrong answer, all ten tasks (task 9 typed once with "," and once with "."),
the keyboard path, the dialog's modality, and «повторить»; the second play
makes no error. Each counter is said only when it changes. Enter starts
the drill in a page without autofocus too, and the drill with its wrong
answer holds in a page without <dialog> and inert."""
import re
import sys
import tempfile
import threading
from fractions import Fraction
from pathlib import Path

from selenium.webdriver.common.keys import Keys

from browser import RIGHT, SHOTS, Browser, Server, SITE, altered_site, report

HERE = Path(__file__).resolve().parent

# Tasks 4 and 5 state more numbers than they average (the classes' names,
# the tickets); every other task asks for the mean of the numbers it states.
NOT_PLAIN_MEANS = {4: '23', 5: '30'}
ALL_SOLVED = 'Все задания успешно решены.'

# The page's own copies of the desktop's texts, character for character.
TEXTS = {
    'definitionLabel': 'Средним арифметическим нескольких чисел называют частное от деления '
                       'суммы этих чисел на число слагаемых',
    'subtitleLabel': 'тренажер', 'startButton': 'начинаем', 'quitButton': 'выход',
    'closePanelButton': 'выход', 'taskButtonsCaption': 'задания : ',
    'percentCaption': 'выполнено :         %', 'errorsCaption': 'ошибок :',
    'answerCaption': 'вводим ответ : ', 'attemptCaption': 'задание     из 10',
    'checkButton': 'проверить', 'okButton': 'Ok',
}

# Tab from "начинаем" with task 1 open: the check button and task 1's are
# disabled and skipped. After the last control the browser's own controls
# take a turn (BODY), then the cycle starts again.
TAB_CYCLE = ['closePanelButton', 'answerField'] + [f'задание {i}' for i in range(2, 11)] + \
    ['quitButton', 'startButton']

failures = []


class Breach(Exception):
    """The dialog let something through to the page behind it; the play
    cannot go on from there."""


def expect(what, got, want):
    if got != want:
        failures.append(f'{what}: got {got!r}, want {want!r}')


def answer_of(n, statement):
    """What the pupil types for task n, worked out from the statement on
    screen: "5,3" is one number, "2, 4" two."""
    if n in NOT_PLAIN_MEANS:
        return NOT_PLAIN_MEANS[n]
    numbers = [Fraction(m.replace(',', '.')) for m in re.findall(r'\d+(?:,\d+)?', statement)]
    mean = sum(numbers) / len(numbers)
    for places in range(4):
        scaled = mean * 10 ** places
        if scaled.denominator == 1:
            digits = str(scaled.numerator).rjust(places + 1, '0')
            return digits[:len(digits) - places] + (',' + digits[-places:] if places else '')
    raise ValueError(f'task {n}: the mean {mean} has no short decimal')


# What the page has said through the counters' live regions, in order, and
# a count of Shift releases for the sentinel below. The observer starts
# after the page has loaded: a counter already said is taken as it is.
LISTEN = """
window.spoken = [];
const ids = ['attemptSpoken', 'percentSpoken', 'errorsSpoken'];
for (const id of ids) {
  const element = document.getElementById(id);
  if (element.textContent) spoken.push([id, element.textContent]);
  new MutationObserver(() => {
    if (element.textContent) spoken.push([id, element.textContent]);
  }).observe(element, { childList: true, characterData: true, subtree: true });
}
window.shiftReleases = 0;
document.addEventListener('keyup', (e) => { if (e.key === 'Shift') shiftReleases += 1; }, true);
"""


def sentinel(b):
    """Shift pressed and released, and its keyup awaited: the keys and clicks
    before it have been handled, and the close events they queued have been
    fired (the same task source), so that a check for nothing happening
    after them is not early."""
    before = b.js('return shiftReleases')
    b.type(Keys.SHIFT)
    b.wait_for(f'shiftReleases > {before}')


def said_again(spoken):
    """Each counter phrase said while the same phrase was the last that
    counter said."""
    last, repeats = {}, []
    for element, text in spoken:
        if last.get(element) == text:
            repeats.append(text)
        last[element] = text
    return repeats


def close_dialog_with(b, key):
    b.wait_for("document.activeElement.id === 'okButton'")
    b.type(key)
    b.wait_for("!document.getElementById('feedbackDialog').hasAttribute('open')")
    b.wait_for("document.activeElement.id === 'startButton'")


def answer(b, text):
    b.click('answerField')
    b.type(text)
    b.click('checkButton')
    b.wait_for("document.getElementById('feedbackDialog').hasAttribute('open')")


def check_modality(b):
    """With the dialog up nothing behind it reacts, and Escape leaves it. A
    breach ends the play, told as what got through."""
    def unmoved(what):
        sentinel(b)
        after = b.state()
        moved = {key: (before[key], after[key]) for key in
                 ('attempt', 'statement', 'tasksEnabled', 'state', 'dialogOpen') if after[key] != before[key]}
        if moved:
            raise Breach(f'dialog up, {what} reached the page: {moved}')
        if b.js("return document.activeElement.closest('#stage') !== null"):
            raise Breach(f'dialog up, {what} moved the focus behind it, to {after["focus"]!r}')

    before = b.state()
    b.click_task(10)                      # a click lands on the dialog's backdrop
    unmoved('a click on task 10')
    # Tab goes from «Ok» to the browser's own controls and back, never behind.
    walked = []
    for _ in range(12):  # the browser's toolbar may hold several
        b.type(Keys.TAB)
        walked.append(b.js("return (document.hasFocus() ? '' : 'unfocused ') + "
                           "(document.activeElement.closest('#stage') ? 'behind' : "
                           "document.activeElement.id || document.activeElement.tagName)"))
        if walked[-1] == 'okButton':
            break
    if walked[-1] != 'okButton' or any('behind' in w for w in walked):
        raise Breach(f'dialog up, Tab from «Ok» went {walked}')
    unmoved('Tab')
    b.type(Keys.ESCAPE)
    b.type(Keys.ESCAPE)
    unmoved('Escape')
    # Assistive technology sees only the dialog: its name, message and «Ok»
    # (Chromium shows its accessibility tree; the other engines do not).
    seen = b.reader_sees()
    if seen is not None:
        expect('controls a reader sees', seen, ['Ok', 'Результат проверки'])
        expect('modal dialogs a reader sees', b.modal_dialogs(), ['Результат проверки'])
    # A browser without closedby: the cancel event and the re-opening hold it.
    b.js("document.getElementById('feedbackDialog').removeAttribute('closedby')")
    for _ in range(3):
        b.type(Keys.ESCAPE)
        unmoved('Escape without closedby')
    b.js("document.getElementById('feedbackDialog').setAttribute('closedby', 'none')")
    b.js("document.getElementById('okButton').focus()")


def play(b, comma, shots, wrong):
    """The whole drill; with wrong, a wrong answer first and the dialog's
    modality tried on its dialog. shots: None, or the prefix of the
    screenshots' names."""
    b.js(LISTEN)
    s = b.state()
    expect('first focus', s['focus'], 'startButton')
    for element, text in TEXTS.items():
        expect(f'text of {element}', b.js(f"return document.getElementById('{element}').textContent"), text)
    expect('window title', b.title(), 'Коллекция программ к уроку')
    if shots is not None:
        b.screenshot(SHOTS / f'{shots}title.png')

    b.type(Keys.ENTER)                    # Enter presses the focused "начинаем"
    b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
    s = b.state()
    expect('task 1 opened', (s['attempt'], s['percent'], s['errors'], s['picture']),
           ('1', '0', '0', 'task1'))
    expect('check disabled', s['checkEnabled'], False)

    # Tab order, as the desktop window's. The browser's own controls (the
    # page without the focus: Firefox's toolbar has several) take a turn
    # after the last control.
    order = []
    for _ in range(3 * len(TAB_CYCLE)):
        if len(order) == len(TAB_CYCLE):
            break
        b.type(Keys.TAB)
        focus = b.state()['focus'] if b.js('return document.hasFocus()') else 'BODY'
        if focus not in ('BODY', 'quitButton') or order[-1:] != ['quitButton']:
            order.append(focus)
    expect('tab cycle', order, TAB_CYCLE)

    if wrong:
        # A wrong answer: counted, and the attempt is taken back.
        answer(b, '7')
        s = b.state()
        expect('wrong', (s['message'], s['errors'], s['attempt'], s['answerEnabled']),
               ('Ошибка.', '1', '0', False))
        if shots is not None:
            b.screenshot(SHOTS / f'{shots}dialog-wrong.png')
        check_modality(b)
        close_dialog_with(b, Keys.SPACE)
        # Enter right after the dialog reopens the current task.
        b.type(Keys.ENTER)
        b.wait_for("document.getElementById('attemptValue').textContent === '1'")
        s = b.state()
        expect('reopened', (s['answer'], s['answerEnabled'], s['checkEnabled']), ('', True, False))

    for n in range(1, 11):
        if n > 1:
            b.click_task(n)
            b.wait_for(f"document.getElementById('taskPicture').currentSrc.includes('task{n}')")
        typed = answer_of(n, b.state()['statement'])
        b.click('answerField')
        b.type(typed.replace(',', comma))
        expect(f'task {n} field', b.state()['answer'], typed)
        if n == 9 and shots is not None:
            b.screenshot(SHOTS / f'{shots}task9.png')
        b.click('checkButton')
        b.wait_for("document.getElementById('feedbackDialog').hasAttribute('open')")
        s = b.state()
        expect(f'task {n} message', s['message'], ALL_SOLVED if n == 10 else RIGHT)
        expect(f'task {n} percent', s['percent'], str(10 * n))
        if n == 10 and shots is not None:
            b.screenshot(SHOTS / f'{shots}dialog-all-solved.png')
        close_dialog_with(b, Keys.ENTER)

    s = b.state()
    errors = '1' if wrong else '0'
    expect('the end', (s['check'], s['checkEnabled'], s['errors'], s['tasksEnabled']),
           ('повторить', True, errors, [False] * 10))
    b.click('checkButton')                # «повторить» starts over
    b.wait_for("document.getElementById('checkButton').textContent === 'проверить'")
    s = b.state()
    expect('started over', (s['attempt'], s['percent'], s['errors'], s['picture'], s['checkEnabled'],
                            s['tasksEnabled']),
           ('1', '0', '0', 'task1', False, [False] + [True] * 9))
    b.wait_for("document.getElementById('attemptSpoken').textContent === 'задание 1 из 10' && "
               "document.getElementById('percentSpoken').textContent === 'выполнено 0 %'")
    spoken = b.js('return spoken')
    expect('counters said again unchanged', said_again(spoken), [])
    expect('errors said', [text for element, text in spoken if element == 'errorsSpoken'],
           ['ошибок 0', 'ошибок 1', 'ошибок 0'] if wrong else ['ошибок 0'])


def ending(b):
    """Escape ends the drill wherever the focus is; the field gets nothing."""
    b.click('startButton')
    b.click('answerField')
    b.type('5' + Keys.ESCAPE)
    b.wait_for("document.getElementById('stage').dataset.state === 'ended'")
    expect('field after Escape', b.state()['answer'], '5')
    expect('focus when ended', b.state()['focus'], 'againButton')
    b.screenshot(SHOTS / 'ended.png')
    b.type(Keys.ENTER)                    # "начать снова"
    b.wait_for("document.getElementById('stage').dataset.state === 'running' && "
               "document.getElementById('attemptValue').textContent === ''")
    b.click('quitButton')
    b.wait_for("document.getElementById('stage').dataset.state === 'ended'")


def before_the_core(url):
    """The title screen answers before the core is there: «начинаем» waits
    for it, the field takes nothing until then."""
    b = Browser()
    try:
        b.goto(url)
        b.wait_for("document.getElementById('stage').dataset.state === 'running'")
        b.click('startButton')
        b.js("document.getElementById('answerField').focus()")
        b.type('5')
        s = b.state()
        expect('before the core', (s['panel'], s['answer'], b.js(
            "return document.getElementById('stage').dataset.core || ''")), ('closed', '', ''))
        return b
    except BaseException:
        b.quit()
        raise


def without_autofocus():
    """A browser without autofocus (Safari before 16.4): the page focuses
    «начинаем» itself, and Enter starts the drill."""
    with tempfile.TemporaryDirectory(prefix='srednee-no-autofocus-') as folder:
        site = altered_site(folder, lambda html: html.replace(' autofocus>', '>'))
        server = Server(site)
        b = Browser()
        try:
            b.open(server.url)
            expect('without autofocus, first focus', b.state()['focus'], 'startButton')
            b.type(Keys.ENTER)
            b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
            expect('without autofocus, Enter opened', b.state()['attempt'], '1')
        finally:
            b.quit()
            server.stop()


def run_first(folder, script):
    """A copy of the site in folder whose page runs tests/web's script (a
    classic one) before its own modules, as an older engine would be."""
    return altered_site(folder, lambda html: html.replace(
        '<script type="module"', f'<script src="{script}"></script>\n<script type="module"', 1),
        files=[HERE / script])


def in_c_locale():
    """A browser whose language Intl cannot parse ("C", as WebKitGTK reports
    a C locale): the start-up finishes all the same, with the counters of a
    page in any other language, and the drill plays."""
    with tempfile.TemporaryDirectory(prefix='srednee-c-locale-') as folder:
        site = run_first(folder, 'c_locale.js')
        server = Server(site)
        b = Browser()
        try:
            b.open(server.url)
            expect('forced: language C refused', b.js(
                "try { new Intl.NumberFormat(navigator.language); return 'taken'; }"
                " catch (e) { return [navigator.language, e.name]; }"), ['C', 'RangeError'])
            s = b.state()
            expect('C locale, first counters', (s['attempt'], s['percent'], s['errors']), ('', '0', '0'))
            expect('C locale, task 1 right', b.solve_task1()['message'], RIGHT)
        finally:
            b.quit()
            server.stop()


def without_show_modal():
    """A browser without showModal(), indeed without <dialog> or inert
    (Safari 15.0-15.3), forced by without_dialog.js run before the page's
    scripts: the whole drill with a wrong answer, the dialog modal by hand
    against the same clicks, Tab and Escape."""
    start = len(failures)
    with tempfile.TemporaryDirectory(prefix='srednee-no-dialog-') as folder:
        site = run_first(folder, 'without_dialog.js')
        server = Server(site)
        b = Browser()
        try:
            b.open(server.url)
            expect('forced: showModal, inert', b.js(
                "return [typeof HTMLDialogElement.prototype.showModal, 'inert' in HTMLElement.prototype]"),
                ['undefined', False])
            play(b, ',', 'no-dialog-', True)
        except Breach as breach:
            failures.append(str(breach))
        finally:
            b.quit()
            server.stop()
    failures[start:] = [f'without showModal: {f}' for f in failures[start:]]


def main():
    without_autofocus()
    in_c_locale()
    without_show_modal()
    wasm = threading.Event()
    held = Server(SITE, held=('/drill_core.wasm', wasm))
    try:
        b = before_the_core(held.url)
        try:
            wasm.set()
            b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
            s = b.state()
            expect('after the core', (s['attempt'], s['picture'], s['answer']), ('1', 'task1', ''))
        finally:
            b.quit()
    finally:
        wasm.set()
        held.stop()

    server = Server(SITE)
    try:
        for comma, shots, wrong in ((',', '', True), ('.', None, False)):
            b = Browser()
            try:
                b.open(server.url)
                play(b, comma, shots, wrong)
                if comma == ',':
                    b.open(server.url)
                    ending(b)
                errors = b.console_errors()
                if errors is not None:  # WebKitGTK's driver gives no log
                    expect('console errors', errors, [])
            except Breach as breach:
                failures.append(str(breach))
            finally:
                b.quit()
    finally:
        server.stop()
    return report(failures, 'drill')


if __name__ == '__main__':
    sys.exit(main())
