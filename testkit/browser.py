"""What the page tests share: a web server of their own on 127.0.0.1 that
can be stopped, and a browser started by the test itself in a fresh
profile, one of three engines (SREDNEE_ENGINE, chromium by default):
Debian's headless Chromium over chromedriver, Firefox ESR over WebDriver
BiDi (puppeteer-core, tests/web/firefox_bridge.mjs), and WebKitGTK's
MiniBrowser over WebKitWebDriver, which needs an X display (testkit/in_x.sh
gives it one). Each answers the same calls; what only one engine can tell
(Chromium's accessibility tree, its input paths) is asked of that one alone.
The page tests and bench/web import it with testkit/ on PYTHONPATH.

Waits are for a condition in the page, with a generous limit: the machine
may be busy."""
import functools
import http.server
import json
import math
import os
import shutil
import subprocess
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

LIMIT = 60  # seconds for anything the page should do at once
RIGHT = 'Верно! Выбираем следующее задание.'  # the dialog's message for a right answer

# The web build's folder (ctest passes it): site/, srednee.html, screenshots/.
ROOT = Path(__file__).resolve().parents[1]
BUILD = Path(os.environ.get('SREDNEE_WEB_BUILD', ROOT / 'build/web'))
SITE = BUILD / 'site'
ONE_FILE = BUILD / 'srednee.html'
ENGINE = os.environ.get('SREDNEE_ENGINE', 'chromium')
ENGINES = ('chromium', 'firefox', 'webkit')
SHOTS = BUILD / 'screenshots' / ENGINE

CHROMIUM = os.environ.get('SREDNEE_CHROMIUM', '/usr/bin/chromium')
CHROMEDRIVER = os.environ.get('SREDNEE_CHROMEDRIVER', '/usr/bin/chromedriver')
FIREFOX = os.environ.get('SREDNEE_FIREFOX', '/usr/bin/firefox-esr')
MINIBROWSER = os.environ.get('SREDNEE_MINIBROWSER',
                             '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser')
WEBKITDRIVER = os.environ.get('SREDNEE_WEBKITDRIVER', '/usr/bin/WebKitWebDriver')
# The page tests' npm packages (scripts/install-web-deps.sh) and the Firefox
# bridge, which node resolves beside them.
WEB_TESTS = ROOT / 'tests' / 'web'


def report(failures, name, detail=None):
    """Prints each failure and the script's summary line ("name: detail, N
    failures"); returns the script's exit status."""
    for f in failures:
        print('FAIL', f)
    print(f'{name} in {ENGINE}: {detail + ", " if detail else ""}{len(failures)} failures')
    return 1 if failures else 0


class Handler(http.server.SimpleHTTPRequestHandler):
    held = None  # (path, threading.Event): that file waits for the event
    no_store = False  # every answer Cache-Control: no-store

    def do_GET(self):
        # Whatever its query: the page asks again at another address.
        if self.held and self.path.split('?')[0] == self.held[0]:
            self.held[1].wait(LIMIT)
        super().do_GET()

    def end_headers(self):
        if self.no_store:
            self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def log_message(self, *args):
        pass


def altered_site(folder, change, files=()):
    """A copy of the folder form in folder whose index.html is change(its
    text), with files (paths here) added beside it: a fallback forced in a
    current engine."""
    copy = Path(folder) / 'site'
    shutil.copytree(SITE, copy)
    for f in files:
        shutil.copy(f, copy)
    index = copy / 'index.html'
    changed = change(index.read_text())
    if changed == index.read_text():
        raise ValueError('altered_site: the change left index.html as it was')
    index.write_text(changed)
    return copy


class Server:
    """The folder form served over http, as a school's web server would."""

    def __init__(self, root, held=None, no_store=False):
        handler = functools.partial(type('HeldHandler', (Handler,), {'held': held, 'no_store': no_store}),
                                    directory=str(root))
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = f'http://127.0.0.1:{self.httpd.server_address[1]}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


def Browser(width=1366, height=768, scale=1):
    """A fresh browser of the engine the test runs in, its viewport
    width x height CSS pixels at scale device pixels each."""
    return {'chromium': ChromiumBrowser, 'firefox': FirefoxBrowser,
            'webkit': WebKitBrowser}[ENGINE](width, height, scale)


