#!/usr/bin/env python3
"""The whole drill in headless Chromium, as a pupil plays it: the texts, a
wrong answer, all ten tasks (task 9 typed once with "," and once with "."),
the keyboard path, the dialog's modality, and «повторить»."""
import sys
import threading

from selenium.webdriver.common.keys import Keys

from browser import SHOTS, Browser, Server, SITE, report

ANSWERS = {1: '3', 2: '26', 3: '300', 4: '23', 5: '30', 6: '4', 7: '4', 8: '5', 9: '5,2', 10: '50'}
RIGHT = 'Верно! Выбираем следующее задание.'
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


def expect(what, got, want):
    if got != want:
        failures.append(f'{what}: got {got!r}, want {want!r}')


def close_dialog_with(b, key):
    b.wait_for("document.activeElement.id === 'okButton'")
    b.type(key)
    b.wait_for("!document.getElementById('feedbackDialog').open")
    b.wait_for("document.activeElement.id === 'startButton'")


def answer(b, text):
    b.click('answerField')
    b.type(text)
    b.click('checkButton')
    b.wait_for("document.getElementById('feedbackDialog').open")


def check_modality(b):
    """With the dialog up nothing behind it reacts, and Escape leaves it."""
    before = b.state()
    b.click_task(10)                      # a click lands on the dialog's backdrop
    b.type(Keys.TAB * 3)
    b.type(Keys.ESCAPE)
    b.type(Keys.ESCAPE)
    after = b.state()
    for key in ('attempt', 'statement', 'tasksEnabled', 'state', 'dialogOpen'):
        expect(f'dialog up, {key}', after[key], before[key])
    focusable_behind = b.js("return document.activeElement.closest('#stage') !== null")
    expect('focus behind the dialog', focusable_behind, False)
    # Assistive technology sees only the dialog: its name, message and «Ok».
    tree = b.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
    seen = {(n.get('role', {}).get('value'), n.get('name', {}).get('value'))
            for n in tree if not n.get('ignored')}
    expect('controls a reader sees', sorted(name for role, name in seen if role in
                                            ('button', 'textbox', 'dialog')),
           ['Ok', 'Результат проверки'])
    # A browser without closedby: the cancel event and the re-opening hold it.
    b.js("document.getElementById('feedbackDialog').removeAttribute('closedby')")
    for _ in range(3):
        b.driver.switch_to.active_element.send_keys(Keys.ESCAPE)
        b.wait_for("document.getElementById('feedbackDialog').open")
    expect('after Escape without closedby', b.state()['state'], 'running')
    b.js("document.getElementById('feedbackDialog').setAttribute('closedby', 'none')")
    b.js("document.getElementById('okButton').focus()")


def play(b, comma, shots):
    s = b.state()
    expect('first focus', s['focus'], 'startButton')
    for element, text in TEXTS.items():
        expect(f'text of {element}', b.js(f"return document.getElementById('{element}').textContent"), text)
    expect('window title', b.driver.title, 'Коллекция программ к уроку')
    if shots:
        b.screenshot(SHOTS / 'title.png')

    b.type(Keys.ENTER)                    # Enter presses the focused "начинаем"
    b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
    s = b.state()
    expect('task 1 opened', (s['attempt'], s['percent'], s['errors'], s['picture']),
           ('1', '0', '0', 'task1'))
    expect('check disabled', s['checkEnabled'], False)

    # Tab order, as the desktop window's.
    order = []
    while len(order) < len(TAB_CYCLE):
        b.type(Keys.TAB)
        focus = b.state()['focus']
        if focus != 'BODY' or order[-1:] != ['quitButton']:
            order.append(focus)
    expect('tab cycle', order, TAB_CYCLE)

    # A wrong answer: counted, and the attempt is taken back.
    answer(b, '7')
    s = b.state()
    expect('wrong', (s['message'], s['errors'], s['attempt'], s['answerEnabled']),
           ('Ошибка.', '1', '0', False))
    if shots:
        b.screenshot(SHOTS / 'dialog-wrong.png')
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
        text = ANSWERS[n] if n != 9 else '5' + comma + '2'
        b.click('answerField')
        b.type(text)
        expect(f'task {n} field', b.state()['answer'], ANSWERS[n])
        if n == 9 and shots:
            b.screenshot(SHOTS / 'task9.png')
        b.click('checkButton')
        b.wait_for("document.getElementById('feedbackDialog').open")
        s = b.state()
        expect(f'task {n} message', s['message'], ALL_SOLVED if n == 10 else RIGHT)
        expect(f'task {n} percent', s['percent'], str(10 * n))
        if n == 10 and shots:
            b.screenshot(SHOTS / 'dialog-all-solved.png')
        close_dialog_with(b, Keys.ENTER)

    s = b.state()
    expect('the end', (s['check'], s['checkEnabled'], s['errors'], s['tasksEnabled']),
           ('повторить', True, '1', [False] * 10))
    b.click('checkButton')                # «повторить» starts over
    b.wait_for("document.getElementById('checkButton').textContent === 'проверить'")
    s = b.state()
    expect('started over', (s['attempt'], s['percent'], s['errors'], s['picture'], s['checkEnabled'],
                            s['tasksEnabled']),
           ('1', '0', '0', 'task1', False, [False] + [True] * 9))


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
        b.driver.get(url)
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


def main():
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
        for comma, shots in ((',', True), ('.', False)):
            b = Browser()
            try:
                b.open(server.url)
                play(b, comma, shots)
                if comma == ',':
                    b.open(server.url)
                    ending(b)
                errors = b.console_errors()
                expect('console errors', errors, [])
            finally:
                b.quit()
    finally:
        server.stop()
    return report(failures, 'drill')


if __name__ == '__main__':
    sys.exit(main())
