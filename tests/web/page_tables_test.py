#!/usr/bin/env python3
"""What the page shows of the core's tables before its core has come comes
from those tables and from nowhere else: index.html types none of the
shipped words, and the page assembled from tables the program does not ship
(three tasks, in English, dumped by other_tables_dump) shows each of their
words where the shipped page shows the shipped one, and places their three
task buttons where the core puts them and no fourth, in the folder form and
in the one file, with none of the shipped words left.

  page_tables_test.py OTHER_DUMP_JS WEB_BUILD WEB_SOURCE ASSETS"""
import html
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

other_dump, build, source, assets = (Path(a) for a in sys.argv[1:5])
shipped = json.loads((build / 'page_tables.json').read_text())['words']
page_source = (source / 'page' / 'index.html').read_text()
named = sorted(set(re.findall(r'\{\{(\w+)\}\}', page_source)))
failures = []


def words_of(text):
    """The values that are words: not the task count, a figure, nor the
    language, a tag, which the markup may hold for other reasons (both are
    checked where they stand)."""
    return {name: value for name, value in text.items() if name not in ('taskCount', 'language')}


def button_rules(css):
    """The task buttons' boxes as the style sheet places them, in order."""
    return [tuple(int(v) for v in m) for m in re.findall(
        r'\.task-buttons > :nth-child\((\d+)\) \{ left: (\d+)px; top: (\d+)px; width: (\d+)px; height: (\d+)px; \}', css)]


# The shipped words are written in, never typed into index.html.
if not page_source.startswith('<!DOCTYPE html>\n<html lang="{{language}}">'):
    failures.append('index.html types its language')
for name, value in words_of(shipped).items():
    for form in {value, html.escape(value)}:
        if form in page_source:
            failures.append(f'index.html types the word {name} ({form!r}) in place of {{{{{name}}}}}')

with tempfile.TemporaryDirectory() as work:
    work = Path(work)
    subprocess.run(['node', '--no-experimental-fetch', other_dump, work / 'other.json'], check=True)
    tables = json.loads((work / 'other.json').read_text())
    other = tables['words']
    # The count is the catalogue's, in the words that hold it too.
    for name, expected in (('taskCount', '3'), ('attemptCaption', 'task     of 3')):
        if other.get(name) != expected:
            failures.append(f'the other tables give {name} {other.get(name)!r}, not {expected!r}')
    boxes = [(n, b['left'], b['top'], b['width'], b['height']) for n, b in enumerate(tables['taskButtons'], 1)]
    if len(boxes) != 3:
        failures.append(f'the other tables give {len(boxes)} task buttons, not 3')
    subprocess.run([sys.executable, source / 'assemble.py', '--page', source / 'page',
                    '--one-file', source / 'one_file', '--pictures', assets,
                    '--core', build / 'web', '--tables', work / 'other.json',
                    '--site', work / 'site', '--single', work / 'one.html'], check=True)
    forms = (('folder form', (work / 'site' / 'index.html').read_text(), (work / 'site' / 'style.css').read_text()),
             ('one file', (work / 'one.html').read_text(), (work / 'one.html').read_text()))
    for form, made, style in forms:
        for name in named:
            if html.escape(other[name]) not in made:
                failures.append(f'{form}: {name} is not {other[name]!r}')
        for name, value in words_of(shipped).items():
            if value not in other.values() and html.escape(value) in made:
                failures.append(f'{form}: the shipped {name} ({value!r}) is still there')
        if f'<html lang="{other["language"]}">' not in made:
            failures.append(f'{form}: the page\'s language is not {other["language"]!r}')
        if '{{' in made or '{{' in style:
            failures.append(f'{form}: a name in double braces is left')
        if button_rules(style) != boxes:
            failures.append(f'{form}: the task buttons placed at {button_rules(style)}, not {boxes}')

for f in failures:
    print('FAIL', f)
print(f'page tables: {len(named)} words in index.html, {len(failures)} failures')
sys.exit(1 if failures else 0)
