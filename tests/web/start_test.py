#!/usr/bin/env python3
"""A start that is never dead, against a real server that fails the core's
files as school networks and servers do: a press of «начинаем» before the
core is there opens task 1 once it comes, however many presses; a fetch
that fails or hangs is tried once more by the page itself; one that fails
twice says so in Russian with a way to try again, which works once the
server does. Screenshots of what the pupil sees go to
build/web/screenshots/ENGINE."""
import functools
import http.server
import threading
from collections import Counter
from pathlib import Path
import sys

from browser import LIMIT, SHOTS, SITE, Browser, Handler, Server, report

FAILURE = 'Тренажер не загрузился. Проверьте подключение к сети и попробуйте снова.'
LOADING = 'Тренажер загружается…'
WASM, GLUE = '/drill_core.wasm', '/drill_core.js'

# (what fails, how, and when: at the first attempt's address only, which
# the page gets over by itself, or at every address until the server is
# mended; then what the pupil presses to try again, None where the page
# got over it alone)
CASES = [
    ('wasm 500 once', WASM, '500', 'first', None),
    ('wasm dropped once', WASM, 'drop', 'first', None),
    ('wasm hanging once', WASM, 'hang', 'first', None),
    ('wasm 500', WASM, '500', 'always', 'retryButton'),
    ('wasm dropped', WASM, 'drop', 'always', 'startButton'),
    ('wasm hanging', WASM, 'hang', 'always', 'retryButton'),
    ('glue 404', GLUE, '404', 'always', 'retryButton'),
]


class Faults:
    """What the server does with a request for one file: '500' or '404';
    'drop', half the file and the connection closed; 'hang', no answer
    until mended; 'hold', the file once mended. At the first attempt's
    address (no query) only, or at every address until mended."""

    def __init__(self, path, action, when):
        self.path, self.action, self.when = path, action, when
        self.asked = Counter()
        self.lock = threading.Lock()
        self.mended = threading.Event()

    def next(self, address):
        with self.lock:
            self.asked[address] += 1
        if address.split('?')[0] != self.path or self.mended.is_set():
            return 'serve'
        if self.when == 'first' and '?' in address:
            return 'serve'
        return self.action


