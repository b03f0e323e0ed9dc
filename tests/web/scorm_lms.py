"""The SCORM tests' LMS: the packages unzipped into a file store under a
deep path, served as LMSs serve them (.wasm as application/octet-stream,
no compression, the launch page asked for with a query string), beside a
player page (scorm_host.html) that holds npm's scorm-again and opens the
package in a frame. Chromium's driver alone: the tests go into the frame."""
import functools
import http.server
import shutil
import tempfile
import threading
import zipfile
from pathlib import Path
from urllib.parse import quote

from selenium.webdriver.support.ui import WebDriverWait

import browser

HERE = Path(__file__).resolve().parent
RUNTIME = HERE / 'node_modules' / 'scorm-again' / 'dist'
PACKAGES = {'1.2': browser.BUILD / 'srednee-scorm12.zip', '2004': browser.BUILD / 'srednee-scorm2004.zip'}
# Where an LMS's file store keeps a package: deep, and asked for with a query.
STORE = 'pluginfile.php/27/mod_scorm/content/{version}'
QUERY = '?attempt=1&sesskey=Q2Zx%2F9&forcedownload=0'
ANSWERS = {1: '3', 2: '26', 3: '300', 4: '23', 5: '30', 6: '4', 7: '4', 8: '5', 9: '5,2', 10: '50'}


class StoreHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/octet-stream', '.js': 'application/javascript'}
    served = None  # path -> the type it went out with

    def end_headers(self):
        self.served[self.path.split('?')[0]] = self.guess_type(self.path.split('?')[0])
        super().end_headers()

    def log_message(self, *args):
        pass


class Lms:
    """The file store and the player on 127.0.0.1, on a free port."""

    def __init__(self):
        self.root = Path(tempfile.mkdtemp(prefix='srednee-lms-'))
        shutil.copy(HERE / 'scorm_host.html', self.root / 'player.html')
        for f in ('scorm12.js', 'scorm2004.js'):
            shutil.copy(RUNTIME / f, self.root / f)
        for version, package in PACKAGES.items():
            with zipfile.ZipFile(package) as z:
                z.extractall(self.root / STORE.format(version=version.replace('.', '')))
        self.served = {}
        handler = functools.partial(type('Store', (StoreHandler,), {'served': self.served}),
                                    directory=str(self.root))
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.url = f'http://127.0.0.1:{self.httpd.server_address[1]}/'
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def player(self, version, api='runtime', mastery='100', display='frame', foreign=False):
        """The player's address; foreign: the player on another origin
        (localhost) than the store's (127.0.0.1)."""
        launch = '/' + STORE.format(version=version.replace('.', '')) + '/index.html' + QUERY
        player = self.url.replace('127.0.0.1', 'localhost') if foreign else self.url
        if foreign:
            launch = self.url.rstrip('/') + launch
        return (f'{player}player.html?version={version}&api={api}&mastery={mastery}'
                f'&display={display}&launch={quote(launch, safe="")}')

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()
        shutil.rmtree(self.root, ignore_errors=True)


def chromium():
    """Chromium, whichever engine the other page tests run in."""
    return getattr(browser, 'ChromiumBrowser', browser.Browser)()


class Pupil:
    """The drill played inside the player's frame, or in the window it
    opens, with real clicks."""

    def __init__(self, b):
        self.b = b
        self.player = b.driver.current_window_handle
        self.window = None

    def enter(self):
        d = self.b.driver
        d.switch_to.default_content()
        if self.b.js("return document.getElementById('sco') === null"):
            self.b.click('open')
            WebDriverWait(d, browser.LIMIT).until(lambda _: len(d.window_handles) > 1)
            self.window = next(h for h in d.window_handles if h != self.player)
            d.switch_to.window(self.window)
        else:
            d.switch_to.frame(d.find_element('id', 'sco'))
        self.b.wait_for("document.getElementById('stage') && "
                        "document.getElementById('stage').dataset.core === 'ready'")

    def leave(self):
        """Back to the player; a window of the package's is closed."""
        d = self.b.driver
        if self.window:
            d.close()
            self.window = None
        d.switch_to.window(self.player)
        d.switch_to.default_content()

    def begin(self):
        self.b.click('startButton')
        self.b.wait_for("document.getElementById('stage').dataset.panel === 'open'")

    def answer(self, n, text):
        """Opens task n unless it is open, types the answer, checks it and
        closes the feedback; returns the feedback's message."""
        b = self.b
        if b.js("return document.getElementById('answerField').disabled"):
            b.click_task(n)
        b.wait_for("!document.getElementById('answerField').disabled")
        b.click('answerField')
        b.type(text)
        b.click('checkButton')
        b.wait_for("document.getElementById('feedbackDialog').open")
        message = b.js("return document.getElementById('messageLabel').textContent")
        b.wait_for("document.activeElement.id === 'okButton'")
        b.click('okButton')
        b.wait_for("document.activeElement.id === 'startButton' && "
                   "!document.getElementById('feedbackDialog').open")
        return message

    def all_ten(self, wrong_first=None):
        """The ten tasks in order; task wrong_first answered wrong once first."""
        for n, text in ANSWERS.items():
            if n == wrong_first:
                self.answer(n, '1')
            message = self.answer(n, text)
        return message

    def quit(self):
        """The panel's «выход», then the program's."""
        self.b.click('closePanelButton')
        self.b.wait_for("document.getElementById('stage').dataset.panel === 'closed'")
        self.b.click('quitButton')
        self.b.wait_for("document.getElementById('stage').dataset.state === 'ended'")
