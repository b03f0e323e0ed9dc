#!/usr/bin/env python3
"""The folder form served by Debian's nginx or Apache under the
configuration the guide gives (dist/web/nginx-srednee.conf,
apache-srednee.conf), at /srednee/ of a site: the server is started by the
test in a prefix of its own on a free port, unprivileged where it is started
so, with its workers as nobody where it is root.

  served_test.py nginx|apache

Every file of the folder comes with its type, gzip'd where it is text, with
the cache and security headers, and is revalidated with a 304; the header's
policy is the page's <meta> one and frame-ancestors 'self'. A page of
another origin cannot frame the drill, one of the site's own can; the drill
plays, keeps itself and plays again with the server stopped. Both guides
quote the configuration as it is."""
import http.client
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from browser import LIMIT, RIGHT, SHOTS, SITE, Browser, Server, report

DIST = Path(os.environ.get('SREDNEE_DIST', 'dist')) / 'web'
TYPES = {'.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript',
         '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
         '.svg': 'image/svg+xml', '.jpg': 'image/jpeg', '.png': 'image/png'}
COMPRESSED = {'.html', '.css', '.js', '.wasm', '.webmanifest', '.svg'}
FOLDER = '/srednee/'

NGINX = """daemon off;
pid {prefix}/nginx.pid;
error_log stderr;
worker_processes 1;
{user}
events {{ worker_connections 64; }}
http {{
  access_log {prefix}/access.log;
  client_body_temp_path {prefix}/temp/body;
  proxy_temp_path {prefix}/temp/proxy;
  fastcgi_temp_path {prefix}/temp/fastcgi;
  uwsgi_temp_path {prefix}/temp/uwsgi;
  scgi_temp_path {prefix}/temp/scgi;
  server {{
    listen 127.0.0.1:{port};
    root {prefix}/www;
    include {prefix}/srednee.conf;
  }}
}}
"""

# Debian's own apache2.conf, cut to what serving files needs; the guide's
# file is included as it is, its folder moved into the prefix.
APACHE_MODULES = ['mpm_event', 'authz_core', 'dir', 'mime', 'headers', 'filter', 'deflate']
APACHE = """ServerRoot {prefix}
ServerName 127.0.0.1
Listen 127.0.0.1:{port}
PidFile {prefix}/apache2.pid
DefaultRuntimeDir {prefix}/temp
Mutex file:{prefix}/temp default
ErrorLog /dev/stderr
LogFormat "%r" request
CustomLog {prefix}/access.log request
{modules}
TypesConfig /etc/mime.types
{user}
DocumentRoot {prefix}/www
DirectoryIndex index.html
Include {prefix}/srednee.conf
"""

SERVERS = {
    'nginx': {
        'config': 'nginx-srednee.conf', 'main': NGINX, 'user': 'user nobody nogroup;',
        'command': lambda prefix, conf: [os.environ.get('SREDNEE_NGINX', '/usr/sbin/nginx'),
                                         '-p', str(prefix), '-c', str(conf), '-e', 'stderr'],
        'busy': 'Address already in use'},
    'apache': {
        'config': 'apache-srednee.conf', 'main': APACHE, 'user': 'User nobody\nGroup nogroup',
        'command': lambda prefix, conf: [os.environ.get('SREDNEE_APACHE', '/usr/sbin/apache2'),
                                         '-f', str(conf), '-DFOREGROUND'],
        'busy': 'Address already in use'},
}


def free_port():
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        return s.getsockname()[1]


class WebServer:
    """nginx or Apache over `prefix`/www, in that prefix, until stop()."""

    def __init__(self, kind, prefix):
        server = SERVERS[kind]
        self.prefix = prefix
        (prefix / 'temp').mkdir()
        config = (DIST / server['config']).read_text()
        (prefix / 'srednee.conf').write_text(config.replace('/var/www/html/', f'{prefix}/www/'))
        # Readable by the workers, which run as nobody under a root master.
        for p in [prefix, *prefix.rglob('*')]:
            p.chmod(0o755 if p.is_dir() else 0o644)
        modules = '\n'.join(f'LoadModule {m}_module /usr/lib/apache2/modules/mod_{m}.so'
                            for m in APACHE_MODULES)
        for attempt in range(5):  # another program may take the free port first
            self.port = free_port()
            conf = prefix / 'server.conf'
            conf.write_text(server['main'].format(
                prefix=prefix, port=self.port, modules=modules,
                user=server['user'] if os.geteuid() == 0 else ''))
            self.process = subprocess.Popen(server['command'](prefix, conf),
                                            stderr=subprocess.PIPE, text=True)
            if self.wait_listening():
                self.url = f'http://127.0.0.1:{self.port}'
                return
            self.process.kill()
            error = self.process.communicate()[1]
            if server['busy'] not in error:
                raise SystemExit(f'{kind} did not start: {error}')
        raise SystemExit(f'{kind} found no free port')

    def wait_listening(self):
        deadline = time.monotonic() + LIMIT
        while time.monotonic() < deadline and self.process.poll() is None:
            try:
                socket.create_connection(('127.0.0.1', self.port), timeout=1).close()
                return True
            except OSError:
                time.sleep(0.05)
        return False

    def get(self, path, headers=None):
        c = http.client.HTTPConnection('127.0.0.1', self.port, timeout=LIMIT)
        try:
            c.request('GET', path, headers=headers or {})
            r = c.getresponse()
            return r.status, {k.lower(): v for k, v in r.getheaders()}, r.read()
        finally:
            c.close()

    def asked(self):
        return (self.prefix / 'access.log').read_text()

    def stop(self):
        self.process.terminate()
        self.process.wait(LIMIT)
        self.process.stderr.close()


