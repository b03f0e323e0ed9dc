#!/usr/bin/env python3
"""The page under the browser's zoom and on a phone. A 1366 x 768 and a
1920 x 1080 window at 100, 200, 300 and 400 % and a 320 x 568 phone
upright at ratio 2: the task text is drawn, in device pixels, as large as
at 100 % times the zoom, and at least 16 CSS px; where
the stage no longer fits, the page scrolls, and every control of the task
played can be scrolled to and clicked there, and is in sight when Tab
reaches it; every target takes a press anywhere in the 24 x 24 CSS px
around its centre; the dialog is whole in the viewport, at its full size,
its picture inside it. One task is played through at each.

The zoom is the engine's own where a test can set it: Chromium's default
zoom, as its settings page sets it (a preference of the fresh profile),
before the page opens; WebKitGTK MiniBrowser's Ctrl+Plus, pressed in the
test's X display once the page is open (steps of 1.2, up to 3 as in
Safari: 207 % and 299 % stand for 200 % and 300 %, and there is no 400 %).
Firefox's is what an open page sees of it: its viewport becomes 1/z of the
window at z device pixels per CSS pixel (WebDriver BiDi).
Screenshots in build/web/screenshots/ENGINE/zoom-*."""
import subprocess
import sys

from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from browser import CENTRE, ENGINE, RIGHT, SHOTS, Browser, ChromiumBrowser, Server, SITE, report
from drill_test import answer_of

# A laptop's window and a projector's.
WINDOWS = [(1366, 768), (1920, 1080)]
PHONE = (320, 568, 2)
# The zoom levels each engine is tried at: (name, factor).
ZOOMS = {'chromium': [('100', 1), ('200', 2), ('300', 3), ('400', 4)],
         'firefox': [('100', 1), ('200', 2), ('300', 3), ('400', 4)],
         'webkit': [('100', 1), ('207', 1.2 ** 4), ('299', 1.2 ** 6)]}
MINIBROWSER_STEPS = {1: 0, 1.2 ** 4: 4, 1.2 ** 6: 6}
PHONE_ZOOM = 1.2 ** 4
SMALLEST_TEXT = 16  # CSS px: the browsers' own size for text

# Where an element is in the viewport (less its scroll bars), whether it is
# whole there (to a pixel: WebKit zoomed rounds the viewport down), and
# where the page is scrolled to.
SIGHT = """
const sight = (e) => {
  const r = e.getBoundingClientRect();
  const root = document.documentElement;
  return {whole: r.left > -0.5 && r.top > -0.5 && r.right < root.clientWidth + 1 &&
                 r.bottom < root.clientHeight + 1,
          at: `${r.left.toFixed(1)}, ${r.top.toFixed(1)} - ${r.right.toFixed(1)}, ` +
              `${r.bottom.toFixed(1)} in ${root.clientWidth} x ${root.clientHeight} ` +
              `scrolled to ${scrollX.toFixed(1)}, ${scrollY.toFixed(1)}`};
};
"""

# The control scrolled into view as a pupil would scroll to it: where it
# is then, and which of nine points over the 24 x 24 CSS px around its
# centre a press would miss (and what it would hit instead).
REACH = SIGHT + """
const e = document.querySelector(arguments[0]);
e.scrollIntoView({block: 'nearest', inline: 'nearest'});
const r = e.getBoundingClientRect();
const x = r.left + r.width / 2, y = r.top + r.height / 2;
const missed = [];
for (const dx of [-11.5, 0, 11.5]) {
  for (const dy of [-11.5, 0, 11.5]) {
    const hit = document.elementFromPoint(x + dx, y + dy);
    if (!hit || !e.contains(hit)) missed.push(`${dx},${dy}: ${hit ? hit.id || hit.tagName : 'nothing'}`);
  }
}
return {...sight(e), missed, size: `${r.width.toFixed(1)} x ${r.height.toFixed(1)} CSS px`};
"""

# The task text's size in CSS px as drawn, the stage's scale, the viewport.
TEXT = """
const label = document.getElementById('statementLabel');
const scale = document.getElementById('stage').getBoundingClientRect().width / 980;
const root = document.documentElement;
return {text: parseFloat(getComputedStyle(label).fontSize) * scale, scale,
        width: innerWidth, height: innerHeight,
        scrolls: root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight};
"""

# The dialog as drawn: its box and its picture's in the viewport's pixels,
# its laid-out size (before its scale), whether the picture has come.
DIALOG = """
const dialog = document.getElementById('feedbackDialog');
const d = dialog.getBoundingClientRect();
const p = document.getElementById('dialogPicture');
const r = p.getBoundingClientRect();
const root = document.documentElement;
return {box: [d.left, d.top, d.right, d.bottom], picture: [r.left, r.top, r.right, r.bottom],
        laid: [dialog.offsetWidth, dialog.offsetHeight], loaded: p.complete && p.naturalWidth > 0,
        viewport: [root.clientWidth, root.clientHeight]};
"""

