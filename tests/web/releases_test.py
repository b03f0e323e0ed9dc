#!/usr/bin/env python3
"""Releases of the folder form as a school's server gets them: a release laid
over an older one in the same folder, on a server that sends Last-Modified
and no Cache-Control, as Python's and many plain servers do.

Each release is the build with a mark of its own in every file (a comment, a
custom section of the wasm, a statement of each script that records it runs),
made a release by web/release.py. The page then tells which release each file
it ran came from, and each file its worker serves it. Every case ends with the
server stopped and the drill played from the offline store.

  releases_test.py [CASE...]     (all cases by default)
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from selenium.common.exceptions import WebDriverException

from browser import LIMIT, RIGHT, SITE, Browser, Server, report

RELEASE_SCRIPT = Path(os.environ.get('SREDNEE_WEB_SOURCE', 'web')) / 'release.py'
WORKER_TEMPLATE = RELEASE_SCRIPT.parent / 'page' / 'sw.js'
DAY = 24 * 3600


def wasm_section(name):
    payload = bytes([len(name)]) + name
    return b'\0' + bytes([len(payload)]) + payload


def mark_file(path, mark):
    """Leaves the file working and carrying `release MARK`."""
    text = f'release {mark}'
    suffix = path.suffix
    if suffix == '.js':
        add = f"\n;(globalThis.releaseMarks = globalThis.releaseMarks || []).push('{text} in {path.name}');\n"
    elif suffix == '.css':
        add = f'\n:root {{ --release: "{text}"; }}\n'
    elif suffix in ('.html', '.svg'):
        add = f'\n<!-- {text} -->\n'
    elif suffix == '.webmanifest':
        manifest = json.loads(path.read_text())
        manifest['release'] = text
        path.write_text(json.dumps(manifest))
        return
    elif suffix == '.wasm':
        add = wasm_section(text.encode())
    elif suffix in ('.jpg', '.png'):
        add = text.encode()  # after the image's end, which decoders ignore
    else:
        raise SystemExit(f'releases: no way to mark {path.name}')
    with path.open('ab') as f:
        f.write(add.encode() if isinstance(add, str) else add)


def lay_release(folder, mark, age_days, leave_out=()):
    """The build as release MARK in `folder`, replacing what is there, its
    files last modified `age_days` ago. Returns the release's name and the
    files the page is made of."""
    if folder.exists():
        shutil.rmtree(folder)
    shutil.copytree(SITE, folder)
    (folder / 'sw.js').unlink()
    files = sorted(str(f.relative_to(folder)) for f in folder.rglob('*') if f.is_file())
    for f in files:
        mark_file(folder / f, mark)
    name = subprocess.run([sys.executable, str(RELEASE_SCRIPT), str(WORKER_TEMPLATE), str(folder)],
                          check=True, capture_output=True, text=True).stdout.strip()
    for f in leave_out:
        (folder / f).unlink()
    when = time.time() - age_days * DAY
    for f in folder.rglob('*'):
        os.utime(f, (when, when))
    return name, files


# What the page runs, file by file: the marks its scripts recorded, the
# document's comment, the style sheet's property. Then what its worker (or
# the network, for a page without one) gives it for every file now.
RAN = """
const mark = (text) => ((/release ([A-Z])\\b/.exec(text || '') || [])[1]) || null;
const ran = {};
for (const m of globalThis.releaseMarks || []) ran[m.split(' in ')[1]] = mark(m);
ran['index.html'] = mark([...document.childNodes].filter((n) => n.nodeType === 8).map((n) => n.data).join());
ran['style.css'] = mark(getComputedStyle(document.documentElement).getPropertyValue('--release'));
return ran;
"""
SERVED = """
const [files, done] = arguments;
const mark = (text) => ((/release ([A-Z])\\b/.exec(text) || [])[1]) || null;
const tail = (bytes) => String.fromCharCode(...new Uint8Array(bytes).slice(-256));
Promise.all(files.map((f) => fetch(f).then((r) => r.arrayBuffer()).then((b) => [f, mark(tail(b))])))
  .then((pairs) => done(Object.fromEntries(pairs)), (e) => done({ error: String(e) }));
"""
STORES = "caches.keys().then((k) => arguments[arguments.length - 1](k.sort()))"
REGISTRATION = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((r) => done(r ? {
  active: Boolean(r.active), waiting: Boolean(r.waiting), installing: Boolean(r.installing),
  controlled: Boolean(navigator.serviceWorker.controller), scope: r.scope } : null));
"""


