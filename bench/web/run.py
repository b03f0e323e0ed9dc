#!/usr/bin/env python3
"""The page's speed and size, in one run of one browser (Debian's headless
Chromium), the two sides of each comparison alternating load by load:

  navigation to interactive (the page's "interactive" mark: the title
  screen set up and answering input), to the first contentful paint of the
  same load (the title screen's first frame) and to the core ready (the
  wasm loaded, the first counters written), median of BENCH_WEB_LOADS (21)
  cold loads (no HTTP cache, no service worker), of the folder form and of
  the one file, both over http, against a floor page: the same HTML, style
  and pictures with no wasm and no core;
  check to dialog painted: from the click on "проверить" to the first
  frame after the dialog opened, median and 95th percentile of
  BENCH_WEB_CHECKS (21), against a floor: a bare page whose button opens a
  bare <dialog> of the same size with showModal(), timed the same way, the
  two played in alternating rounds;
  bytes on the wire, gzip'd: the wasm and its glue, the folder form's first
  visit (every file: the offline store takes them all at once), the one
  file, and the floor page's files; the one file's own size;
  on a throttled link (Chrome DevTools' "Slow 3G": 2 s latency, 50 KB/s
  each way), navigation to the core ready in each form against the floor
  page's load event, median of BENCH_WEB_SLOW_LOADS (5) loads;
  a 1 MB paste into the answer field: from the paste's beforeinput to the
  field filled, the text prose with one figure at its end, so that all of
  it is filtered, median of 5;
  Lighthouse's four scores (npm's lighthouse, CHROME_PATH the same
  Chromium, headless) for the folder form served over http, with its
  mobile profile and with its desktop one;
  in Firefox ESR and WebKitGTK's MiniBrowser too (testkit/browser.py's
  drivers, each engine in a process of its own, WebKit's in an X display
  of its own): navigation to interactive, folder form against the floor
  page, and check to dialog against the bare dialog page, the same loads
  and checks, made cold by a server that lets nothing be stored.

Goals: wasm and glue at most 40 KB gzip'd; the folder form's first visit at
most 64 KB gzip'd, the one file at most 100 KB; interactive within 1.1 x the
floor; on the slow link the core ready within 1.5 x the floor's load; the
paste well under a second (at most 250 ms). A missed goal is shown in the
table; the exit status stays 0.

  bench/web/run.py [--keys] [BUILD_DIR]      (default build/web; ./dev.sh web-bench)
  bench/web/run.py --engine [BUILD_DIR]      (SREDNEE_ENGINE's rows alone, as key lines)

with testkit/ on PYTHONPATH, as ./dev.sh and bench/run.sh set it.

--keys prints the figures as "key value" lines for bench/run.sh instead of
the table; where the page is not built or there is no browser to drive it
prints one line "missing WHY" and exits 0.
"""
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

TESTS_WEB = Path(__file__).resolve().parents[2] / 'tests' / 'web'
TESTKIT = Path(__file__).resolve().parents[2] / 'testkit'

FLOOR_MAIN = """
// The floor: the page's layout and its title screen's pictures, no core.
document.getElementById('titlePicture').src = 'pictures/title.svg';
document.getElementById('bannerPicture').src = 'pictures/banner.svg';
document.getElementById('stage').dataset.state = 'running';
performance.mark('interactive');
// The stage fitted as the page fits it, after its mark.
const root = document.documentElement;
root.style.setProperty('--fit', String(Math.min(root.clientWidth / 980, root.clientHeight / 680)));
"""