class Page:
    """What every engine answers: scripts as selenium runs them (a function
    body, arguments[...]), keys as selenium's Keys spell them, real clicks."""
    engine = None
    can_rescale = True  # set_viewport can change the device pixel ratio

    def open(self, url):
        """Loads the page and waits for its core and for a frame drawn
        after it (WebKit may draw its first one late, and what the page
        does after its first frame comes then)."""
        self.goto(url)
        self.wait_for("document.getElementById('stage').dataset.core === 'ready'")
        self.js_async("requestAnimationFrame(() => setTimeout(arguments[0]))")

    def wait_for(self, condition, *args, limit=LIMIT):
        """Waits until the JavaScript expression is true; returns its value.
        An error counts as not yet (the page may be between documents)."""
        deadline = time.monotonic() + limit
        error = None
        while True:
            try:
                value = self.js(f'return ({condition});', *args)
                if value:
                    return value
            except Exception as e:  # noqa: BLE001 - told if it lasts
                error = e
            if time.monotonic() > deadline:
                raise TimeoutError(f'waited {limit} s in {self.engine} for: {condition}'
                                   + (f' (last error: {error})' if error else ''))
            time.sleep(0.05)

    def state(self):
        """What a pupil sees of the drill, in one read."""
        return self.js(STATE_SCRIPT)

    def click_task(self, n):
        self.click_at(f'#taskButtons > :nth-child({n})')

    def click(self, element_id, count=1):
        """A real click at the control's centre, wherever it is on screen;
        count clicks in one go of the driver's actions."""
        self.click_at(f'#{element_id}', count)

    def solve_task1(self):
        """«начинаем», the right answer to task 1, «проверить»: returns what
        the pupil sees once the dialog is up."""
        self.click('startButton')
        self.click('answerField')
        self.type('3')
        self.click('checkButton')
        self.wait_for("document.getElementById('feedbackDialog').open")
        return self.state()

    # What only some engines can tell: None where the engine cannot.
    def console_errors(self):
        return None

    def reader_sees(self):
        """The buttons, fields and dialogs in the accessibility tree, by name."""
        return None

    def modal_dialogs(self):
        """The dialogs the accessibility tree calls modal, by name."""
        return None

    def watch_csp(self):
        """From the next page on, window.violations lists what the page's
        Content-Security-Policy blocked; False where it cannot be watched
        from the page's start."""
        return False


class SeleniumPage(Page):
    def goto(self, url):
        self.driver.get(url)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def js_async(self, script, *args):
        return self.driver.execute_async_script(script, *args)

    def title(self):
        return self.driver.title

    def type(self, keys):
        ActionChains(self.driver).send_keys(keys).perform()

    def click_at(self, selector, count=1):
        # At the point, as a mouse would: WebKit's driver refuses an element
        # it sees covered (behind the dialog), where the click must land.
        x, y = self.js(CENTRE, selector)
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(x), int(y))
        for _ in range(count):
            actions.pointer_action.click()
        actions.perform()

    def screenshot(self, path):
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        self.driver.save_screenshot(str(path))

    def version(self):
        return self.driver.capabilities.get('browserVersion', '?')

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


