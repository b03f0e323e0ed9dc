#!/usr/bin/env python3
"""Keys and focus as the desktop window takes them: a held Enter or Space
presses a button once (key events flagged as auto-repeats), a click on
anything but a control leaves the focus where it was, the answer field's
editing shortcuts change nothing but by Backspace and Delete, and once the
drill is over (by «выход» and by Escape) only «начать снова» can be reached,
by Tab and in the accessibility tree."""
import sys

from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from browser import SITE, Browser, Server, report

REPEATS = 12  # more than the ten presses that would carry the counter past «из 10»

# Key events as a keyboard sends them (DevTools' Input domain): the text of
# Enter and Space makes a button take them.
KEYS = {'Enter': {'key': 'Enter', 'code': 'Enter', 'windowsVirtualKeyCode': 13, 'text': '\r'},
        'Space': {'key': ' ', 'code': 'Space', 'windowsVirtualKeyCode': 32, 'text': ' '}}

failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f'{what}: got {got!r}, want {want!r}')


def key_event(b, kind, key, modifiers=0, **more):
    b.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
        'type': kind, 'modifiers': modifiers, **KEYS.get(key, {}), **more})


def engine(b):
    return getattr(b, 'engine', 'chromium')


def hold(b, key):
    """The key down, REPEATS auto-repeats of it, the key up: each event
    handled before the next is sent. In Chromium with DevTools' flag; where
    the driver flags a second keydown of a held key (Firefox over BiDi) by
    pressing it again. Fails where the page saw no repeat."""
    b.js("if (!('repeats' in window)) document.addEventListener('keydown', (e) => {"
         " if (e.repeat) window.repeats++; }, true); window.repeats = 0;")
    if engine(b) == 'chromium':
        key_event(b, 'keyDown', key)
        for _ in range(REPEATS):
            key_event(b, 'keyDown', key, autoRepeat=True)
        key_event(b, 'keyUp', key)
    else:
        name = {'Enter': 'Enter', 'Space': ' '}[key]
        b.call('keys', steps=[['down', name]] * (1 + REPEATS) + [['up', name]])
    if b.js('return window.repeats') < REPEATS:
        raise AssertionError(f'{key} held: the page saw {b.js("return window.repeats")} repeats')


def focus_of(b):
    return b.state()['focus']


def wait_focus(b, element_id):
    b.wait_for('document.activeElement.id === arguments[0]', element_id)


def attempt_of(b):
    return int(b.state()['attempt'])


def held_keys(b):
    b.open(b.url)
    # Each opens the task once: «начинаем» is covered by the panel once it
    # opens, and keeps the focus.
    for what, key in (('Enter held on «начинаем»', 'Enter'),
                      ('Space held on the covered «начинаем»', 'Space')):
        n = int(b.state()['attempt'] or 0)
        hold(b, key)
        b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
        expect(f'attempts added by {what}', attempt_of(b) - n, 1)
        expect(f'focus after {what}', focus_of(b), 'startButton')
    # One press still reopens the task, one up.
    n = attempt_of(b)
    b.type(Keys.ENTER)
    b.wait_for("document.getElementById('attemptValue').textContent === arguments[0]", str(n + 1))

    # The right answer, «проверить» by Space: Enter held on «Ok» closes the
    # dialog, and its repeats must not press «начинаем».
    b.click('answerField')
    b.type('3' + Keys.TAB)
    wait_focus(b, 'checkButton')
    b.type(Keys.SPACE)
    wait_focus(b, 'okButton')
    n = attempt_of(b)
    hold(b, 'Enter')
    b.wait_for("!document.getElementById('feedbackDialog').open")
    wait_focus(b, 'startButton')
    expect('attempts added by Enter held on «Ok»', attempt_of(b) - n, 0)

    # A wrong answer, «проверить» pressed by a held Enter: the repeats reach
    # the dialog, which stays up until Space closes it.
    b.type(Keys.ENTER)
    b.wait_for("document.getElementById('attemptValue').textContent === arguments[0]", str(n + 1))
    b.click('answerField')
    b.type('7' + Keys.TAB)
    wait_focus(b, 'checkButton')
    hold(b, 'Enter')
    s = b.state()
    expect('after Enter held on «проверить»', (s['dialogOpen'], s['attempt'], s['errors']),
           (True, str(n), '1'))


