#!/usr/bin/env python3
"""A start that is never dead, against a real server that fails the core's
files as school networks and servers do: a press of «начинаем» before the
core is there opens task 1 once it comes, however many presses; a fetch
that fails or hangs is tried once more by the page itself; one that fails
twice says so in Russian with a way to try again, which works once the
server does. Screenshots of what the pupil sees go to build/web/screenshots."""
import functools
import http.server
import threading
from collections import Counter
from pathlib import Path
import sys

from browser import LIMIT, SHOTS, SITE, Browser, Handler, Server, report

FAILURE = 'Тренажер не загрузился. Проверьте подключение к сети и попробуйте снова.'
LOADING = 'Тренажер загружается…'
WASM, GLUE, LOADER = '/drill_core.wasm', '/drill_core.js', '/core_loader.js'

# (what fails, what the server does at each request for that file in turn,
# past the list it serves the file; what the pupil presses to try again
# once the server works, None where the page gets over it alone)
CASES = [
    ('wasm 500 once', WASM, ['500'], None),
    ('wasm dropped once', WASM, ['drop'], None),
    ('wasm hanging once', WASM, ['hang'], None),
    ('wasm 500', WASM, ['500', '500'], 'retryButton'),
    ('wasm dropped', WASM, ['drop', 'drop'], 'startButton'),
    ('wasm hanging', WASM, ['hang', 'hang'], 'retryButton'),
    ('glue 404', GLUE, ['404', '404'], 'retryButton'),
    ('loader missing', LOADER, ['404', '404'], 'startButton'),
]


class Faults:
    """What the server does with each request for a file, in turn: '500'
    or '404'; 'drop', half the file and the connection closed; 'hang', no
    answer until released; 'hold', the file once released."""

    def __init__(self, path, plan):
        self.path, self.plan = path, list(plan)
        self.asked = Counter()
        self.lock = threading.Lock()
        self.released = threading.Event()

    def next(self, path):
        with self.lock:
            self.asked[path] += 1
            if path != self.path or not self.plan:
                return 'serve'
            return self.plan.pop(0)


class FaultyHandler(Handler):
    faults = None

    def do_GET(self):
        path = self.path.split('?')[0]
        action = self.faults.next(path)
        if action == 'hold':
            self.faults.released.wait(LIMIT)
        elif action in ('500', '404'):
            self.send_error(int(action))
            return
        elif action == 'hang':
            self.faults.released.wait(3 * LIMIT)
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
        self.faults.released.set()
        super().stop()


SEEN = """
const $ = (id) => document.getElementById(id);
return {core: $('stage').dataset.core || '', loading: !$('loadStatus').hidden,
        failure: !$('loadFailure').hidden, panel: $('stage').dataset.panel,
        attempt: $('attemptValue').textContent, focus: document.activeElement.id};
"""


def title_screen(server):
    b = Browser()
    b.driver.get(server.url)
    b.wait_for("document.getElementById('stage').dataset.state === 'running'")
    return b


def presses_before_the_core(failures):
    """Five presses while the wasm is held: loading is said at once, and
    the core opens task 1, once."""
    # Held twice: on a busy machine the presses can outlast the loader's
    # patience, and its second attempt must be held as well.
    server = FaultyServer(SITE, Faults(WASM, ['hold', 'hold']))
    b = None
    try:
        b = title_screen(server)
        for _ in range(5):
            b.click('startButton')
        seen = b.js(SEEN)
        if not seen['loading'] or seen['panel'] != 'closed':
            failures.append(f'presses before the core: {seen}')
        b.screenshot(SHOTS / 'start-loading.png')
        server.faults.released.set()
        b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
        b.wait_for("document.getElementById('loadStatus').hidden")
        seen = b.js(SEEN)
        if seen['attempt'] != '1':
            failures.append(f'five presses before the core: задание {seen["attempt"]} из 10')
    finally:
        if b:
            b.quit()
        server.stop()


def failing(failures, name, path, plan, try_again):
    server = FaultyServer(SITE, Faults(path, plan))
    b = None
    try:
        b = title_screen(server)
        # A hang is given up after the loader's limit, twice.
        b.wait_for("['ready', 'failed'].includes(document.getElementById('stage').dataset.core)",
                   limit=3 * LIMIT)
        seen = b.js(SEEN)
        asked = server.faults.asked[path]
        if asked != 2:
            failures.append(f'{name}: {path} asked for {asked} times, want 2 (once more by itself)')
        if not try_again:
            b.click('startButton')
            b.wait_for("document.getElementById('stage').dataset.panel === 'open'")
            if b.js(SEEN)['attempt'] != '1' or seen['failure'] or seen['core'] != 'ready':
                failures.append(f'{name}: after the second attempt: {b.js(SEEN)}')
            return
        text = b.js("return document.querySelector('#loadFailure p').textContent")
        if seen['core'] != 'failed' or text != FAILURE or seen['loading'] or seen['focus'] != 'retryButton':
            failures.append(f'{name}: what the pupil sees: {seen}, {text!r}')
        b.screenshot(SHOTS / f'start-{name.replace(" ", "-")}.png')
        # The server works again: «попробовать снова», then «начинаем»; or
        # «начинаем» alone, which tries again and opens task 1.
        server.faults.released.set()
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
