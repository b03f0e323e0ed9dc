#!/usr/bin/env python3
"""Writes the page's pictures, assets/outlined/<stem>.svg, from the SVG
sources in assets/pictures/: each <text> turned into the outline librsvg
draws for it (the renderer the desktop's JPEGs come from), so that no font
of the pupil's machine decides the look; then minified by scour.

Needs the Debian packages librsvg2-bin (rsvg-convert), scour and the fonts
the sources name (fonts-liberation2, fonts-dejavu-core), the pictures group
of scripts/install-deps.sh. Runs from any working directory:

  assets/outline-pictures.py [--check]

--check writes nothing and fails where a committed picture differs from
what this script makes of its source or has no source (the page takes
every picture of assets/outlined/; written, one without a source is removed).
"""
import copy
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCES = HERE / 'pictures'
OUT = HERE / 'outlined'
SVG = 'http://www.w3.org/2000/svg'
ET.register_namespace('', SVG)
XLINK = 'http://www.w3.org/1999/xlink'
ET.register_namespace('xlink', XLINK)

# What lays text out: inherited from the text's ancestors into the copy
# that is drawn alone, and dropped from the path that takes its place.
TEXT_ONLY = ('x', 'y', 'dx', 'dy', 'font-family', 'font-size', 'font-weight', 'font-style',
             'text-anchor', 'letter-spacing', 'word-spacing', 'dominant-baseline')
# A tenth of a picture pixel: drawn four times as large, under half a
# screen pixel off at most.
DIGITS = 1
SCOUR = ['scour', '-q', '--enable-id-stripping', '--shorten-ids', '--enable-comment-stripping',
         '--strip-xml-prolog', '--remove-descriptive-elements', '--no-line-breaks',
         '--strip-xml-space', '--create-groups', '--set-precision=6']


def tag(element):
    return element.tag.split('}')[-1]


def number(value):
    text = f'{value:.{DIGITS}f}'.rstrip('0').rstrip('.')
    if text in ('-0', ''):
        text = '0'
    return text.replace('0.', '.', 1) if text.startswith(('0.', '-0.')) else text


def relative(d):
    """cairo's absolute M/L/C/Z path as relative commands, rounded at the
    absolute points so that no error adds up along a contour."""
    tokens = re.findall(r'[MLCZ]|-?[\d.]+(?:e-?\d+)?', d)
    out, i = [], 0
    x = y = sx = sy = 0.0
    first = True
    while i < len(tokens):
        op = tokens[i]
        i += 1
        if op == 'Z':
            out.append('z')
            x, y = sx, sy
            continue
        count = {'M': 1, 'L': 1, 'C': 3}[op]
        points = []
        for _ in range(count):
            px, py = round(float(tokens[i]), DIGITS), round(float(tokens[i + 1]), DIGITS)
            i += 2
            points.append((px, py))
        if op == 'M' and first:
            out.append('M' + ' '.join(number(v) for v in points[0]))
            first = False
        else:
            out.append(op.lower() + ' '.join(f'{number(px - x)} {number(py - y)}' for px, py in points))
        x, y = points[-1]
        if op == 'M':
            sx, sy = x, y
    return re.sub(r' -', '-', ''.join(out))


def outline(text, inherited, size, work):
    """The path data librsvg draws for one <text>, in the text's own
    coordinates."""
    root = ET.Element(f'{{{SVG}}}svg', {'width': str(size[0]), 'height': str(size[1])})
    group = ET.SubElement(root, f'{{{SVG}}}g', inherited)
    alone = copy.deepcopy(text)
    for a in ('transform', 'stroke', 'filter', 'opacity', 'style'):
        alone.attrib.pop(a, None)
    alone.set('fill', '#000000')
    alone.set('stroke', 'none')
    group.append(alone)
    source, drawn = work / 'text.svg', work / 'drawn.svg'
    ET.ElementTree(root).write(source)
    subprocess.run(['rsvg-convert', '-f', 'svg', '-o', str(drawn), str(source)], check=True)
    paths = [p for p in ET.parse(drawn).iter() if tag(p) == 'path']
    if not paths or any(tag(e) == 'use' for e in ET.parse(drawn).iter()):
        raise SystemExit(f'outline-pictures: rsvg-convert drew {ET.tostring(text, "unicode")!r} '
                         'otherwise than as paths')
    return ''.join(relative(p.get('d')) for p in paths)


def outlined(svg, work):
    tree = ET.parse(svg)
    root = tree.getroot()
    size = (root.get('width'), root.get('height'))
    if root.get('viewBox') != f'0 0 {size[0]} {size[1]}':
        raise SystemExit(f'outline-pictures: {svg.name}: its viewBox is not its size')
    parents = {child: parent for parent in root.iter() for child in parent}

    def inherited(element):
        chain = []
        while element in parents:
            element = parents[element]
            chain.append(element)
        values = {}
        for e in reversed(chain):
            values.update({a: v for a, v in e.attrib.items() if a in TEXT_ONLY[4:]})
        return values

    for text in [e for e in root.iter() if tag(e) == 'text']:
        if len(text):
            raise SystemExit(f'outline-pictures: {svg.name}: a <text> with children')
        path = ET.Element(f'{{{SVG}}}path', {a: v for a, v in text.attrib.items() if a not in TEXT_ONLY})
        path.set('d', outline(text, inherited(text), size, work))
        path.tail = text.tail
        parent = parents[text]
        parent[list(parent).index(text)] = path
    # What only text used is left on the groups: it draws nothing now.
    for e in root.iter():
        for a in TEXT_ONLY[4:]:
            e.attrib.pop(a, None)
    # scour follows references by xlink:href only.
    for e in root.iter():
        if 'href' in e.attrib:
            e.set(f'{{{XLINK}}}href', e.attrib.pop('href'))
    plain = work / 'plain.svg'
    tree.write(plain)
    return subprocess.run(SCOUR + ['-i', str(plain)], check=True, capture_output=True).stdout


def main():
    check = sys.argv[1:] == ['--check']
    if sys.argv[1:] and not check:
        print(__doc__, file=sys.stderr)
        return 2
    OUT.mkdir(exist_ok=True)
    differ = []
    with tempfile.TemporaryDirectory() as tmp:
        for svg in sorted(SOURCES.glob('*.svg')):
            data = outlined(svg, Path(tmp))
            target = OUT / svg.name
            if check:
                if not target.is_file() or target.read_bytes() != data:
                    differ.append(target.name)
            else:
                target.write_bytes(data)
                print(target.name, len(data))
    # The page takes every picture there: one whose source is gone goes too.
    sourceless = sorted(p.name for p in OUT.glob('*.svg') if not (SOURCES / p.name).is_file())
    for name in sourceless:
        if check:
            differ.append(name)
        else:
            (OUT / name).unlink()
            print(name, 'removed')
    if differ:
        print('outline-pictures: not as their sources make them:', ' '.join(differ), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
