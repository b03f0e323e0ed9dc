#!/usr/bin/env python3
"""The answer field keeps the core's rule whichever way text arrives:
typed keys, text inserted at once (on-screen keyboards), paste, drop, IME
composition and autofill. Each path the engine's driver offers gets the
same table of cases. Long texts arriving at once stop at the desktop
field's limit, 32,767 characters, filtered to the end as if typed."""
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

LIMIT = 32767
# (text typed first, what then arrives at once): prose with figures, more
# digits than the field holds; the field's text is the rule applied key by
# key up to the limit.
LONG_CASES = [
    ('', '7' * 40000),
    ('12,5', '0123456789' * 4000),
    ('', 'Итого: 12 руб. 50 коп.; ' * 9000),
]


def as_typed(first, arriving):
    text, comma = first, ',' in first
    for ch in arriving:
        if len(text) >= LIMIT:
            break
        if ch.isascii() and ch.isdigit():
            text += ch
        elif ch in ',.' and not comma:
            text, comma = text + ',', True
    return text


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
# Long texts come only by the ways that bring them at once.
LONG_PATHS = [p for p in PATHS if p in (inserted, pasted, dropped, autofilled)]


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
        for path in LONG_PATHS:
            for first, arriving in LONG_CASES:
                if path is dropped and first:
                    continue  # a drop inserts where it lands, not after the text typed
                b.click_task(2)
                b.click_task(1)
                b.wait_for("document.getElementById('answerField').value === ''")
                b.click('answerField')
                b.type(first)
                path(b, arriving)
                want = as_typed(first, arriving)
                try:
                    b.wait_for("document.getElementById('answerField').value.length === arguments[0]",
                               len(want), limit=10)
                except Exception:
                    pass
                got = b.js("return document.getElementById('answerField').value")
                if got != want:
                    failures.append(f'{path.__name__}: {first!r} then {len(arriving)} characters: '
                                    f'{len(got)} characters {got[:20]!r}..., want {len(want)} {want[:20]!r}...')
            # A full field takes no more typed keys.
            b.type('5')
            if len(b.js("return document.getElementById('answerField').value")) != LIMIT:
                failures.append(f'{path.__name__}: a key typed into the full field went in')
        # Typing past a selected comma: the rule looks at the whole text.
        b.click_task(2)
        b.click('answerField')
        b.type('5,2' + Keys.SHIFT + Keys.HOME + Keys.NULL + ',')
        if b.state()['answer'] != '5,2':
            failures.append(f'comma over a selection: got {b.state()["answer"]!r}')
    finally:
        b.quit()
        server.stop()
    return report(failures, 'answer filter',
                  f'{len(PATHS) * len(CASES)} cases, '
                  f'{len(LONG_PATHS) * len(LONG_CASES) - (dropped in LONG_PATHS)} long texts')


if __name__ == '__main__':
    sys.exit(main())