class FaultyHandler(Handler):
    faults = None

    def do_GET(self):
        path = self.path.split('?')[0]
        action = self.faults.next(self.path)
        if action == 'hold':
            self.faults.mended.wait(LIMIT)
        elif action in ('500', '404'):
            self.send_error(int(action))
            return
        elif action == 'hang':
            self.faults.mended.wait(3 * LIMIT)
            self.close_connection = True
            return
        elif action == 'drop':
            data = (Path(self.directory) / path.lstrip('/')).read_bytes()
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Length', str(len(data)))
            self.end_headers()
            self.wfile.write(data[:len(data) // 2])
            self.close_connection = True
            return
        super().do_GET()


class FaultyServer(Server):
    def __init__(self, root, faults):
        handler = functools.partial(type('Faulty', (FaultyHandler,), {'faults': faults}),
                                    directory=str(root))
        self.faults = faults
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = f'http://127.0.0.1:{self.httpd.server_address[1]}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.faults.mended.set()
        super().stop()


SEEN = """
const $ = (id) => document.getElementById(id);
return {core: $('stage').dataset.core || '', loading: !$('loadStatus').hidden,
        failure: !$('loadFailure').hidden, panel: $('stage').dataset.panel,
        attempt: $('attemptValue').textContent, focus: document.activeElement.id};
"""


def title_screen(server):
    b = Browser()
    b.goto(server.url)
    b.wait_for("document.getElementById('stage').dataset.state === 'running'")
    return b


def shot(b, name):
    # After a frame drawn: WebKit may not have drawn the last change yet.
    b.js_async("requestAnimationFrame(() => setTimeout(arguments[0]))")
    b.screenshot(SHOTS / f'start-{name}.png')


def presses_before_the_core(failures):
    """Five presses while the wasm is held: loading is said at once, and
    the core opens task 1, once. The loader gives a held wasm up after 10 s
    without a byte, twice: where the machine is so busy that the test's
    steps outlast both attempts, the page has rightly failed before the
    wasm is let go, and the case is played again in a fresh browser."""
    for _ in range(3):
        if not presses_while_held(failures):
            return
        print('start: both attempts ran out before the wasm was let go; once more')
    failures.append('presses before the core: the test could not let the wasm go in time')


def presses_while_held(failures):
    """One round; True where both of the loader's attempts had run out."""
    # Held at every address: on a busy machine the presses can outlast the
    # loader's patience, and its second attempt must be held as well.
    server = FaultyServer(SITE, Faults(WASM, 'hold', 'always'))
    b = None
    try:
        b = title_screen(server)
        # Five real clicks in one go: on a busy machine five separate ones
        # could outlast both of the loader's attempts.
        b.click('startButton', count=5)
        seen = b.js(SEEN)
        if seen['core'] == 'failed':
            return True
        if not seen['loading'] or seen['panel'] != 'closed':
            failures.append(f'presses before the core: {seen}')
        shot(b, 'loading')
        server.faults.mended.set()
        state = b.wait_for("document.getElementById('stage').dataset.panel === 'open' ? 'open' : "
                           "document.getElementById('stage').dataset.core === 'failed' && 'failed'")
        if state == 'failed':
            return True
        b.wait_for("document.getElementById('loadStatus').hidden")
        seen = b.js(SEEN)
        if seen['attempt'] != '1':
            failures.append(f'five presses before the core: задание {seen["attempt"]} из 10')
        return False
    finally:
        if b:
            b.quit()
        server.stop()


def failing(failures, name, path, action, when, try_again):
    server = FaultyServer(SITE, Faults(path, action, when))
    b = None
    try:
        b = title_screen(server)
        # A hang is given up after the loader's limit, twice.
        b.wait_for("['ready', 'failed'].includes(document.getElementById('stage').dataset.core)",
                   limit=3 * LIMIT)
        seen = b.js(SEEN)
        # The first address (by the preload too, and by the service worker
        # once the core is there), then once more at another.
        asked = {a: n for a, n in server.faults.asked.items() if a.startswith(path)}
        if asked.get(path, 0) < 1 or {a: n for a, n in asked.items() if a != path} != {f'{path}?attempt=1': 1}:
            failures.append(f'{name}: asked for {asked}, want {path} and {path}?attempt=1 once')
        if not try_again:
            b.click('startButton')
            b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
            if b.js(SEEN)['attempt'] != '1' or seen['failure'] or seen['core'] != 'ready':
                failures.append(f'{name}: after the second attempt: {b.js(SEEN)}')
            return
        text = b.js("return document.querySelector('#loadFailure p').textContent")
        if seen['core'] != 'failed' or text != FAILURE or seen['loading'] or seen['focus'] != 'retryButton':
            failures.append(f'{name}: what the pupil sees: {seen}, {text!r}')
        shot(b, name.replace(' ', '-'))
        # The server works again: «попробовать снова», then «начинаем»; or
        # «начинаем» alone, which tries again and opens task 1.
        server.faults.mended.set()
        b.click(try_again)
        b.wait_for("document.getElementById('stage').dataset.core === 'ready'")
        if try_again != 'startButton':
            b.click('startButton')
        b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
        seen = b.js(SEEN)
        if seen['attempt'] != '1' or seen['failure'] or seen['loading']:
            failures.append(f'{name}: after trying again: {seen}')
    finally:
        if b:
            b.quit()
        server.stop()


def main():
    failures = []
    presses_before_the_core(failures)
    for case in CASES:
        failing(failures, *case)
    return report(failures, 'start', f'{len(CASES) + 1} cases')


if __name__ == '__main__':
    sys.exit(main())