class Page:
    """One browser over the cases' server."""

    def __init__(self, b, url):
        self.b, self.url = b, url

    def js(self, script, *args):
        return self.b.driver.execute_script(script, *args)

    def js_async(self, script, *args):
        return self.b.driver.execute_async_script(script, *args)

    def until(self, what, check):
        """Waits until check() is true, across the page's own reloads;
        returns its last value."""
        deadline = time.monotonic() + LIMIT
        value = None
        while time.monotonic() < deadline:
            try:
                value = check()
                if value:
                    return value
            except WebDriverException:
                pass  # the page was between two documents
            time.sleep(0.05)
        raise AssertionError(f'waited {LIMIT} s for {what}; last: {value}')

    def load(self, path=''):
        self.b.driver.get(self.url + path)

    def ran(self, files):
        ran = self.js(RAN)
        return {f: ran.get(f) for f in files if f.endswith(('.js', '.css', '.html')) and f != 'sw.js'
                and (f in ran or not f.endswith('.js'))}

    def served(self, files):
        return self.js_async(SERVED, files)

    def runs(self, mark, files):
        """The page is up with the core and every file it ran is release
        MARK's."""
        if self.js("return document.getElementById('stage').dataset.core") != 'ready':
            return False
        ran = self.ran(files)
        return ran if ran and set(ran.values()) == {mark} and 'main.js' in ran else False

    def stores(self):
        return self.js_async(STORES)

    def registration(self):
        return self.js_async(REGISTRATION)

    def kept(self, store):
        """The release's store is there and its worker controls the page."""
        r = self.registration()
        return r and r['active'] and r['controlled'] and store in self.stores()

    def play(self):
        """The first task answered right."""
        s = self.b.solve_task1()
        return (s['message'], s['percent'], s['picture']) == (RIGHT, '10', 'task1')


def store_of(page, release):
    return f'srednee {page.url} {release}'


def expect_release(failures, page, case, mark, files):
    """Every file the page ran and every file it is served is release MARK's."""
    ran = page.until(f'{case}: the page running release {mark}', lambda: page.runs(mark, files))
    served = page.served([f for f in files if f != 'sw.js'])
    wrong = {f: m for f, m in served.items() if m != mark}
    if wrong:
        failures.append(f'{case}: release {mark} served with other files: {wrong} (ran {ran})')


def first_visit(failures, page, case, mark, files, release):
    page.load()
    page.until(f'{case}: release {mark} stored', lambda: release in ' '.join(page.stores())
               and (page.registration() or {}).get('active'))
    expect_release(failures, page, case, mark, files)
    page.load()
    page.until(f'{case}: the page under its worker', lambda: page.kept(store_of(page, release)))
    expect_release(failures, page, case, mark, files)


def offline(failures, page, server, case, mark, files, path=''):
    """With the server stopped, the page loads, runs release MARK whole and plays."""
    server.stop()
    page.load(path)
    expect_release(failures, page, case, mark, files)
    if not page.play():
        failures.append(f'{case}: offline, the first task did not play: {page.b.state()}')


def over_old_release(failures, root, page, server):
    """Release B over a 30-day-old A: the HTTP cache holds A's files as fresh
    (a tenth of their age), and B's store must not be filled from it. The next
    load runs B whole, with A's store gone."""
    case = 'over a 30-day-old release'
    a, files = lay_release(root, 'A', 30)
    first_visit(failures, page, case, 'A', files, a)
    b, files = lay_release(root, 'B', 29)
    page.load()
    expect_release(failures, page, case + ', the next load', 'B', files)
    stores = page.stores()
    if stores != [store_of(page, b)]:
        failures.append(f'{case}: stores after B took over: {stores}')
    offline(failures, page, server, case, 'B', files)


def during_lesson(failures, root, page, server):
    """Release B arrives while a lesson runs on A, and another page is
    opened meanwhile: both keep A to their end, task pictures included;
    the next load of the one page left runs B."""
    case = 'a release during a lesson'
    a, files = lay_release(root, 'A', 30)
    first_visit(failures, page, case, 'A', files, a)
    if not page.play():
        failures.append(f'{case}: the lesson did not start: {page.b.state()}')
    page.js('window.sameLesson = true')
    b, files = lay_release(root, 'B', 29)
    page.js_async("navigator.serviceWorker.getRegistration().then((r) => r.update()).then(arguments[0])")
    # Installed: waiting, or (a worker that takes over at once) A's store gone.
    page.until(f'{case}: B installed', lambda: (page.registration() or {}).get('waiting')
               or store_of(page, a) not in page.stores())

    lesson = page.b.driver.current_window_handle
    page.b.driver.switch_to.new_window('tab')
    page.load()
    # Its answer: told that B waits for the lesson's page, or B.
    page.until(f'{case}: the second page told that B waits', lambda: page.js(
        f"return document.documentElement.dataset.releaseWaits === '{b}'") or page.runs('B', files))
    expect_release(failures, page, case + ', a second page', 'A', files)
    page.b.driver.close()
    page.b.driver.switch_to.window(lesson)

    page.b.click('okButton')
    page.b.click_task(2)
    page.b.wait_for("document.getElementById('taskPicture').dataset.picture === 'task2'")
    page.b.wait_for("document.getElementById('taskPicture').currentSrc && "
                    "document.getElementById('taskPicture').complete")
    picture = page.js_async(SERVED, [page.js("return document.getElementById('taskPicture').currentSrc")])
    if list(picture.values()) != ['A'] or not page.js('return window.sameLesson === true'):
        failures.append(f'{case}: the lesson did not keep A: task 2 picture {picture}, '
                        f'same page {page.js("return window.sameLesson")}')
    expect_release(failures, page, case + ', the lesson', 'A', files)

    page.load()
    expect_release(failures, page, case + ', the next load', 'B', files)
    offline(failures, page, server, case, 'B', files)


