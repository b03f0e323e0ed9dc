#!/usr/bin/env python3
"""The answer field keeps the core's rule whichever way text arrives:
typed keys, text inserted at once (on-screen keyboards), paste, drop, IME
composition and autofill. Each path the engine's driver offers gets the
same table of cases."""
import sys

from selenium.webdriver.common.keys import Keys

from browser import ENGINE, Browser, Server, SITE, report

# (text typed first, what then arrives, the field's text afterwards)
CASES = [
    ('', '5.2', '5,2'),
    ('', '5,,2', '5,2'),
    ('5,2', '.1', '5,21'),
    ('', '-3', '3'),
    ('', ',5', ',5'),
    ('', 'a b+7e', '7'),
    ('', 'абв', ''),
    ('12', '٣x', '12'),
]


def focus_field(b):
    b.js("document.getElementById('answerField').focus()")


def typed(b, text):
    b.type(text)


def inserted(b, text):
    b.insert_text(text)


def pasted(b, text):
    b.driver.execute_cdp_cmd('Browser.grantPermissions', {
        'permissions': ['clipboardReadWrite', 'clipboardSanitizedWrite'], 'origin': b.origin})
    b.driver.execute_async_script(
        "navigator.clipboard.writeText(arguments[0]).then(arguments[1], arguments[1])", text)
    focus_field(b)
    # Ctrl+V with the editing command a real keyboard's shortcut runs;
    # chromedriver's own key events run none.
    key = {'key': 'v', 'code': 'KeyV', 'windowsVirtualKeyCode': 86, 'modifiers': 2}
    b.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {**key, 'type': 'rawKeyDown', 'commands': ['paste']})
    b.driver.execute_cdp_cmd('Input.dispatchKeyEvent', {**key, 'type': 'keyUp'})


def dropped(b, text):
    x, y = b.js("const r = document.getElementById('answerField').getBoundingClientRect();"
                "return [r.x + r.width / 2, r.y + r.height / 2];")
    data = {'items': [{'mimeType': 'text/plain', 'data': text}], 'dragOperationsMask': 1}
    for kind in ('dragEnter', 'dragOver', 'drop'):
        b.driver.execute_cdp_cmd('Input.dispatchDragEvent', {'type': kind, 'x': x, 'y': y, 'data': data})


def composed(b, text):
    b.driver.execute_cdp_cmd('Input.imeSetComposition', {
        'text': text, 'selectionStart': len(text), 'selectionEnd': len(text)})
    b.driver.execute_cdp_cmd('Input.insertText', {'text': text})


def autofilled(b, text):
    # Autofill writes the value and sends input with no beforeinput first.
    b.js("const f = document.getElementById('answerField'); f.value += arguments[0];"
         "f.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText' }));", text)


# The ways in that each engine's driver can take: Chromium's devtools give
# them all; Firefox's WebDriver BiDi inserts text without keys; WebKit's
# driver only types.
PATHS = {'chromium': [typed, inserted, pasted, dropped, composed, autofilled],
         'firefox': [typed, inserted, autofilled], 'webkit': [typed, autofilled]}[ENGINE]


def main():
    server = Server(SITE)
    b = Browser()
    failures = []
    try:
        b.open(server.url)
        b.origin = server.url.rstrip('/')
        b.click('startButton')
        for path in PATHS:
            for first, arriving, want in CASES:
                b.click_task(2)  # reopening empties the field and disables the check
                b.click_task(1)
                b.wait_for("document.getElementById('answerField').value === '' && "
                           "document.getElementById('checkButton').disabled")
                b.click('answerField')
                b.type(first)
                path(b, arriving)
                try:
                    b.wait_for("document.getElementById('answerField').value === arguments[0]", want,
                               limit=10)
                except Exception:
                    pass
                s = b.state()
                got = (s['answer'], s['checkEnabled'])
                expected = (want, want != '')
                if got != expected:
                    failures.append(f'{path.__name__}: {first!r} then {arriving!r}: '
                                    f'got {got}, want {expected}')
        # Typing past a selected comma: the rule looks at the whole text.
        b.click_task(2)
        b.click('answerField')
        b.type('5,2' + Keys.SHIFT + Keys.HOME + Keys.NULL + ',')
        if b.state()['answer'] != '5,2':
            failures.append(f'comma over a selection: got {b.state()["answer"]!r}')
    finally:
        b.quit()
        server.stop()
    return report(failures, 'answer filter', f'{len(PATHS) * len(CASES)} cases')


if __name__ == '__main__':
    sys.exit(main())