POINT = """
const e = document.getElementById(arguments[0]), r = e.getBoundingClientRect();
if (arguments[1] === null) return [r.x + r.width / 2, r.y + r.height / 2];
const scale = r.width / e.offsetWidth;  // the stage is scaled to the viewport
return [r.x + arguments[1] * scale, r.y + arguments[2] * scale];"""


def click_at(b, element_id, dx=None, dy=None):
    """A real click on the element, at its centre or at (dx, dy) layout
    pixels from its top left corner."""
    x, y = b.js(POINT, element_id, dx, dy)
    if hasattr(b, 'driver'):
        actions = ActionBuilder(b.driver)
        actions.pointer_action.move_to_location(int(x), int(y)).click()
        actions.perform()
    else:
        b.call('click', x=x, y=y)


# (where the click lands, the element, where in it): none of them can take
# the focus. The stage's corner (4, 100) lies between the banner's rule and
# the panel, on nothing.
STAGE_CLICKS = [('the task text', 'statementLabel', None), ('the counters', 'attemptLabel', None),
                ('the task picture', 'taskPicture', None),
                ('the field\'s caption', 'answerCaption', None),
                ('the percent caption', 'percentCaption', None),
                ('the banner', 'bannerPicture', None),
                ('a disabled task button', 'taskButtons', None),
                ('an empty part of the stage', 'stage', (4, 90))]


def clicks_keep_the_focus(b):
    b.open(b.url)
    b.type(Keys.ENTER)
    b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
    for focused in ('startButton', 'answerField'):
        if focused == 'answerField':
            b.click('answerField')
            b.type('12')
        wait_focus(b, focused)
        for what, element_id, offset in STAGE_CLICKS:
            if element_id == 'taskButtons':
                b.click_task(1)  # task 1 is open: its button is disabled
            else:
                click_at(b, element_id, *(offset or ()))
            expect(f'focus after a click on {what}, {focused} focused', focus_of(b), focused)
    # Enter after them still presses «начинаем»; in the field, digits go on.
    expect('the field after the clicks', b.state()['answer'], '12')
    b.type('3')
    expect('typed after the clicks', b.state()['answer'], '123')

    b.click('checkButton')
    wait_focus(b, 'okButton')
    for what, element_id in (('the dialog\'s message', 'messageLabel'),
                             ('the dialog\'s picture', 'dialogPicture'),
                             ('the backdrop', 'taskPicture')):
        click_at(b, element_id)
        expect(f'focus after a click on {what}', focus_of(b), 'okButton')
    b.type(Keys.ENTER)
    wait_focus(b, 'startButton')
    b.click('closePanelButton')
    b.click('quitButton')
    wait_focus(b, 'againButton')
    for what, element_id in (('the ended screen\'s text', 'endedScreen'), ('the banner', 'banner')):
        click_at(b, element_id, 10, 10)
        expect(f'focus after a click on {what}', focus_of(b), 'againButton')


# What the shortcuts run: the key with the editing commands a keyboard's key
# runs in Chromium (DevTools' Input domain); Meta+Backspace as a Mac's
# Command+Backspace. Modifiers: 2 Ctrl, 4 Meta, 8 Shift.
BACKSPACE = {'key': 'Backspace', 'code': 'Backspace', 'windowsVirtualKeyCode': 8}
DELETE = {'key': 'Delete', 'code': 'Delete', 'windowsVirtualKeyCode': 46}
SHORTCUTS = [
    ('Ctrl+Backspace', BACKSPACE, 2, ['deleteWordBackward']),
    ('Ctrl+Delete', DELETE, 2, ['deleteWordForward']),
    ('Shift+Delete', DELETE, 8, ['cut']),
    ('Ctrl+X', {'key': 'x', 'code': 'KeyX', 'windowsVirtualKeyCode': 88}, 2, ['cut']),
    ('Ctrl+Z', {'key': 'z', 'code': 'KeyZ', 'windowsVirtualKeyCode': 90}, 2, ['undo']),
    ('Ctrl+Shift+Z', {'key': 'Z', 'code': 'KeyZ', 'windowsVirtualKeyCode': 90}, 10, ['redo']),
    ('Ctrl+Y', {'key': 'y', 'code': 'KeyY', 'windowsVirtualKeyCode': 89}, 2, ['redo']),
    ('Meta+Backspace', BACKSPACE, 4, ['deleteToBeginningOfLine']),
]
# The field holds "12,34", after a change undo could take back ("12,345"
# less its 5), with its 3 selected or the caret after the 3. (what, key,
# modifiers, commands, the text afterwards in each): only Backspace and
# Delete change it, as on the desktop.
CARETS = [('the 3 selected', 3, 4), ('the caret after the 3', 4, 4)]
EDITING = [(what, key, modifiers, commands, ('12,34', '12,34'))
           for what, key, modifiers, commands in SHORTCUTS] + [
    ('Backspace', BACKSPACE, 0, ['deleteBackward'], ('12,4', '12,4')),
    ('Delete', DELETE, 0, ['deleteForward'], ('12,4', '12,3'))]