# Tab from «начинаем» with task 1 open, up to the last control (past it
# Firefox's toolbar takes the focus): task 1 and «проверить» are disabled.
TAB_WALK = ['closePanelButton', 'answerField'] + [f'задание {i}' for i in range(2, 11)] + \
    ['quitButton']
FOCUSED = SIGHT + """
const e = document.activeElement;
return {name: e.id || e.getAttribute('aria-label') || e.tagName, ...sight(e)};
"""


def reach(failures, where, b, selector):
    """Scrolls to the control and checks it is whole in sight and takes
    presses over 24 x 24 CSS px."""
    got = b.js(REACH, selector)
    if not got['whole']:
        failures.append(f'{where}: {selector} ({got["size"]}) not whole in sight when scrolled '
                        f'to: at {got["at"]}')
    if got['missed']:
        failures.append(f'{where}: {selector} ({got["size"]}) misses presses at {got["missed"]}')


def press(failures, where, b, selector):
    reach(failures, where, b, selector)
    zoom = getattr(b, 'zoom', 1)
    if zoom == 1:
        b.click_at(selector)
        return
    # WebKitWebDriver places the pointer in the view's pixels, which its
    # zoom does not scale.
    x, y = b.js(CENTRE, selector)
    actions = ActionBuilder(b.driver)
    actions.pointer_action.move_to_location(round(x * zoom), round(y * zoom)).click()
    actions.perform()


def shot(b, where, what):
    b.js('window.scrollTo(0, 0)')
    b.js_async('requestAnimationFrame(() => requestAnimationFrame(arguments[0]))')
    b.screenshot(SHOTS / f'zoom-{where}-{what}.png')


def check_dialog(failures, where, b):
    d = b.js(DIALOG)
    width, height = d['viewport']
    left, top, right, bottom = d['box']
    if left < -0.5 or top < -0.5 or right > width + 0.5 or bottom > height + 0.5:
        failures.append(f'{where}: dialog at {d["box"]}, viewport {width} x {height}')
    if d['laid'] != [419, 133]:
        failures.append(f'{where}: dialog laid out at {d["laid"]}, want 419 x 133')
    pl, pt, pr, pb = d['picture']
    if not d['loaded'] or pl < left or pt < top or pr > right + 0.5 or pb > bottom + 0.5:
        failures.append(f'{where}: dialog picture at {d["picture"]} (loaded {d["loaded"]}), '
                        f'dialog at {d["box"]}')


def play_one_task(failures, where, b, device_width):
    """One task played through, each control reached as a pupil would;
    returns the task text's size in device px."""
    text = b.js(TEXT)
    reach(failures, where, b, '#quitButton')
    shot(b, where, 'title')
    press(failures, where, b, '#startButton')
    b.wait_for("document.getElementById('stage').dataset.panel === 'open' && "
               "document.getElementById('taskPicture').complete && "
               "document.getElementById('taskPicture').naturalWidth > 0")
    shot(b, where, 'task1')

    b.js("document.getElementById('startButton').focus()")
    walked = []
    for _ in TAB_WALK:
        b.type(Keys.TAB)
        focused = b.js(FOCUSED)
        walked.append(focused['name'])
        if not focused['whole']:
            failures.append(f'{where}: {focused["name"]} not whole in sight when Tab reached it: '
                            f'at {focused["at"]}')
    if walked != TAB_WALK:
        failures.append(f'{where}: Tab walked {walked}, want {TAB_WALK}')
    for n in range(2, 11):
        reach(failures, where, b, f'#taskButtons > :nth-child({n})')
    reach(failures, where, b, '#closePanelButton')

    statement = b.js("return document.getElementById('statementLabel').textContent")
    press(failures, where, b, '#answerField')
    b.type(answer_of(1, statement))
    press(failures, where, b, '#checkButton')
    b.wait_for("document.getElementById('feedbackDialog').open")
    b.wait_for("document.getElementById('dialogPicture').complete && "
               "document.getElementById('dialogPicture').naturalWidth > 0")
    check_dialog(failures, where, b)
    b.screenshot(SHOTS / f'zoom-{where}-dialog.png')
    message = b.js("return document.getElementById('messageLabel').textContent")
    if message != RIGHT:
        failures.append(f'{where}: the dialog says {message!r}')
    press(failures, where, b, '#okButton')
    b.wait_for("!document.getElementById('feedbackDialog').open")

    press(failures, where, b, '#taskButtons > :nth-child(2)')
    b.wait_for("document.getElementById('attemptValue').textContent === '2'")
    press(failures, where, b, '#closePanelButton')
    b.wait_for("document.getElementById('stage').dataset.panel === 'closed'")
    press(failures, where, b, '#quitButton')
    b.wait_for("!document.getElementById('endedScreen').hidden")
    reach(failures, where, b, '#againButton')

    if text['text'] < SMALLEST_TEXT:
        failures.append(f'{where}: task text {text["text"]:.1f} CSS px')
    return text['text'] * device_width / text['width'], text


