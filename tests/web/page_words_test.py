#!/usr/bin/env python3
"""The page's first-frame words come from the core's tables and from nowhere
else: index.html types none of the shipped words, and the page assembled
from tables the program does not ship (three tasks, in English, dumped by
other_words_dump) shows each of their words where the shipped page shows
the shipped one, in the folder form and in the one file, with none of the
shipped words left.

  page_words_test.py OTHER_DUMP_JS WEB_BUILD WEB_SOURCE ASSETS"""
import html
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

other_dump, build, source, assets = (Path(a) for a in sys.argv[1:5])
shipped = json.loads((build / 'page_words.json').read_text())
page_source = (source / 'page' / 'index.html').read_text()
named = sorted(set(re.findall(r'\{\{(\w+)\}\}', page_source)))
failures = []


def words_of(text):
    """The values that are words, not figures (the task count is a figure
    that the page's markup may hold for other reasons)."""
    return {name: value for name, value in text.items() if re.search(r'[^\W\d_]', value)}


# The shipped words are written in, never typed into index.html.
for name, value in words_of(shipped).items():
    for form in {value, html.escape(value)}:
        if form in page_source:
            failures.append(f'index.html types the word {name} ({form!r}) in place of {{{{{name}}}}}')

with tempfile.TemporaryDirectory() as work:
    work = Path(work)
    subprocess.run(['node', '--no-experimental-fetch', other_dump, work / 'other.json'], check=True)
    other = json.loads((work / 'other.json').read_text())
    # The count is the catalogue's, in the words that hold it too.
    for name, expected in (('taskCount', '3'), ('attemptCaption', 'task     of 3')):
        if other.get(name) != expected:
            failures.append(f'the other tables give {name} {other.get(name)!r}, not {expected!r}')
    subprocess.run([sys.executable, source / 'assemble.py', '--page', source / 'page',
                    '--one-file', source / 'one_file', '--pictures', assets,
                    '--core', build / 'web', '--words', work / 'other.json',
                    '--site', work / 'site', '--single', work / 'one.html'], check=True)
    for form, path in (('folder form', work / 'site' / 'index.html'), ('one file', work / 'one.html')):
        made = path.read_text()
        for name in named:
            if html.escape(other[name]) not in made:
                failures.append(f'{form}: {name} is not {other[name]!r}')
        for name, value in words_of(shipped).items():
            if value not in other.values() and html.escape(value) in made:
                failures.append(f'{form}: the shipped {name} ({value!r}) is still there')
        if '{{' in made:
            failures.append(f'{form}: a name in double braces is left')

for f in failures:
    print('FAIL', f)
print(f'page words: {len(named)} names in index.html, {len(failures)} failures')
sys.exit(1 if failures else 0)