def shortcuts(b):
    if engine(b) != 'chromium':
        return  # the commands a key runs are given with it over DevTools only
    b.open(b.url)
    b.click('startButton')
    b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
    b.driver.execute_cdp_cmd('Browser.grantPermissions', {
        'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite'], 'origin': b.origin})
    for what, key, modifiers, commands, wants in EDITING:
        for (caret, start, end), want in zip(CARETS, wants):
            b.click_task(2)  # reopening empties the field
            b.click_task(1)
            b.wait_for("document.getElementById('answerField').value === ''")
            b.driver.execute_async_script(
                "navigator.clipboard.writeText('x7').then(arguments[0], arguments[0])")
            b.click('answerField')
            b.type('12,345' + Keys.BACKSPACE)
            b.js("document.getElementById('answerField').setSelectionRange(arguments[0], arguments[1])",
                 start, end)
            b.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
                'type': 'rawKeyDown', 'modifiers': modifiers, 'commands': commands, **key})
            b.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {
                'type': 'keyUp', 'modifiers': modifiers, **key})
            expect(f'{what}, {caret}', b.state()['answer'], want)
            clipboard = b.driver.execute_async_script(
                "navigator.clipboard.readText().then(arguments[0], () => arguments[0]('?'))")
            expect(f'{what}, {caret}: the clipboard', clipboard, 'x7')


# Controls by their roles in the accessibility tree.
CONTROLS = ('button', 'textbox', 'spinbutton', 'link', 'checkbox', 'combobox')


def reachable(b):
    """What can be reached once the drill is over: the controls a reader
    finds in the accessibility tree (Chromium's, over DevTools), and where
    twenty Tabs take the focus (the page's own BODY between rounds)."""
    controls = None  # the tree is read from Chromium alone
    if engine(b) == 'chromium':
        tree = b.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        controls = sorted(n.get('name', {}).get('value', '') for n in tree
                          if not n.get('ignored') and n.get('role', {}).get('value') in CONTROLS)
    tabbed = set()
    for _ in range(20):
        b.type(Keys.TAB)
        tabbed.add(focus_of(b))
    return controls, sorted(tabbed - {'BODY'})


ALONE = (['начать снова'], ['againButton'])


def ended_screen_alone(b):
    for how in ('«выход»', 'Escape'):
        b.open(b.url)
        if how == 'Escape':
            b.click('startButton')
            b.click('answerField')
            b.type(Keys.ESCAPE)
        else:
            b.click('quitButton')
        b.wait_for("document.getElementById('stage').dataset.state === 'ended'")
        wait_focus(b, 'againButton')
        controls, tabbed = reachable(b)
        # (the browser's own controls may keep the focus after a round)
        expect(f'reached by Tab after {how}', [t for t in tabbed if t not in ALONE[1]], [])
        if controls is not None:
            expect(f'seen by a reader after {how}', controls, ALONE[0])
    # The probes see the stage once it is not inert: they would see a breach.
    b.js("for (const e of document.querySelectorAll('#stage > [inert]')) e.inert = false;")
    controls, tabbed = reachable(b)
    if controls is not None:
        expect('the stage not inert: seen by a reader', 'начинаем' in controls, True)
    expect('the stage not inert: reached by Tab', 'startButton' in tabbed, True)


def main():
    server = Server(SITE)
    b = Browser()
    try:
        b.url = server.url
        b.origin = server.url.rstrip('/')
        for part in (held_keys, clicks_keep_the_focus, shortcuts, ended_screen_alone):
            try:
                part(b)
            except Exception as error:  # the next part starts on a fresh page
                failures.append(f'{part.__name__}: {error}'.split('\n')[0])
    finally:
        b.quit()
        server.stop()
    return report(failures, 'keys and focus')


if __name__ == '__main__':
    sys.exit(main())
