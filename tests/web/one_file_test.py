#!/usr/bin/env python3
"""The one file, srednee.html, opened from disk as a teacher would from a
USB stick: the drill runs, it asks for nothing but itself (the network log
holds only the file and its data: pictures), its Content-Security-Policy
holds and nothing breaks it, and nothing is stored."""
import sys

from browser import RIGHT, SHOTS, ONE_FILE, Browser, report

# Each shown picture's drawing size against its size on the page.
SIZES = """
return [...document.querySelectorAll('img[data-picture]')].map((shown) =>
  [shown.dataset.picture, shown.naturalWidth, shown.naturalHeight, shown.width, shown.height]);
"""


def main():
    failures = []
    url = ONE_FILE.resolve().as_uri()
    b = Browser()
    try:
        watched = b.watch_csp()
        b.open(url)
        s = b.solve_task1()
        if (s['message'], s['percent']) != (RIGHT, '10'):
            failures.append(f'drill from file://: {s["message"]!r}, {s["percent"]!r} %')
        b.wait_for("[...document.images].every((i) => !i.currentSrc || (i.complete && i.naturalWidth > 0))")
        b.screenshot(SHOTS / 'one-file.png')
        # Its pictures come after its script; each one shown, the title
        # screen's too, is its drawing, at the drawing's own size.
        b.wait_for("[...document.querySelectorAll('img[data-picture]')].every((i) => i.complete && "
                   "i.currentSrc.startsWith('data:image/svg+xml,'))")
        sizes = b.js(SIZES)
        if [s for s in sizes if s[1:3] != s[3:5] or not s[1]] or len(sizes) != 4:
            failures.append(f'pictures: drawn size and size on the page: {sizes}')

        csp = b.js("return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        for must in ("default-src 'none'", "'wasm-unsafe-eval'", "img-src data:"):
            if must not in csp:
                failures.append(f'CSP lacks {must}: {csp}')
        for forbidden in ("'unsafe-inline'", "'unsafe-eval'", 'http', '*'):
            if forbidden in csp:
                failures.append(f'CSP allows {forbidden}: {csp}')
        if watched:
            violations = b.js('return window.violations')
            if violations != []:
                failures.append(f'CSP violations: {violations}')
        foreign = [u for u in b.requests(url) if u != url and not u.startswith('data:')]
        if foreign:
            failures.append(f'requests beyond the file: {foreign}')
        stored = b.js("return [document.cookie, localStorage.length, sessionStorage.length]")
        if stored != ['', 0, 0]:
            failures.append(f'stored: {stored}')
        errors = b.console_errors()
        if errors:  # None where the engine gives no log
            failures.append(f'console errors: {errors}')
    finally:
        b.quit()
    return report(failures, f'one file ({ONE_FILE.stat().st_size} bytes)')


if __name__ == '__main__':
    sys.exit(main())