# The floor of the check: a button that opens a bare dialog of the
# feedback dialog's size and frame, and its Ok that closes it.
FLOOR_DIALOG = """<!DOCTYPE html>
<html lang="ru">
<head>
<meta charset="utf-8">
<title>floor</title>
<style>
html, body { margin: 0; height: 100%; overflow: hidden; background: #ffffff; }
dialog { box-sizing: border-box; width: 419px; height: 133px; padding: 0;
         border: 1px solid #808080; background: #ffffff; }
dialog::backdrop { background: transparent; }
</style>
</head>
<body>
<button id="checkButton" type="button">проверить</button>
<dialog id="feedbackDialog"><button id="okButton" type="button">Ok</button></dialog>
<script>
const dialog = document.getElementById('feedbackDialog');
document.getElementById('checkButton').addEventListener('click', () => dialog.showModal());
document.getElementById('okButton').addEventListener('click', () => dialog.close());
</script>
</body>
</html>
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


def quantile(values, p):
    """By nearest rank, as bench/run.sh takes its own."""
    v = sorted(values)
    return v[int(p * (len(v) - 1) + 0.5)] if v else float('nan')


def missing(build):
    """Why the figures cannot be taken here, or None."""
    for f in (build / 'site' / 'index.html', build / 'srednee.html'):
        if not f.is_file():
            return f'the page is not built ({f})'
    try:
        import browser
    except ImportError as e:
        return f'no python3-selenium or no testkit/ on PYTHONPATH ({e})'
    for program in (browser.CHROMIUM, browser.CHROMEDRIVER):
        if not os.access(program, os.X_OK):
            return f'no {program} (the web group of scripts/install-deps.sh brings it)'
    return None


def interactive(b, url, mark='interactive'):
    """Milliseconds from navigation to the page's mark."""
    b.goto('about:blank')
    b.goto(url)
    b.wait_for(f"performance.getEntriesByName('{mark}').length > 0")
    return b.js(f"return performance.getEntriesByName('{mark}')[0].startTime")


def painted(b):
    """Milliseconds from the same navigation to its first frame with text
    in it (the browser's first contentful paint)."""
    b.wait_for("performance.getEntriesByName('first-contentful-paint').length > 0")
    return b.js("return performance.getEntriesByName('first-contentful-paint')[0].startTime")


def loaded(b, url):
    """Milliseconds from navigation to the end of the load event."""
    b.driver.get('about:blank')
    b.driver.get(url)
    b.wait_for("document.readyState === 'complete' && "
               "performance.getEntriesByType('navigation')[0].loadEventEnd > 0")
    return b.js("return performance.getEntriesByType('navigation')[0].loadEventEnd")


# Chrome DevTools' "Slow 3G" (its throttling presets): 400 ms x 5 of
# latency, 500 kbit/s x 0.8 each way.
SLOW_3G = {'offline': False, 'latency': 2000, 'downloadThroughput': 50000, 'uploadThroughput': 50000}
NO_THROTTLING = {'offline': False, 'latency': 0, 'downloadThroughput': -1, 'uploadThroughput': -1}

PASTE = """
const field = document.getElementById('answerField');
field.value = '';
field.focus();
const text = arguments[0].repeat(arguments[1]) + '12,5';
const t0 = performance.now();
field.dispatchEvent(new InputEvent('beforeinput', {
  inputType: 'insertFromPaste', data: text, cancelable: true, bubbles: true }));
return [performance.now() - t0, field.value];
"""
PROSE = 'Средним арифметическим нескольких чисел называют частное от деления их суммы '


