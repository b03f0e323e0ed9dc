#!/usr/bin/env python3
"""Makes a laid-out folder form a release: writes its service worker with the
list of the folder's files and the release's name, a hash of the worker and
of the files' names and contents, so that any change of any of them is a new
release with a store of its own. The files the page names in its HTML are
named with the release (style.css?r=...): a browser that keeps a parsed
style sheet in memory for as long as the HTTP cache calls it fresh (Firefox)
would otherwise show the new page with the old one.

  web/release.py WORKER_TEMPLATE FOLDER   (prints the release's name;
                                         assemble.py calls write_worker)
"""
import hashlib
import json
import re
import sys
from pathlib import Path

WORKER = 'sw.js'
PAGE = 'index.html'
NAMED = re.compile(r'((?:href|src)=")([^"?#:]+)(?:\?r=[0-9a-f]{16})?(")')


def release_files(site):
    """Every file of the folder but the worker itself, as the page names them."""
    return sorted(str(f.relative_to(site)) for f in site.rglob('*')
                  if f.is_file() and f.relative_to(site) != Path(WORKER))


def write_worker(site, template):
    files = release_files(site)
    page = site / PAGE
    page.write_text(NAMED.sub(r'\1\2\3', page.read_text()))  # as laid out, the name's input
    worker = template.read_text()
    name = hashlib.sha256(worker.encode() + b'\0')
    for f in files:
        name.update(f.encode() + b'\0' + (site / f).read_bytes())
    release = name.hexdigest()[:16]
    page.write_text(NAMED.sub(lambda m: m.group(1) + m.group(2) + (f'?r={release}' if m.group(2) in files else '')
                              + m.group(3), page.read_text()))
    worker = worker.replace('__RELEASE__', release)
    worker = worker.replace('__FILES__', json.dumps(['./'] + files))
    (site / WORKER).write_text(worker)
    return release


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: release.py WORKER_TEMPLATE FOLDER')
    print(write_worker(Path(sys.argv[2]), Path(sys.argv[1])))
