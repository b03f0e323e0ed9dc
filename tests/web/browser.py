"""What the page tests share: a web server of their own on 127.0.0.1 that
can be stopped, and Debian's headless Chromium driven over chromedriver,
each started by the test itself in a fresh profile.

Waits are for a condition in the page, with a generous limit: the machine
may be busy."""
import functools
import http.server
import json
import os
import shutil
import tempfile
import threading
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

LIMIT = 60  # seconds for anything the page should do at once

# The web build's folder (ctest passes it): site/, srednee.html, screenshots/.
BUILD = Path(os.environ.get('SREDNEE_WEB_BUILD', 'build/web'))
SITE = BUILD / 'site'
ONE_FILE = BUILD / 'srednee.html'
SHOTS = BUILD / 'screenshots'

CHROMIUM = os.environ.get('SREDNEE_CHROMIUM', '/usr/bin/chromium')
CHROMEDRIVER = os.environ.get('SREDNEE_CHROMEDRIVER', '/usr/bin/chromedriver')


def report(failures, name, detail=None):
    """Prints each failure and the script's summary line ("name: detail, N
    failures"); returns the script's exit status."""
    for f in failures:
        print('FAIL', f)
    print(f'{name}: {detail + ", " if detail else ""}{len(failures)} failures')
    return 1 if failures else 0


class Handler(http.server.SimpleHTTPRequestHandler):
    held = None  # (path, threading.Event): that file waits for the event

    def do_GET(self):
        if self.held and self.path == self.held[0]:
            self.held[1].wait(LIMIT)
        super().do_GET()

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def log_message(self, *args):
        pass


class Server:
    """The folder form served over http, as a school's web server would."""

    def __init__(self, root, held=None):
        handler = functools.partial(type('HeldHandler', (Handler,), {'held': held}),
                                    directory=str(root))
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = f'http://127.0.0.1:{self.httpd.server_address[1]}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


class Browser:
    def __init__(self, width=1366, height=768, scale=1):
        self.profile = tempfile.mkdtemp(prefix='srednee-chromium-')
        o = webdriver.ChromeOptions()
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
        """From the next page on, window.violations lists what the page's
        Content-Security-Policy blocked."""
        self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
            window.violations = [];
            document.addEventListener('securitypolicyviolation',
                (e) => violations.push(e.violatedDirective + ' ' + e.blockedURI));"""})

    def open(self, url):
        self.driver.get(url)
        self.wait_for("document.getElementById('stage').dataset.core === 'ready'")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, condition, *args, limit=LIMIT):
        """Waits until the JavaScript expression is true; returns its value."""
        return WebDriverWait(self.driver, limit, poll_frequency=0.05).until(
            lambda d: d.execute_script(f'return ({condition});', *args),
            message=f'waited {limit} s for: {condition}')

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

    def screenshot(self, path):
        Path(path).parent.mkdir(parents=True, exist_ok=True)
        self.driver.save_screenshot(str(path))

    def state(self):
        """What a pupil sees of the drill, in one read."""
        return self.js(STATE_SCRIPT)

    def type(self, keys):
        ActionChains(self.driver).send_keys(keys).perform()

    def click(self, element_id):
        """A real click at the control's centre, wherever it is on screen."""
        element = self.driver.find_element(By.ID, element_id)
        ActionChains(self.driver).move_to_element(element).click().perform()

    def click_task(self, n):
        element = self.driver.find_element(By.CSS_SELECTOR, f'#taskButtons > :nth-child({n})')
        ActionChains(self.driver).move_to_element(element).click().perform()

    def quit(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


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
  dialogOpen: $('feedbackDialog').open, message: $('messageLabel').textContent,
  focus: focused && (focused.id || focused.getAttribute('aria-label') || focused.tagName),
  picture: $('taskPicture').dataset.picture,
};
"""