class ChromiumBrowser(SeleniumPage):
    engine = 'chromium'

    def __init__(self, width=1366, height=768, scale=1, zoom=1):
        """zoom: Chromium's default zoom for every page, as its settings set it."""
        self.profile = tempfile.mkdtemp(prefix='srednee-chromium-')
        o = webdriver.ChromeOptions()
        if zoom != 1:
            # Chromium keeps a zoom as its power of 1.2.
            o.add_experimental_option('prefs', {'partition': {'default_zoom_level': {
                'x': math.log(zoom, 1.2)}}})
        o.binary_location = CHROMIUM
        for flag in ('--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--disable-default-apps', '--disable-extensions',
                     '--hide-scrollbars', '--lang=ru', f'--user-data-dir={self.profile}',
                     f'--window-size={width},{height}', f'--force-device-scale-factor={scale}'):
            o.add_argument(flag)
        if os.geteuid() == 0:
            o.add_argument('--no-sandbox')  # Chromium refuses to run as root with it
        o.set_capability('goog:loggingPrefs', {'performance': 'ALL', 'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=o)
        self.driver.set_script_timeout(LIMIT)
        self.set_viewport(width, height, scale)

    def set_viewport(self, width, height, scale=1):
        self.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': width, 'height': height, 'deviceScaleFactor': scale, 'mobile': False})

    def watch_csp(self):
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': WATCH_CSP})
        return True

    def requests(self, document_prefix):
        """The URLs asked for since the last call (network log) by documents
        whose address starts with document_prefix (the browser's own pages
        ask for theirs too)."""
        urls = []
        for entry in self.driver.get_log('performance'):
            message = json.loads(entry['message'])['message']
            if message['method'] == 'Network.requestWillBeSent' and \
                    message['params'].get('documentURL', '').startswith(document_prefix):
                urls.append(message['params']['request']['url'])
        return urls

    def console_errors(self):
        return [e['message'] for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def insert_text(self, text):
        """Text inserted without keys, as an on-screen keyboard does."""
        self.driver.execute_cdp_cmd('Input.insertText', {'text': text})

    def reader_sees(self):
        tree = self.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        seen = {(n.get('role', {}).get('value'), n.get('name', {}).get('value'))
                for n in tree if not n.get('ignored')}
        return sorted(name for role, name in seen if role in ('button', 'textbox', 'dialog'))

    def modal_dialogs(self):
        tree = self.driver.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        return sorted(n.get('name', {}).get('value') for n in tree
                      if not n.get('ignored') and n.get('role', {}).get('value') == 'dialog' and
                      any(p['name'] == 'modal' and p['value'].get('value') for p in n.get('properties', [])))


class WebKitBrowser(SeleniumPage):
    """MiniBrowser in the X display of in_x.sh. Its window holds a toolbar
    above the page: the window is sized so that the page gets the viewport
    asked for. A scale above 1 is GTK's (GDK_SCALE), fixed at the start."""
    engine = 'webkit'
    can_rescale = False

    def __init__(self, width=1366, height=768, scale=1):
        if not os.environ.get('DISPLAY'):
            raise SystemExit('WebKitGTK needs an X display: run the test under testkit/in_x.sh')
        self.profile = tempfile.mkdtemp(prefix='srednee-webkit-')
        self.scale = scale
        o = webdriver.WebKitGTKOptions()
        o.binary_location = MINIBROWSER
        o.add_argument('--automation')
        # The browser inherits the driver's environment: its own HOME (its
        # store and caches) and GTK's scale.
        env = {'HOME': self.profile, 'XDG_CACHE_HOME': f'{self.profile}/cache',
               'XDG_DATA_HOME': f'{self.profile}/data', 'GDK_SCALE': str(scale),
               'LANGUAGE': 'ru'}
        saved = {k: os.environ.get(k) for k in env}
        os.environ.update(env)
        try:
            self.driver = webdriver.WebKitGTK(executable_path=WEBKITDRIVER, options=o)
        finally:
            for k, v in saved.items():
                if v is None:
                    os.environ.pop(k, None)
                else:
                    os.environ[k] = v
        self.driver.set_script_timeout(LIMIT)
        self.resources = 0
        self.set_viewport(width, height, scale)

    def set_viewport(self, width, height, scale=1):
        if scale != self.scale:
            raise ValueError(f'WebKitGTK keeps its scale {self.scale} from its start')
        # The window's size reaches the page a moment later: each change is
        # waited for, then the window is corrected by what the page lacks.
        asked = (width, height)
        self.driver.set_window_rect(0, 0, width, height)
        deadline = time.monotonic() + LIMIT
        while True:
            inner = tuple(self.js('return [innerWidth, innerHeight]'))
            rect = self.driver.get_window_rect()
            if inner == (width, height):
                return
            want = (rect['width'] + width - inner[0], rect['height'] + height - inner[1])
            if (rect['width'], rect['height']) == asked and want != asked:
                asked = want
                self.driver.set_window_rect(0, 0, *want)
            if time.monotonic() > deadline:
                raise RuntimeError(f'WebKitGTK viewport {inner}, asked for {width} x {height}')
            time.sleep(0.05)

    def requests(self, document_prefix):
        """The URLs the page asked for since the last call, as its resource
        timing lists them (data: addresses are not listed)."""
        if not self.js('return location.href').startswith(document_prefix):
            return []
        names = self.js("return [location.href].concat("
                        "performance.getEntriesByType('resource').map((e) => e.name))")
        return names


class FirefoxBrowser(Page):
    engine = 'firefox'

    def __init__(self, width=1366, height=768, scale=1):
        self.profile = tempfile.mkdtemp(prefix='srednee-firefox-')
        options = {'executable': FIREFOX, 'profile': self.profile}
        self.bridge = subprocess.Popen(
            ['node', str(WEB_TESTS / 'firefox_bridge.mjs'), json.dumps(options)], cwd=WEB_TESTS,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env={**os.environ, 'PUPPETEER_SKIP_DOWNLOAD': '1'})
        self.log = {'errors': [], 'requests': []}
        self.set_viewport(width, height, scale)

    def call(self, op, **args):
        self.bridge.stdin.write(json.dumps({'op': op, **args}) + '\n')
        self.bridge.stdin.flush()
        line = self.bridge.stdout.readline()
        if not line:
            raise RuntimeError(f'the Firefox bridge ended (status {self.bridge.wait()})')
        answer = json.loads(line)
        if 'error' in answer:
            raise RuntimeError(f'Firefox: {op}: {answer["error"]}')
        return answer['value']

    def set_viewport(self, width, height, scale=1):
        self.call('viewport', width=width, height=height, scale=scale)

    def goto(self, url):
        self.call('goto', url=url)

    def js(self, script, *args):
        return self.call('eval', script=script, args=list(args), asynchronous=False)

    def js_async(self, script, *args):
        return self.call('eval', script=script, args=list(args), asynchronous=True)

    def title(self):
        return self.call('title')

    def type(self, keys):
        self.call('keys', steps=key_steps(keys))

    def insert_text(self, text):
        self.call('keys', steps=[['insert', text]])

    def click_at(self, selector, count=1):
        x, y = self.js(CENTRE, selector)
        self.call('click', x=x, y=y, count=count)

    def screenshot(self, path):
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        self.call('screenshot', path=str(Path(path).resolve()))

    def watch_csp(self):
        self.call('preload', source=WATCH_CSP)
        return True

    def drain(self):
        log = self.call('log')
        self.log['errors'] += log['errors']
        self.log['requests'] += log['requests']

    def requests(self, document_prefix):
        """What the tab asked for since the last call (a document's frame is
        not yet its own while it is asked for: all the tab's requests)."""
        self.drain()
        urls = self.log['requests']
        self.log['requests'] = []
        return urls

    def console_errors(self):
        self.drain()
        errors, self.log['errors'] = self.log['errors'], []
        return errors

    def version(self):
        return self.call('version')

    def quit(self):
        try:
            if self.bridge.poll() is None:
                self.bridge.stdin.write(json.dumps({'op': 'quit'}) + '\n')
                self.bridge.stdin.close()
                try:
                    self.bridge.wait(LIMIT)
                except subprocess.TimeoutExpired:
                    self.bridge.kill()
                    self.bridge.wait()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


# Selenium's Keys as puppeteer names them; a modifier is held until it
# comes again or until Keys.NULL, as selenium holds it.
NAMED_KEYS = {Keys.TAB: 'Tab', Keys.ENTER: 'Enter', Keys.RETURN: 'Enter', Keys.ESCAPE: 'Escape',
              Keys.SPACE: ' ', Keys.HOME: 'Home', Keys.END: 'End', Keys.BACKSPACE: 'Backspace',
              Keys.DELETE: 'Delete', Keys.LEFT: 'ArrowLeft', Keys.RIGHT: 'ArrowRight'}
MODIFIERS = {Keys.SHIFT: 'Shift', Keys.CONTROL: 'Control', Keys.ALT: 'Alt'}


def key_steps(keys):
    steps, held = [], []
    for ch in keys:
        if ch in MODIFIERS:
            name = MODIFIERS[ch]
            if name in held:
                held.remove(name)
                steps.append(['up', name])
            else:
                held.append(name)
                steps.append(['down', name])
        elif ch == Keys.NULL:
            steps += [['up', name] for name in reversed(held)]
            held = []
        elif ch in NAMED_KEYS:
            steps.append(['press', NAMED_KEYS[ch]])
        elif steps and steps[-1][0] == 'text':
            steps[-1][1] += ch
        else:
            steps.append(['text', ch])
    steps += [['up', name] for name in reversed(held)]
    return steps


CENTRE = """
const r = document.querySelector(arguments[0]).getBoundingClientRect();
return [r.x + r.width / 2, r.y + r.height / 2];"""

WATCH_CSP = """
window.violations = [];
document.addEventListener('securitypolicyviolation',
    (e) => violations.push(e.violatedDirective + ' ' + e.blockedURI));"""


STATE_SCRIPT = """
const $ = (id) => document.getElementById(id);
const focused = document.activeElement;
return {
  panel: $('stage').dataset.panel, state: $('stage').dataset.state,
  attempt: $('attemptValue').textContent, percent: $('percentValue').textContent,
  errors: $('errorsValue').textContent, statement: $('statementLabel').textContent,
  unit: $('unitLabel').textContent, answer: $('answerField').value,
  answerEnabled: !$('answerField').disabled, check: $('checkButton').textContent,
  checkEnabled: !$('checkButton').disabled,
  tasksEnabled: [...$('taskButtons').children].map((b) => !b.disabled),
  dialogOpen: $('feedbackDialog').hasAttribute('open'), message: $('messageLabel').textContent,
  focus: focused && (focused.id || focused.getAttribute('aria-label') || focused.tagName),
  picture: $('taskPicture').dataset.picture,
};
"""