def pastes(b, url, n):
    """n pastes of 1 MB of prose ending in a figure into the empty field."""
    b.open(url)
    b.js("document.getElementById('startButton').click()")
    times = []
    for _ in range(n):
        ms, value = b.js(PASTE, PROSE, 1024 * 1024 // len(PROSE))
        times.append(ms if value == '12,5' else -1)
    return times


def page_checks(b, url, n):
    """n checks in the drill, each answered "1", closed with Ok and the
    task opened again."""
    b.goto(url)
    b.wait_for("document.getElementById('stage').dataset.core === 'ready'")
    b.js("document.getElementById('startButton').click()")
    times = []
    for _ in range(n):
        b.js("document.getElementById('answerField').focus();")
        b.type('1')
        times.append(b.js_async(CHECK))
        b.js("document.getElementById('okButton').click()")
        b.wait_for("!document.getElementById('feedbackDialog').open")
        b.js("document.getElementById('startButton').click()")
    return times


def floor_checks(b, url, n):
    b.goto(url)
    b.wait_for("document.readyState === 'complete'")
    times = []
    for _ in range(n):
        times.append(b.js_async(CHECK))
        b.js("document.getElementById('okButton').click()")
        b.wait_for("!document.getElementById('feedbackDialog').open")
    return times


LIGHTHOUSE = TESTS_WEB / 'node_modules' / 'lighthouse' / 'cli' / 'index.js'
CATEGORIES = ('performance', 'accessibility', 'best-practices', 'seo')


def lighthouse(url, chromium, preset):
    """Lighthouse's scores (0-100) for the page at url, or None where
    lighthouse is not installed or fails."""
    if not LIGHTHOUSE.is_file():
        return None
    flags = '--headless=new --disable-gpu' + (' --no-sandbox' if os.geteuid() == 0 else '')
    command = ['node', str(LIGHTHOUSE), url, '--output=json', '--output-path=stdout', '--quiet',
               f'--only-categories={",".join(CATEGORIES)}', f'--chrome-flags={flags}']
    if preset == 'desktop':
        command.append('--preset=desktop')
    run = subprocess.run(command, capture_output=True, text=True, timeout=600,
                         env={**os.environ, 'CHROME_PATH': chromium})
    if run.returncode != 0:
        print(f'lighthouse failed: {run.stderr.strip()[-300:]}', file=sys.stderr)
        return None
    report = json.loads(run.stdout)
    if report.get('runtimeError'):
        print(f'lighthouse: {report["runtimeError"].get("message")}', file=sys.stderr)
    # A category Lighthouse could not score (its run failed) has no score.
    return {c: -1 if report['categories'][c]['score'] is None else
            round(100 * report['categories'][c]['score']) for c in CATEGORIES}


def make_floor(build, work):
    """The floor pages in work/floor: the folder form with the floor's
    main.js and no core, the bare dialog page, and the one file."""
    floor = work / 'floor'
    shutil.copytree(build / 'site', floor)
    (floor / 'main.js').write_text(FLOOR_MAIN)
    (floor / 'sw.js').unlink()
    (floor / 'drill_core.wasm').unlink()
    (floor / 'dialog.html').write_text(FLOOR_DIALOG)
    shutil.copy(build / 'srednee.html', floor / 'one.html')
    return floor


def check_rounds(b, page_url, floor_url, checks, rounds=3):
    """Rounds of a few checks, the page's and the floor's in turn."""
    page, floor = [], []
    for r in range(rounds):
        n = checks // rounds + (1 if r < checks % rounds else 0)
        page += page_checks(b, page_url, n)
        floor += floor_checks(b, floor_url, n)
    return page, floor


def measure_engine(build, loads, checks):
    """Interactive against the floor and check to dialog in the engine of
    SREDNEE_ENGINE, driven through browser.py, which in Firefox and WebKit
    can neither turn the HTTP cache off nor pass the service worker by: a
    server that lets nothing be stored and a folder without its worker make
    each load cold."""
    from browser import Browser, Server

    work = Path(tempfile.mkdtemp(prefix='srednee-bench-web-'))
    site = work / 'site'
    shutil.copytree(build / 'site', site)
    (site / 'sw.js').unlink()
    floor = make_floor(build, work)
    page_server, floor_server = Server(site, no_store=True), Server(floor, no_store=True)
    b = None
    try:
        b = Browser()
        times = {'page': [], 'floor': []}
        for _ in range(loads):
            for side, url in (('page', page_server.url), ('floor', floor_server.url)):
                times[side].append(interactive(b, url))
        page_checked, floor_checked = check_rounds(b, page_server.url, floor_server.url + 'dialog.html', checks)
        f = {'version': b.version()}
    finally:
        if b is not None:
            b.quit()
        page_server.stop()
        floor_server.stop()
        shutil.rmtree(work, ignore_errors=True)
    for side, values in times.items():
        f[f'interactive_{side}_ms'] = statistics.median(values)
    f['check_ms'] = statistics.median(page_checked)
    f['check_p95_ms'] = quantile(page_checked, 0.95)
    f['check_floor_ms'] = statistics.median(floor_checked)
    f['check_floor_p95_ms'] = quantile(floor_checked, 0.95)
    f['check_missed'] = sum(1 for t in page_checked + floor_checked if t < 0)
    return f


OTHER_ENGINES = ('firefox', 'webkit')


def engine_missing(engine):
    """Why the engine cannot be driven here, or None."""
    import browser
    programs = {'firefox': (browser.FIREFOX, '/usr/bin/node'),
                'webkit': (browser.MINIBROWSER, browser.WEBKITDRIVER, '/usr/bin/Xvfb')}[engine]
    for program in programs:
        if not os.access(program, os.X_OK):
            return f'no {program}'
    if engine == 'firefox' and not (TESTS_WEB / 'node_modules' / 'puppeteer-core').is_dir():
        return 'no puppeteer-core (scripts/install-web-deps.sh)'
    return None


def measure_other_engines(build, loads, checks):
    """The same rows in Firefox and WebKit, each run by this script in a
    process of its own (--engine), WebKit's in an X display (in_x.sh)."""
    f = {}
    for engine in OTHER_ENGINES:
        why = engine_missing(engine)
        if not why:
            command = [sys.executable, str(Path(__file__).resolve()), '--engine', str(build)]
            if engine == 'webkit':
                command = ['bash', str(TESTKIT / 'in_x.sh')] + command
            run = subprocess.run(command, capture_output=True, text=True, timeout=1800,
                                 env={**os.environ, 'SREDNEE_ENGINE': engine,
                                      'BENCH_WEB_LOADS': str(loads), 'BENCH_WEB_CHECKS': str(checks)})
            figures = dict(line.split(' ', 1) for line in run.stdout.splitlines() if ' ' in line)
            if run.returncode == 0 and 'check_ms' in figures:
                f.update({f'{engine}_{k}': v for k, v in figures.items()})
                continue
            why = f'failed: {run.stderr.strip().splitlines()[-1:] or run.returncode}'
        f[f'{engine}_missing'] = why
    return f


def measure(build, loads, checks, slow_loads):
    from browser import Browser, Server

    site = build / 'site'
    work = Path(tempfile.mkdtemp(prefix='srednee-bench-web-'))
    floor = make_floor(build, work)

    f = {}
    page_server, floor_server = Server(site), Server(floor)
    b = Browser()
    try:
        b.driver.execute_cdp_cmd('Network.enable', {})
        b.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
        b.driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
        times = {k: [] for k in ('page', 'floor', 'one_file', 'ready_page', 'ready_one_file')}
        paints = {k: [] for k in ('page', 'floor', 'one_file')}
        for _ in range(loads):
            for side, url in (('page', page_server.url), ('floor', floor_server.url),
                              ('one_file', floor_server.url + 'one.html')):
                times[side].append(interactive(b, url))
                paints[side].append(painted(b))
            times['ready_page'].append(interactive(b, page_server.url, 'core-ready'))
            times['ready_one_file'].append(interactive(b, floor_server.url + 'one.html', 'core-ready'))

        check_times, floor_check_times = check_rounds(b, page_server.url, floor_server.url + 'dialog.html',
                                                      checks)
        f['paste_1mb_ms'] = statistics.median(pastes(b, page_server.url, 5))

        b.driver.execute_cdp_cmd('Network.emulateNetworkConditions', SLOW_3G)
        slow = {k: [] for k in ('slow_ready_page', 'slow_ready_one_file', 'slow_load_floor')}
        for _ in range(slow_loads):
            slow['slow_ready_page'].append(interactive(b, page_server.url, 'core-ready'))
            slow['slow_load_floor'].append(loaded(b, floor_server.url))
            slow['slow_ready_one_file'].append(interactive(b, floor_server.url + 'one.html', 'core-ready'))
        b.driver.execute_cdp_cmd('Network.emulateNetworkConditions', NO_THROTTLING)
        for k, values in slow.items():
            f[f'{k}_ms'] = statistics.median(values)
        f['chromium'] = b.driver.capabilities.get('browserVersion', '?')
        b.quit()
        b = None
        from browser import CHROMIUM
        for preset in ('mobile', 'desktop'):
            scores = lighthouse(page_server.url, CHROMIUM, preset)
            for c in CATEGORIES:
                f[f'lighthouse_{preset}_{c.replace("-", "_")}'] = scores[c] if scores else -1
    finally:
        if b is not None:
            b.quit()
        page_server.stop()
        floor_server.stop()
        shutil.rmtree(work, ignore_errors=True)

    f['loads'], f['checks'] = loads, checks
    for side, values in times.items():
        f[f'interactive_{side}_ms'] = statistics.median(values)
        f[f'interactive_{side}_q1_ms'] = quantile(values, 0.25)
        f[f'interactive_{side}_q3_ms'] = quantile(values, 0.75)
    for side, values in paints.items():
        f[f'paint_{side}_ms'] = statistics.median(values)
        f[f'paint_{side}_q1_ms'] = quantile(values, 0.25)
        f[f'paint_{side}_q3_ms'] = quantile(values, 0.75)
    f['check_ms'] = statistics.median(check_times)
    f['check_p95_ms'] = quantile(check_times, 0.95)
    f['check_floor_ms'] = statistics.median(floor_check_times)
    f['check_floor_p95_ms'] = quantile(floor_check_times, 0.95)
    f['check_missed'] = sum(1 for t in check_times + floor_check_times if t < 0)

    f['core_gzip_bytes'] = gz((site / 'drill_core.wasm').read_bytes()) + gz((site / 'drill_core.js').read_bytes())
    f['site_gzip_bytes'] = sum(gz(p.read_bytes()) for p in site.rglob('*') if p.is_file())
    # What the floor page is made of: the folder form without the core,
    # its glue and the service worker, with its own main.js (the page's
    # holds the core's loader).
    no_core = {'drill_core.wasm', 'drill_core.js', 'sw.js', 'main.js'}
    f['floor_gzip_bytes'] = sum(gz(p.read_bytes()) for p in site.rglob('*')
                                if p.is_file() and p.name not in no_core) + gz(FLOOR_MAIN.encode())
    f['one_file_gzip_bytes'] = gz((build / 'srednee.html').read_bytes())
    f['one_file_bytes'] = (build / 'srednee.html').stat().st_size
    return f


def table(f):
    floor = f['interactive_floor_ms']

    def row(what, value, goal=''):
        print(f'| {what:<44} | {value:>14} | {goal:<22} |')

    def met(ok):
        return 'met' if ok else 'MISSED'

    print(f'Chromium {f["chromium"]}; {f["loads"]} cold loads per side, {f["checks"]} checks per side')
    print(f'| {"what":<44} | {"figure":>14} | {"goal":<22} |')
    print(f'|{"-" * 46}|{"-" * 16}|{"-" * 24}|')
    page = f['interactive_page_ms']
    row('navigation to interactive, page (median)', f'{page:.1f} ms')
    row('navigation to interactive, floor (median)', f'{floor:.1f} ms')
    row('page / floor', f'{page / floor:.2f}', '<= 1.10 ' + met(page <= 1.1 * floor))
    one = f['interactive_one_file_ms']
    row('navigation to interactive, one file (median)', f'{one:.1f} ms')
    row('one file / floor', f'{one / floor:.2f}', '<= 1.10 ' + met(one <= 1.1 * floor))
    row('first contentful paint, page (median)', f'{f["paint_page_ms"]:.1f} ms')
    row('first contentful paint, floor (median)', f'{f["paint_floor_ms"]:.1f} ms')
    row('first contentful paint, one file (median)', f'{f["paint_one_file_ms"]:.1f} ms')
    row('navigation to core ready, folder form', f'{f["interactive_ready_page_ms"]:.1f} ms')
    row('navigation to core ready, one file', f'{f["interactive_ready_one_file_ms"]:.1f} ms')
    row('check to dialog painted (median)', f'{f["check_ms"]:.1f} ms')
    row('the same, bare dialog page (median)', f'{f["check_floor_ms"]:.1f} ms')
    core = f['core_gzip_bytes']
    row('wasm + glue, gzip', f'{core / 1024:.1f} KB', '<= 40 KB ' + met(core <= 40 * 1024))
    site = f['site_gzip_bytes']
    row('folder form, every file (first visit), gzip', f'{site / 1024:.1f} KB', '<= 64 KB ' + met(site <= 64 * 1024))
    row('floor page, every file, gzip', f'{f["floor_gzip_bytes"] / 1024:.1f} KB')
    one_bytes = f['one_file_bytes']
    row('one file srednee.html', f'{one_bytes / 1024:.1f} KB', '<= 100 KB ' + met(one_bytes <= 100 * 1024))
    row('one file srednee.html, gzip', f'{f["one_file_gzip_bytes"] / 1024:.1f} KB')
    for preset in ('mobile', 'desktop'):
        scores = [f[f'lighthouse_{preset}_{c.replace("-", "_")}'] for c in CATEGORIES]
        row(f'Lighthouse {preset}: perf. / a11y / best pr. / SEO',
            ' / '.join(str(v) if v >= 0 else '-' for v in scores))
    slow_floor = f['slow_load_floor_ms']
    row('slow 3G: floor page loaded (median)', f'{slow_floor:.0f} ms')
    for form in ('page', 'one_file'):
        ready = f[f'slow_ready_{form}_ms']
        row(f'slow 3G: core ready, {form.replace("_", " ")} (median)', f'{ready:.0f} ms')
        row(f'slow 3G: core ready, {form.replace("_", " ")} / floor', f'{ready / slow_floor:.2f}',
            '<= 1.50 ' + met(ready <= 1.5 * slow_floor))
    paste = f['paste_1mb_ms']
    row('1 MB paste filtered (median)', f'{paste:.1f} ms', '<= 250 ms ' + met(0 <= paste <= 250))
    # The same two comparisons in each engine, each side its median: Chromium
    # as above, Firefox and WebKit from a server that lets nothing be stored.
    for engine in ('chromium',) + OTHER_ENGINES:
        if engine == 'chromium':
            name, figure = f'Chromium {f["chromium"].split(".")[0]}', lambda k: float(f[k])
        else:
            version = f.get(f'{engine}_version', '').split('/')[-1]
            name = f'{"Firefox" if engine == "firefox" else "WebKitGTK"} {version}'.strip()
            figure = lambda k, engine=engine: float(f[f'{engine}_{k}'])  # noqa: E731
            if f.get(f'{engine}_missing'):
                row(f'{name}: not measured', f[f'{engine}_missing'])
                continue
        page, floor = figure('interactive_page_ms'), figure('interactive_floor_ms')
        row(f'{name}: interactive, page / floor', f'{page:.1f} / {floor:.1f} ms')
        row(f'{name}: page / floor', f'{page / floor:.2f}')
        row(f'{name}: check -> dialog, page / bare dialog',
            f'{figure("check_ms"):.1f} / {figure("check_floor_ms"):.1f} ms')


def main():
    args = sys.argv[1:]
    keys = '--keys' in args
    engine_only = '--engine' in args
    args = [a for a in args if a not in ('--keys', '--engine')]
    build = Path(args[0] if args else 'build/web')
    loads, checks = int(os.environ.get('BENCH_WEB_LOADS', 21)), int(os.environ.get('BENCH_WEB_CHECKS', 21))
    if engine_only:
        for k, v in measure_engine(build, loads, checks).items():
            print(k, f'{v:.3f}' if k.endswith('_ms') else v)
        return 0
    why = missing(build)
    if why:
        if keys:
            print('missing', why)
            return 0
        print(f'bench/web/run.py: {why}', file=sys.stderr)
        return 1
    f = measure(build, loads, checks, int(os.environ.get('BENCH_WEB_SLOW_LOADS', 5)))
    f.update(measure_other_engines(build, loads, checks))
    if keys:
        for k, v in f.items():
            print(k, f'{v:.3f}' if k.endswith('_ms') else v)
    else:
        table(f)
    return 0


if __name__ == '__main__':
    sys.exit(main())
