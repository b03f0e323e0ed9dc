#!/usr/bin/env python3
"""The folder form over http: the first visit asks only its own origin for
files and keeps them (service worker); with the server stopped, the page
still loads and plays. Nothing but that offline store is kept."""
import sys

from browser import RIGHT, SHOTS, SITE, Browser, Server, report


def main():
    failures = []
    server = Server(SITE)
    b = Browser()
    stopped = False
    try:
        watched = b.watch_csp()
        b.open(server.url)
        # The worker is active once it has stored every file; it leaves the
        # page it was registered by as it is, served by the server.
        b.js_async("navigator.serviceWorker.ready.then(() => arguments[0]())")
        if b.js("return navigator.serviceWorker.controller !== null"):
            failures.append('the first visit was taken over by the worker')
        asked = b.requests(server.url)
        foreign = [u for u in asked if not u.startswith(server.url) and not u.startswith('data:')]
        if foreign:
            failures.append(f'requests to other origins: {foreign}')
        for must in ('drill_core.wasm', 'main.js', 'style.css'):
            if not any(u.split('?')[0].endswith(must) for u in asked):
                failures.append(f'the first visit did not ask for {must}: {asked}')
        if watched:
            violations = b.js('return window.violations')
            if violations != []:
                failures.append(f'CSP violations: {violations}')
        stored = b.js("return [document.cookie, localStorage.length, sessionStorage.length]")
        if stored != ['', 0, 0]:
            failures.append(f'stored: {stored}')
        kept = b.js_async("caches.keys().then((k) => arguments[0](k), () => arguments[0](null))")
        if not kept or len(kept) != 1:
            failures.append(f'offline store: {kept}')

        server.stop()
        stopped = True
        b.open(server.url)
        s = b.solve_task1()
        if (s['message'], s['percent'], s['picture']) != (RIGHT, '10', 'task1'):
            failures.append(f'offline: {s}')
        if not b.js("return document.getElementById('taskPicture').naturalWidth > 0"):
            failures.append('offline: the task picture did not load')
        b.screenshot(SHOTS / 'offline.png')
    finally:
        b.quit()
        if not stopped:
            server.stop()
    return report(failures, 'offline')


if __name__ == '__main__':
    sys.exit(main())