def two_copies(failures, root, page, server):
    """Two copies of the drill in two folders and another application on
    one origin: a release of one copy deletes only that copy's older stores,
    the earlier worker's among them."""
    case = 'two copies and another app'
    (root / 'other').mkdir(parents=True)
    (root / 'other' / 'index.html').write_text('<!DOCTYPE html><title>other</title>')
    page.url = server.url
    page.load('other/')
    # Stores as the drill's earlier worker named them: one of copy one, one
    # of a copy elsewhere.
    earlier = {'srednee-00000000000000aa': '/one/', 'srednee-00000000000000bb': '/three/'}
    page.js_async("""const [earlier, done] = arguments;
      Promise.all([caches.open('other-app').then((c) => c.put('/other/kept', new Response('kept'))),
        ...Object.entries(earlier).map(([n, page]) => caches.open(n).then((c) => c.put(page, new Response('old'))))])
        .then(() => done());""", earlier)
    one, files = lay_release(root / 'one', 'A', 30)
    page.url = server.url + 'one/'
    first_visit(failures, page, case + ', copy one', 'A', files, one)
    two, _ = lay_release(root / 'two', 'K', 30)
    page.url = server.url + 'two/'
    first_visit(failures, page, case + ', copy two', 'K', files, two)
    two_store = store_of(page, two)

    page.url = server.url + 'one/'
    newer, files = lay_release(root / 'one', 'B', 29)
    page.load()
    expect_release(failures, page, case + ', copy one, its next load', 'B', files)
    stores = page.stores()
    if sorted(stores) != sorted(['other-app', 'srednee-00000000000000bb', two_store, store_of(page, newer)]):
        failures.append(f'{case}: stores after copy one\'s release: {stores}')
    kept = page.js_async("caches.open('other-app').then((c) => c.match('/other/kept'))"
                         ".then((r) => r ? r.text() : null).then(arguments[0])")
    if kept != 'kept':
        failures.append(f"{case}: the other application's cache lost its entry: {kept}")

    offline(failures, page, server, case + ', copy one', 'B', files)
    page.url = server.url + 'two/'
    page.load()
    expect_release(failures, page, case + ', copy two offline', 'K', files)
    if not page.play():
        failures.append(f'{case}: copy two offline did not play: {page.b.state()}')


def missing_file(failures, root, page, server):
    """Release B has a file the server answers with 404: B is not installed,
    nothing of it is stored, the console says why, and A goes on, offline too."""
    case = 'a 404 at install'
    a, files = lay_release(root, 'A', 30)
    first_visit(failures, page, case, 'A', files, a)
    b, _ = lay_release(root, 'B', 29, leave_out=['drill_core.wasm'])
    page.js("""window.logged = [];
      const error = console.error;
      console.error = (...args) => { logged.push(args.join(' ')); error.apply(console, args); };""")
    page.js_async("navigator.serviceWorker.getRegistration().then((r) => r.update())"
                  ".then(arguments[0], arguments[0])")
    logged = page.until(f'{case}: the console telling B was not stored', lambda: [
        m for m in page.js('return window.logged') if b in m and 'drill_core.wasm' in m and '404' in m])
    page.until(f'{case}: B given up', lambda: not (page.registration() or {}).get('installing'))
    r, stores = page.registration(), page.stores()
    if r['waiting'] or stores != [store_of(page, a)]:
        failures.append(f'{case}: after the 404: registration {r}, stores {stores}; console {logged}')
    page.load()
    expect_release(failures, page, case + ', the next load', 'A', files)
    offline(failures, page, server, case, 'A', files)


CASES = {'over-old-release': over_old_release, 'during-lesson': during_lesson,
         'two-copies': two_copies, 'missing-file': missing_file}


def main():
    failures = []
    for name in sys.argv[1:] or CASES:
        root = Path(tempfile.mkdtemp(prefix='srednee-releases-'))
        server = Server(root)
        b = Browser()
        # The drill in a folder of the site, as on a school's server.
        page = Page(b, server.url + 'drill/')
        try:
            CASES[name](failures, root / 'drill' if name != 'two-copies' else root, page, server)
        except Exception as e:  # one case's fault is reported; the others still run
            failures.append(f'{name}: {type(e).__name__}: {e}')
        finally:
            b.quit()
            try:
                server.stop()
            except Exception:
                pass
            shutil.rmtree(root, ignore_errors=True)
    return report(failures, 'releases')


if __name__ == '__main__':
    sys.exit(main())