def zoom_minibrowser(b, steps):
    """MiniBrowser's own zoom, by its keys, each step awaited."""
    for _ in range(steps):
        before = b.js('return innerWidth')
        subprocess.run(['xdotool', 'key', '--clearmodifiers', 'ctrl+plus'], check=True)
        b.wait_for(f'innerWidth < {before}')


def open_zoomed(b, window, zoom, url):
    """The page in a window of that size at the zoom, set as a pupil sets
    it: Chromium's before the page opens (its settings), Firefox's and
    WebKit's in the open page. Reuses b where it has that window."""
    width, height = window
    if b is not None and (ENGINE == 'chromium' or b.window != window):
        b.quit()
        b = None
    if ENGINE == 'chromium':
        b = ChromiumBrowser(width, height, 1, zoom=zoom)
    elif b is None:
        b = Browser(width, height, 1)
    b.window = window
    if ENGINE == 'webkit' and getattr(b, 'zoom', 1) != 1:
        subprocess.run(['xdotool', 'key', '--clearmodifiers', 'ctrl+0'], check=True)
        b.wait_for(f'innerWidth === {width}')
        b.zoom = 1
    if ENGINE == 'firefox':
        b.set_viewport(width, height, 1)
    b.open(url)
    if zoom == 1 or ENGINE == 'chromium':
        return b
    if ENGINE == 'firefox':
        # The page's own handler is older, so it has run when this one has.
        b.js("window.zoomedForTest = false; "
             "addEventListener('resize', () => { window.zoomedForTest = true; }, {once: true})")
        b.set_viewport(int(width / zoom), int(height / zoom), zoom)
        b.wait_for('window.zoomedForTest')
    else:
        zoom_minibrowser(b, MINIBROWSER_STEPS[zoom])
        b.zoom = zoom
    return b


def main():
    server = Server(SITE)
    failures = []
    b = None
    try:
        for window in WINDOWS:
            sizes = []
            for name, zoom in ZOOMS[ENGINE]:
                where = f'{window[0]}x{window[1]}-{name}%'
                b = open_zoomed(b, window, zoom, server.url)
                size, text = play_one_task(failures, where, b, window[0])
                print(f'{where}: viewport {text["width"]} x {text["height"]} CSS px, stage at '
                      f'{text["scale"]:.3f}, task text {text["text"]:.1f} CSS px = {size:.1f} device px, '
                      f'{"scrolls" if text["scrolls"] else "fits"}')
                # Zoom enlarges the text by its factor, as at 100 % times the zoom.
                if sizes and size < sizes[0] * zoom * 0.97:
                    failures.append(f'{where}: task text {size:.1f} device px, at 100 % '
                                    f'{sizes[0]:.1f}: not {zoom:.2f} times as large')
                sizes.append(size)
        b.quit()
        b = None

        width, height, ratio = PHONE
        where = f'{width}x{height}@{ratio}'
        if ENGINE == 'webkit':
            # MiniBrowser's window is never narrower than its toolbar (447
            # px): the phone's viewport is a window twice its size zoomed in.
            b = Browser(round(width * PHONE_ZOOM), round(height * PHONE_ZOOM), 1)
            b.open(server.url)
            zoom_minibrowser(b, MINIBROWSER_STEPS[PHONE_ZOOM])
            b.zoom = PHONE_ZOOM
        else:
            b = Browser(width, height, ratio)
        b.open(server.url)
        size, text = play_one_task(failures, where, b, width * ratio)
        if (text['width'], text['height']) != (width, height):
            failures.append(f'{where}: viewport {text["width"]} x {text["height"]}')
        print(f'{where}: stage at {text["scale"]:.3f}, task text {text["text"]:.1f} CSS px, '
              f'{"scrolls" if text["scrolls"] else "fits"}')
    finally:
        if b is not None:
            b.quit()
        server.stop()
    return report(failures, 'zoom', f'{len(WINDOWS)} windows at {len(ZOOMS[ENGINE])} zoom levels and a phone')


if __name__ == '__main__':
    sys.exit(main())
