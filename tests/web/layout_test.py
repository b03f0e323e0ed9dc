#!/usr/bin/env python3
"""The page's layout is the desktop window's: every control at its left,
top, width and height in the 980 x 680 client area, at three viewports
(a laptop, a tablet upright at ratio 2, a projector), the stage scaled to
fit and centred, the pictures drawn from their SVG at any scale.
Screenshots of each go to build/web/screenshots."""
import sys

from browser import SHOTS, Browser, Server, SITE, report

VIEWPORTS = [(1366, 768, 1), (768, 1024, 2), (1920, 1080, 1)]

# Client-area coordinates: left, top, width, height (None: follows the text).
TITLE_SCREEN = {
    'titlePicture': (560, 248, 376, 308), 'definitionLabel': (240, 168, 409, 128),
    'bannerPicture': (16, 8, 564, 53), 'headerRule': (16, 64, 953, 2),
    'subtitleLabel': (826, 60, 120, 32), 'quitButton': (800, 544, 122, 33),
    'startButton': (565, 544, 122, 33),
}
# The panel at 10, 94; its controls at their panel coordinates plus that.
PANEL = {'taskPanel': (0, 0, 960, 575), 'taskButtonsCaption': (16, 524, 127, 32),
         'percentCaption': (688, 12, 250, 32), 'percentLabel': (840, 12, 71, 32),
         'errorsCaption': (688, 44, 110, 32), 'errorsLabel': (840, 44, 71, 32),
         'answerCaption': (16, 460, 190, 32), 'attemptCaption': (16, 12, 208, 32),
         'unitLabel': (296, 460, None, 32), 'attemptLabel': (125, 12, 47, 32),
         'closePanelButton': (816, 525, 122, 33), 'statementPanel': (16, 80, 925, 370),
         'statementLabel': (16, 96, 657, 300), 'taskPicture': (688, 184, 250, 200),
         'answerField': (208, 456, 81, 38), 'checkButton': (392, 461, 122, 33)}
PANEL.update({f'task{i}': (140 + 40 * (i - 1), 525, 35, 33) for i in range(1, 11)})
# Captions of one line on the desktop: one line here too, in every
# engine's font metrics, and inside their box.
ONE_LINE = ['subtitleLabel', 'taskButtonsCaption', 'percentCaption', 'errorsCaption',
            'answerCaption', 'attemptCaption', 'unitLabel']
DIALOG = {'messageLabel': (8, 8, 281, 81), 'dialogPicture': (295, 1, 123, 120),
          'okButton': (168, 96, 75, 25)}

MEASURE = """
const [ids, originId] = arguments;
const origin = document.getElementById(originId).getBoundingClientRect();
const scale = origin.width / (originId === 'stage' ? 980 : 419);
const out = {};
for (const id of ids) {
  const e = id.startsWith('task') && /^task\\d+$/.test(id)
      ? document.querySelector(`#taskButtons > :nth-child(${id.slice(4)})`)
      : document.getElementById(id);
  const r = e.getBoundingClientRect();
  out[id] = [(r.x - origin.x) / scale, (r.y - origin.y) / scale, r.width / scale, r.height / scale];
}
return {out, scale, origin: [origin.x, origin.y, origin.width, origin.height]};
"""


# Each caption's lines of text, and how far its text reaches past its box's
# right edge, in the stage's pixels.
LINES = """
const [ids, scale] = arguments;
const out = {};
for (const id of ids) {
  const e = document.getElementById(id);
  const range = document.createRange();
  range.selectNodeContents(e);
  const rects = [...range.getClientRects()].filter((r) => r.width > 0);
  const box = e.getBoundingClientRect();
  out[id] = [e.textContent, new Set(rects.map((r) => Math.round(r.top / scale))).size,
             rects.length ? (Math.max(...rects.map((r) => r.right)) - box.right) / scale : 0];
}
return out;
"""


def check_lines(failures, where, b, scale):
    for id, (text, lines, past) in b.js(LINES, ONE_LINE, scale).items():
        if text and (lines != 1 or past > 1):
            failures.append(f'{where}: {id} {text!r} in {lines} lines, {past:.1f} px past its box')


def compare(failures, where, measured, table, offset=(0, 0)):
    for id, want in table.items():
        got = measured[id]
        want = (want[0] + offset[0], want[1] + offset[1], want[2], want[3])
        for name, g, w in zip(('left', 'top', 'width', 'height'), got, want):
            if w is not None and abs(g - w) > 1.01:
                failures.append(f'{where}: {id} {name} {g:.1f}, want {w}')


def main():
    server = Server(SITE)
    failures = []
    b = None
    try:
        # One browser for all three where its scale can change (WebKitGTK
        # keeps the one it starts with).
        for width, height, ratio in VIEWPORTS:
            where = f'{width}x{height}@{ratio}'
            if b is not None and not b.can_rescale and b.scale != ratio:
                b.quit()
                b = None
            if b is None:
                b = Browser(width, height, ratio)
            else:
                b.set_viewport(width, height, ratio)
            b.open(server.url)
            m = b.js(MEASURE, list(TITLE_SCREEN), 'stage')
            scale = min(width / 980, height / 680)
            left, top = (width - 980 * scale) / 2, (height - 680 * scale) / 2
            if abs(m['scale'] - scale) > 0.002 or abs(m['origin'][0] - left) > 1 \
                    or abs(m['origin'][1] - top) > 1:
                failures.append(f'{where}: stage at {m["origin"]}, scale {m["scale"]:.3f}; '
                                f'want {left:.0f}, {top:.0f}, scale {scale:.3f}')
            compare(failures, where, m['out'], TITLE_SCREEN)
            b.screenshot(SHOTS / f'title-{where}.png')

            b.click('startButton')
            b.wait_for("document.getElementById('taskPicture').complete && "
                       "document.getElementById('taskPicture').naturalWidth > 0")
            m = b.js(MEASURE, list(PANEL), 'stage')
            compare(failures, where, m['out'], PANEL, (10, 94))
            check_lines(failures, where, b, m['scale'])
            src = b.js("return document.getElementById('taskPicture').currentSrc")
            if not src.endswith('/pictures/task1.svg'):
                failures.append(f'{where}: task picture {src}')
            if b.js("return document.documentElement.scrollWidth > innerWidth || "
                    "document.documentElement.scrollHeight > innerHeight"):
                failures.append(f'{where}: the page scrolls')
            b.screenshot(SHOTS / f'task1-{where}.png')

            b.click('answerField')
            b.type('1')
            b.click('checkButton')
            b.wait_for("document.getElementById('feedbackDialog').open")
            m = b.js(MEASURE, list(DIALOG), 'feedbackDialog')
            compare(failures, where + ' dialog', m['out'], DIALOG)
            x, y, w, h = m['origin']
            if abs(w - 419 * scale) > 1 or abs(h - 133 * scale) > 1 or \
                    abs(x + w / 2 - width / 2) > 1 or abs(y + h / 2 - height / 2) > 1:
                failures.append(f'{where}: dialog at {m["origin"]}, want 419 x 133 x {scale:.3f}, centred')
            b.screenshot(SHOTS / f'dialog-{where}.png')
    finally:
        if b is not None:
            b.quit()
        server.stop()
    return report(failures, 'layout', f'{len(VIEWPORTS)} viewports')


if __name__ == '__main__':
    sys.exit(main())
