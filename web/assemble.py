#!/usr/bin/env python3
"""Lays out the page twice from web/page/, the core's glue and wasm, what
the page takes from the core's tables (--tables, dumped by
web/page_tables_dump.cpp: the words of its first frame, written into
index.html, and the task buttons' boxes, written into the style sheet), and
the pictures:

  the folder form (--site): the page's files, the title screen's modules
  joined into main.js, the core's loader and glue beside it for import(),
  and the service worker with the list of them all and the release's name,
  which changes with their contents (release.py);

  the one file (--single): the same page with its style, all its modules
  (four of them its own, from --one-file: web/one_file/), the glue, the
  wasm and the pictures inside it, for file:// and for sending. Its script
  comes at the end of the body and runs as the parser reaches it; the glue,
  the wasm and the pictures follow it gzip'd as base64 text, which the page
  opens once the document is parsed.

Modules are joined without a bundler: each becomes a function returning its
exports, and its one-line imports read them from there. The page's modules keep to
  that form (one-line imports, import('./x.js') for a module loaded later,
  exported functions and constants).
"""
import argparse
import base64
import gzip
import hashlib
import json
import re
import shutil
import urllib.parse
from html import escape
from pathlib import Path

from release import write_worker

# In the order they must run: every module after those it imports.
MODULES = ['drill_core.js', 'core_loader.js', 'lms_session.js', 'pictures.js', 'page_view.js',
           'feedback_dialog.js', 'answer_filter.js', 'browser_zoom.js', 'stage.js', 'offline.js', 'lms_api.js',
           'keys.js', 'core_start.js', 'main.js']
# What the title screen needs, joined into the folder form's main.js: one
# module to fetch and run instead of ten. The core's loader is joined too,
# so that the glue and the wasm are asked for as the title screen is up, not
# a round trip later; they come after, and the LMS session where an LMS
# hosts the page.
TITLE_MODULES = MODULES[1:2] + MODULES[3:]
# The one file's own module, which says when the text after its script is
# there.
ONE_FILE_MODULES = ['one_file_data.js'] + MODULES
PAGE_FILES = ['index.html', 'style.css', 'manifest.webmanifest', 'lms_session.js']


