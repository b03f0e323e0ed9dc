#!/usr/bin/env python3
"""The page's speed and size, in one run of one browser (Debian's headless
Chromium), the two sides of each comparison alternating load by load:

  navigation to interactive (the page's "interactive" mark: the title
  screen shown and answering input) and to the core ready (the wasm loaded,
  the first counters written), median of BENCH_WEB_LOADS (21) cold
  loads (no HTTP cache, no service worker), of the folder form and of the
  one file, both over http, against a floor page: the same HTML, style and
  pictures with no wasm and no core;
  check to dialog painted: from the click on "проверить" to the first
  frame after the dialog opened, median of BENCH_WEB_CHECKS (21);
  bytes on the wire, gzip'd: the wasm and its glue, the folder form's first
  visit, the one file.

Goals: wasm and glue at most 40 KB gzip'd; interactive within 1.2 x the
floor. A missed goal is shown in the table; the exit status stays 0.

  bench/web/run.py [BUILD_DIR]      (default build/web; ./dev.sh web-bench)
"""
import gzip
import os
import shutil
import statistics
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / 'tests' / 'web'))
from browser import Browser, Server  # noqa: E402

FLOOR_MAIN = """
// The floor: the page's pictures and layout, no core.
const sharp = window.devicePixelRatio > 1;
for (const img of document.querySelectorAll('img[data-picture]')) {
  img.srcset = `pictures/${img.dataset.picture}${sharp ? '@2x' : ''}.jpg ${sharp ? 2 : 1}x`;
}
document.getElementById('stage').dataset.state = 'running';
performance.mark('interactive');
"""

CHECK = """
const done = arguments[arguments.length - 1];
const $ = (id) => document.getElementById(id);
const t0 = performance.now();
$('checkButton').click();
requestAnimationFrame(() => setTimeout(() => {
  const open = $('feedbackDialog').open;
  done(open ? performance.now() - t0 : -1);
}, 0));
"""


def gz(data):
    return len(gzip.compress(data, 6))


def interactive(b, url, mark='interactive'):
    """Milliseconds from navigation to the page's mark."""
    b.driver.get('about:blank')
    b.driver.get(url)
    b.wait_for(f"performance.getEntriesByName('{mark}').length > 0")
    return b.js(f"return performance.getEntriesByName('{mark}')[0].startTime")


def main():
    build = Path(sys.argv[1] if len(sys.argv) > 1 else 'build/web')
    site = build / 'site'
    loads = int(os.environ.get('BENCH_WEB_LOADS', 21))
    checks = int(os.environ.get('BENCH_WEB_CHECKS', 21))

    work = Path(tempfile.mkdtemp(prefix='srednee-bench-web-'))
    floor = work / 'floor'
    shutil.copytree(site, floor)
    (floor / 'main.js').write_text(FLOOR_MAIN)
    (floor / 'sw.js').unlink()
    (floor / 'drill_core.wasm').unlink()
    shutil.copy(build / 'srednee.html', floor / 'one.html')

    page_server, floor_server = Server(site), Server(floor)
    b = Browser()
    try:
        b.driver.execute_cdp_cmd('Network.enable', {})
        b.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        b.driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
        page_times, floor_times, one_file_times, ready_times, one_ready_times = [], [], [], [], []
        for _ in range(loads):
            page_times.append(interactive(b, page_server.url))
            floor_times.append(interactive(b, floor_server.url))
            one_file_times.append(interactive(b, floor_server.url + 'one.html'))
            ready_times.append(interactive(b, page_server.url, 'core-ready'))
            one_ready_times.append(interactive(b, floor_server.url + 'one.html', 'core-ready'))

        b.driver.get(page_server.url)
        b.wait_for("document.getElementById('stage').dataset.core === 'ready'")
        b.js("document.getElementById('startButton').click()")
        check_times = []
        for _ in range(checks):
            b.js("const f = document.getElementById('answerField'); f.focus();")
            b.type('1')
            check_times.append(b.driver.execute_async_script(CHECK))
            b.js("document.getElementById('okButton').click()")
            b.wait_for("!document.getElementById('feedbackDialog').open")
            b.js("document.getElementById('startButton').click()")
        version = b.driver.capabilities.get('browserVersion', '?')
    finally:
        b.quit()
        page_server.stop()
        floor_server.stop()
        shutil.rmtree(work, ignore_errors=True)

    core = gz((site / 'drill_core.wasm').read_bytes()) + gz((site / 'drill_core.js').read_bytes())
    first_visit = sum(gz(f.read_bytes()) for f in site.rglob('*') if f.is_file())
    one_file = gz((build / 'srednee.html').read_bytes())
    page, floor_ms = statistics.median(page_times), statistics.median(floor_times)
    ratio = page / floor_ms if floor_ms else float('inf')

    def row(what, value, goal=''):
        print(f'| {what:<44} | {value:>14} | {goal:<22} |')

    print(f'Chromium {version}; {loads} cold loads per side, {checks} checks')
    print(f'| {"what":<44} | {"figure":>14} | {"goal":<22} |')
    print(f'|{"-" * 46}|{"-" * 16}|{"-" * 24}|')
    row('navigation to interactive, page (median)', f'{page:.1f} ms')
    row('navigation to interactive, floor (median)', f'{floor_ms:.1f} ms')
    row('page / floor', f'{ratio:.2f}', '<= 1.20 ' + ('met' if ratio <= 1.2 else 'MISSED'))
    one = statistics.median(one_file_times)
    row('navigation to interactive, one file (median)', f'{one:.1f} ms')
    row('one file / floor', f'{one / floor_ms:.2f}', '<= 1.20 ' + ('met' if one <= 1.2 * floor_ms else 'MISSED'))
    row('navigation to core ready, folder form', f'{statistics.median(ready_times):.1f} ms')
    row('navigation to core ready, one file', f'{statistics.median(one_ready_times):.1f} ms')
    row('check to dialog painted (median)', f'{statistics.median(check_times):.1f} ms')
    row('wasm + glue, gzip', f'{core / 1024:.1f} KB', '<= 40 KB ' + ('met' if core <= 40 * 1024 else 'MISSED'))
    row('folder form, every file (first visit), gzip', f'{first_visit / 1024:.1f} KB')
    row('one file srednee.html, gzip', f'{one_file / 1024:.1f} KB')
    return 0


if __name__ == '__main__':
    sys.exit(main())