def page_policy():
    html = (SITE / 'index.html').read_text()
    return re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">', html).group(1)


def check_files(failures, server):
    policy = page_policy() + "; frame-ancestors 'self'"
    files = sorted(str(f.relative_to(SITE)) for f in SITE.rglob('*') if f.is_file())
    for name in [''] + files:
        suffix = Path(name).suffix or '.html'
        status, h, body = server.get(FOLDER + name, {'Accept-Encoding': 'gzip'})
        wanted = {'status': 200, 'content-type': TYPES.get(suffix),
                  'content-encoding': 'gzip' if suffix in COMPRESSED else None,
                  'cache-control': 'no-cache', 'content-security-policy': policy,
                  'x-content-type-options': 'nosniff'}
        got = {'status': status, **{k: h.get(k) for k in wanted if k != 'status'}}
        got['content-type'] = (got['content-type'] or '').split(';')[0] or None
        if got != wanted:
            failures.append(f'{name or FOLDER}: ' + ', '.join(
                f'{k} {got[k]!r} (wanted {wanted[k]!r})' for k in wanted if got[k] != wanted[k]))
        # Asked again as a browser does, with what it was given.
        again = {ask: h[given] for given, ask in (('etag', 'If-None-Match'),
                                                 ('last-modified', 'If-Modified-Since')) if given in h}
        status, _, _ = server.get(FOLDER + name, {'Accept-Encoding': 'gzip', **again})
        if status != 304:
            failures.append(f'{name or FOLDER}: asked again with {again}: {status}, not 304')
    status, h, _ = server.get('/elsewhere.html')
    if 'content-security-policy' in h or 'cache-control' in h:
        failures.append(f'the headers leak out of {FOLDER}: {h}')


def check_frames(failures, b, server, other):
    """Framed by another origin's page, the drill never loads a script;
    framed by a page of its own site, it runs. The other origin comes first,
    while no worker of the drill fetches anything."""
    before = server.asked().count(f'{FOLDER}main.js')
    b.driver.get(f'{other.url}frame.html')
    b.wait_for("window.frameLoaded === true")
    if server.asked().count(f'{FOLDER}main.js') != before:
        failures.append('another origin framed the drill and it ran')
    b.driver.get(f'{server.url}/frame.html')
    b.driver.switch_to.frame(0)
    b.wait_for("document.getElementById('stage').dataset.core === 'ready'")
    b.driver.switch_to.default_content()


def check_guides(failures, kind):
    """Both guides quote the configuration as it is committed."""
    config = (DIST / SERVERS[kind]['config']).read_text()
    for guide in ('web.md', 'ru/README.md'):
        if config not in (DIST.parent.parent / 'docs' / guide).read_text():
            failures.append(f'docs/{guide} does not quote {SERVERS[kind]["config"]} as it is')


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in SERVERS:
        sys.exit('usage: served_test.py nginx|apache')
    kind = sys.argv[1]
    failures = []
    prefix = Path(tempfile.mkdtemp(prefix='srednee-served-'))
    shutil.copytree(SITE, prefix / 'www' / FOLDER.strip('/'))
    (prefix / 'www' / 'elsewhere.html').write_text('<!DOCTYPE html><title>elsewhere</title>')
    (prefix / 'www' / 'frame.html').write_text(f'<!DOCTYPE html><iframe src="{FOLDER}"></iframe>')
    server = WebServer(kind, prefix)
    framing = Path(tempfile.mkdtemp(prefix='srednee-framing-'))
    (framing / 'frame.html').write_text(
        f'<!DOCTYPE html><iframe src="{server.url}{FOLDER}" onload="window.frameLoaded = true"></iframe>')
    other = Server(framing)
    b = Browser()
    stopped = False
    try:
        check_guides(failures, kind)
        check_files(failures, server)
        check_frames(failures, b, server, other)
        b.watch_csp()
        b.open(server.url + FOLDER)
        b.driver.execute_async_script("navigator.serviceWorker.ready.then(() => arguments[0]())")
        for load in ('online', 'offline'):
            if load == 'offline':
                server.stop()
                stopped = True
            b.open(server.url + FOLDER)
            s = b.solve_task1()
            if (s['message'], s['percent']) != (RIGHT, '10'):
                failures.append(f'{load}: {s}')
            violations = b.js('return window.violations')
            if violations:
                failures.append(f'{load}: CSP violations: {violations}')
        b.screenshot(SHOTS / f'served_by_{kind}.png')
    finally:
        b.quit()
        other.stop()
        if not stopped:
            server.stop()
        shutil.rmtree(prefix, ignore_errors=True)
        shutil.rmtree(framing, ignore_errors=True)
    return report(failures, f'served by {kind}')


if __name__ == '__main__':
    sys.exit(main())