def csp_hash(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def as_function(name, source, joined=MODULES, later=()):
    """One ES module as a function of the joined script; import('./x.js')
    of a module outside `joined` stays a real import. A module in `later`
    is evaluated when it is first imported, not where it stands, as a
    module loaded by import() would be."""
    exports = []

    def ref(module):
        return var(module) + ('()' if module in later else '')

    def import_line(m):
        names, module = m.group(1).strip(), ref(m.group(2))
        if names.startswith('{'):
            return f'const {names} = {module};'
        return f'const {names} = {module}.default;'

    body = re.sub(r"^import (.+?) from '\./(.+?)';$", import_line, source, flags=re.M)
    # A module loaded later is already there in the joined script.
    # (With its query too: a second attempt asks for another address.)
    body = re.sub(r"\bimport\([`']\./([\w.-]+?\.js)(?:\?[^`']*)?[`']\)",
                  lambda m: f'Promise.resolve().then(() => {ref(m.group(1))})' if m.group(1) in joined else m.group(0),
                  body)

    body = re.sub(r'^export ((?:async )?function\*? (\w+)|const (\w+))',
                  lambda m: (exports.append(m.group(2) or m.group(3)), m.group(1))[1], body, flags=re.M)
    default = re.search(r'^export default (\w+);$', body, flags=re.M)
    if default:
        body = body[:default.start()] + body[default.end():]
        exports.append(f'default: {default.group(1)}')
    # (A dynamic import() may start a line: it stays as it is.)
    if re.search(r'^\s*(import|export)\b(?!\()', body, flags=re.M):
        raise SystemExit(f'assemble: {name}: an import or export this script cannot join')
    module = f'(() => {{\n{body}\nreturn {{ {", ".join(exports)} }};\n}})()'
    if name in later:
        v = var(name)
        return f'let {v}_exports;\nfunction {v}() {{\n  return {v}_exports || ({v}_exports = {module});\n}}\n'
    return f'const {var(name)} = {module};\n'


# What only the page's readers need: comments, blank lines and indentation.
# A pupil's browser fetches, parses and stores none of it. (The page's modules
# keep no template literal across lines, so a line starting // is a comment
# and no line's leading blanks are part of a string.)
def lean_js(text):
    return ''.join(line.lstrip(' \t') for line in text.splitlines(True)
                   if line.strip() and not line.lstrip().startswith('//'))


def lean_css(text):
    text = re.sub(r'/\*.*?\*/', '', text, flags=re.S)
    return ''.join(line.lstrip(' \t') for line in text.splitlines(True) if line.strip())


def lean_html(text):
    return re.sub(r'\n\s*\n', '\n', re.sub(r'[ \t]*<!--.*?-->', '', text, flags=re.S))


# The first frame's words, from the core's tables by name (web/page_tables.h):
# the page shows them before its core has come.
def with_words(html, words):
    def word(m):
        if m.group(1) not in words:
            raise SystemExit(f'assemble: index.html names a word the tables lack: {m.group(1)}')
        return escape(words[m.group(1)])
    return re.sub(r'\{\{(\w+)\}\}', word, html)


# Each task button's box as the core places it, one rule a button, where the
# style sheet marks their place.
def with_task_buttons(css, boxes):
    rules = ''.join(f'.task-buttons > :nth-child({n}) {{ left: {b["left"]}px; top: {b["top"]}px; '
                    f'width: {b["width"]}px; height: {b["height"]}px; }}\n'
                    for n, b in enumerate(boxes, 1))
    css, found = re.subn(r'^/\* \{\{taskButtons\}\} \*/\n', lambda m: rules, css, flags=re.M)
    if found != 1:
        raise SystemExit(f"assemble: style.css marks the task buttons' place {found} times, not once")
    return css


def var(module):
    return 'module_' + re.sub(r'\W', '_', module.removesuffix('.js'))


def main():
    p = argparse.ArgumentParser()
    for a in ('page', 'one_file', 'pictures', 'core', 'tables', 'site', 'single'):
        p.add_argument('--' + a.replace('_', '-'), type=Path, required=True)
    args = p.parse_args()
    tables = json.loads(args.tables.read_text())

    site = args.site
    if site.exists():
        shutil.rmtree(site)
    (site / 'pictures').mkdir(parents=True)
    lean = {'.js': lean_js, '.css': lean_css, '.html': lean_html}
    for f in PAGE_FILES:
        text = (args.page / f).read_text()
        if f == 'index.html':
            text = with_words(text, tables['words'])
        elif f == 'style.css':
            text = with_task_buttons(text, tables['taskButtons'])
        (site / f).write_text(lean.get(Path(f).suffix, str)(text))
    for f in ('drill_core.js', 'drill_core.wasm'):
        shutil.copy(args.core / f, site / f)
    title = ''.join(as_function(m, (args.page / m).read_text(), TITLE_MODULES) for m in TITLE_MODULES)
    (site / 'main.js').write_text(lean_js(title))
    for picture in args.pictures.glob('*.svg'):
        shutil.copy(picture, site / 'pictures' / picture.name)
    # The icon is the tab's and the installed page's, not the stage's.
    pictures = sorted(p for p in args.pictures.glob('*.svg') if p.stem != 'icon')

    write_worker(site, args.page / 'sw.js')

    # The one file: its script at the end of the body, a classic one, which
    # runs as soon as the parser reaches it (a module would wait for the
    # whole document); then its freight, the glue, the wasm and the
    # pictures in one gzip stream as base64 in a text block, which the
    # parser goes through while the title screen already answers, and
    # which the browser's DecompressionStream opens once it is parsed.
    # The modules of web/one_file/ stand in for the page's of the same name.
    replaced = {f.name: f.read_text() for f in args.one_file.glob('*.js')}
    script = ''
    for m in ONE_FILE_MODULES:
        if m == 'drill_core.js':
            continue  # in the freight
        source = replaced.get(m) or (args.page / m).read_text()
        script += as_function(m, source, ONE_FILE_MODULES, later=set(MODULES) - set(TITLE_MODULES))
    # Strict and with names of its own, as the modules are.
    script = lean_js(f"(function () {{\n'use strict';\n{script}}})();\n")
    if '</script' in script.lower():
        raise SystemExit('assemble: the joined script holds "</script"')
    # A classic script has no import.meta; the glue makes the wasm's URL
    # from it, which is never asked for, as it is handed the bytes.
    glue = (args.core / 'drill_core.js').read_text().replace('import.meta.url', 'document.baseURI')
    glue = as_function('drill_core.js', glue, ONE_FILE_MODULES)
    glue = "(function () {\n'use strict';\nself.sredneeGlue = " + glue.split(' = ', 1)[1] + "})();\n"
    files = [('glue', glue.encode()), ('wasm', (args.core / 'drill_core.wasm').read_bytes())]
    files += [(f'picture:{p.stem}', p.read_bytes()) for p in pictures]
    packed = json.dumps([[name, len(data)] for name, data in files]).encode() + b'\n'
    packed += b''.join(data for _, data in files)
    freight = base64.b64encode(gzip.compress(packed, 9, mtime=0)).decode()
    style = lean_css(with_task_buttons((args.page / 'style.css').read_text(), tables['taskButtons']))
    csp = ("default-src 'none'; script-src " + csp_hash(script) + ' ' + csp_hash(glue) + " 'wasm-unsafe-eval'; "
           "style-src " + csp_hash(style) + "; img-src data:; base-uri 'none'; form-action 'none'")

    html = with_words((args.page / 'index.html').read_text(), tables['words'])
    html = re.sub(r'<meta http-equiv="Content-Security-Policy" content="[^"]*">',
                  f'<meta http-equiv="Content-Security-Policy" content="{csp}">', html)
    html = html.replace('<link rel="manifest" href="manifest.webmanifest">\n', '')
    icon = urllib.parse.quote((args.pictures / 'icon.svg').read_text(), safe=' =:/;,')
    html = html.replace('<link rel="icon" href="pictures/icon.svg" type="image/svg+xml">',
                        f'<link rel="icon" href="data:image/svg+xml,{icon}" type="image/svg+xml">')
    html = html.replace('<link rel="stylesheet" href="style.css">', f'<style>{style}</style>')
    html = html.replace('<script type="module" src="main.js"></script>\n', '')
    for must_go in ('style.css', 'main.js', 'manifest.webmanifest', 'pictures/', '<script'):
        if must_go in html:
            raise SystemExit(f'assemble: the one file still names {must_go}')
    carried = f'<script>{script}</script>\n'
    carried += f'<script type="text/plain" id="freight">{freight}</script>\n'
    args.single.write_text(lean_html(html).replace('</body>', carried + '</body>'))


if __name__ == '__main__':
    main()
