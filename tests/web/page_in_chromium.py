#!/usr/bin/python3
"""The page in a headed Chromium on the current X display, with Chromium's
AT-SPI bridge on, as a screen reader's user has it; served by a server of its
own on 127.0.0.1 from a fresh profile. It stands where the desktop program
stands for tests/atspi/run.sh: it runs until it is sent SIGTERM, then ends
the browser by its pid and exits 0.

    page_in_chromium.py SITE        (SITE: the folder form, build/web/site)
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from browser import CHROMIUM, Server


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    server = Server(sys.argv[1])
    profile = tempfile.mkdtemp(prefix='srednee-chromium-')
    flags = ['--force-renderer-accessibility', f'--user-data-dir={profile}', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--disable-quic', '--disable-default-apps', '--disable-extensions',
             '--disable-gpu', '--lang=ru', '--window-size=1100,800', '--window-position=0,0',
             '--password-store=basic', '--test-type', '--app=' + server.url,
             # its offer to translate the page once took the focus from it
             '--disable-features=Translate']
    if os.geteuid() == 0:
        flags.append('--no-sandbox')  # Chromium refuses to run as root with it
    # Chromium turns its AT-SPI bridge on only where the desktop asks for
    # assistive technologies; a session of the test's own has no settings.
    browser = subprocess.Popen([CHROMIUM, *flags], env=dict(os.environ, ACCESSIBILITY_ENABLED='1'))
    signal.signal(signal.SIGTERM, lambda *_: browser.terminate())
    try:
        browser.wait()
    finally:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        if browser.poll() is None:
            browser.terminate()
        try:
            browser.wait(5)
        except subprocess.TimeoutExpired:
            browser.kill()
            browser.wait()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
