#!/usr/bin/env python3
"""A browser whose security policy refuses the WebAssembly: Safari before 16
knows no 'wasm-unsafe-eval', and a policy without it allows no compiling.
Forced in a current engine by a copy of the folder whose policy lacks the
keyword: the title screen says plainly that the browser is too old, with
no way to try again that could not work, and «начинаем», pressed before
the page has found out and after, opens nothing and shows no loading."""
import sys
import tempfile

from selenium.webdriver.common.keys import Keys

from browser import SHOTS, Browser, Server, altered_site, report

TOO_OLD = 'Этот браузер слишком старый для тренажера. Откройте тренажер в более новом браузере.'

SEEN = """
const $ = (id) => document.getElementById(id);
const shown = (id) => !$(id).hidden && $(id).getClientRects().length > 0 &&
  getComputedStyle($(id)).visibility !== 'hidden';
return {
  core: $('stage').dataset.core || '', panel: $('stage').dataset.panel,
  tooOld: shown('tooOldLabel') && shown('loadFailure'), text: $('tooOldLabel').textContent,
  network: shown('networkFailureLabel'), retry: shown('retryButton'), loading: shown('loadStatus'),
};
"""
REFUSED = """
try {
  new WebAssembly.Instance(new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0])));
  return false;
} catch (e) {
  return true;
}
"""
WANT = {'core': 'failed', 'panel': 'closed', 'tooOld': True, 'text': TOO_OLD,
        'network': False, 'retry': False, 'loading': False}


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix='srednee-too-old-') as folder:
        site = altered_site(folder, lambda html: html.replace(" 'wasm-unsafe-eval'", '', 1))
        server = Server(site)
        b = Browser()
        try:
            b.goto(server.url)
            b.wait_for("document.getElementById('stage').dataset.state === 'running'")
            b.type(Keys.ENTER)  # on «начинаем», focused from the start
            b.wait_for("document.getElementById('stage').dataset.core === 'failed'")
            if not b.js(REFUSED):
                failures.append('the copy without the keyword does not refuse WebAssembly here')
            for when in ('after Enter at the start', 'after a click on «начинаем»'):
                seen = b.js(SEEN)
                moved = {k: (seen[k], v) for k, v in WANT.items() if seen[k] != v}
                if moved:
                    failures.append(f'{when}: (got, want) {moved}')
                b.click('startButton')
                # The press is handled at once (the refusal is found at once):
                # a frame later anything it started would show.
                b.js_async("requestAnimationFrame(() => setTimeout(arguments[0]))")
            b.screenshot(SHOTS / 'too-old.png')
        finally:
            b.quit()
            server.stop()
    return report(failures, 'too old')


if __name__ == '__main__':
    sys.exit(main())
