#!/usr/bin/env python3
"""Makes a laid-out folder form a release: writes its service worker with the
list of the folder's files and the release's name, a hash of the worker and
of the files' names and contents, so that any change of any of them is a new
release with a store of its own.

  web/release.py WORKER_TEMPLATE FOLDER   (prints the release's name;
                                         assemble.py calls write_worker)
"""
import hashlib
import json
import sys
from pathlib import Path

WORKER = 'sw.js'


def release_files(site):
    """Every file of the folder but the worker itself, as the page names them."""
    return sorted(str(f.relative_to(site)) for f in site.rglob('*')
                  if f.is_file() and f.relative_to(site) != Path(WORKER))


def write_worker(site, template):
    files = release_files(site)
    worker = template.read_text()
    name = hashlib.sha256(worker.encode() + b'\0')
    for f in files:
        name.update(f.encode() + b'\0' + (site / f).read_bytes())
    worker = worker.replace('__RELEASE__', name.hexdigest()[:16])
    worker = worker.replace('__FILES__', json.dumps(['./'] + files))
    (site / WORKER).write_text(worker)
    return name.hexdigest()[:16]


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: release.py WORKER_TEMPLATE FOLDER')
    print(write_worker(Path(sys.argv[2]), Path(sys.argv[1])))
