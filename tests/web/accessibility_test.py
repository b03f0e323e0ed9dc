#!/usr/bin/env python3
"""axe-core finds no violations on the page in each of its states: the
title screen, a task open, the dialog up, the drill ended. Also what a
screen reader is given: live regions for the statement and the counters,
the dialog's name and message, the buttons' names."""
import os
import sys
from pathlib import Path

from browser import SITE, Browser, Server

AXE = Path(os.environ.get('SREDNEE_AXE', Path(__file__).parent / 'node_modules/axe-core/axe.min.js'))

RUN_AXE = """
const done = arguments[arguments.length - 1];
axe.run(document, { resultTypes: ['violations'] })
  .then((r) => done(r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)))
  .catch((e) => done([`axe failed: ${e}`]));
"""

# What a reader is told, read from the accessibility tree's inputs.
NAMES = """
const $ = (id) => document.getElementById(id);
return {
  counters: $('counters').getAttribute('aria-live') + ' ' +
      $('counters').textContent.replace(/\s+/g, ' ').trim(),
  statement: $('statementLabel').getAttribute('aria-live'),
  task3: document.querySelector('#taskButtons > :nth-child(3)').getAttribute('aria-label'),
  field: $('answerField').labels[0].textContent,
  dialog: $('feedbackDialog').getAttribute('aria-describedby'),
};
"""


def main():
    failures = []
    axe = AXE.read_text()
    server = Server(SITE)
    b = Browser()
    try:
        b.open(server.url)

        def check(state):
            b.js(axe)
            for v in b.driver.execute_async_script(RUN_AXE):
                failures.append(f'{state}: {v}')

        check('title screen')
        b.click('startButton')
        check('task open')
        names = b.js(NAMES)
        want = {'counters': 'polite задание 1 из 10 выполнено 0 % ошибок 0', 'statement': 'polite',
                'task3': 'задание 3', 'field': 'вводим ответ : ', 'dialog': 'messageLabel'}
        if names != want:
            failures.append(f'names: {names}, want {want}')
        b.click('answerField')
        b.type('7')
        b.click('checkButton')
        b.wait_for("document.getElementById('feedbackDialog').open")
        check('dialog up')
        b.js("document.getElementById('okButton').click()")
        b.wait_for("!document.getElementById('feedbackDialog').open")
        b.click('closePanelButton')
        b.click('quitButton')
        b.wait_for("document.getElementById('stage').dataset.state === 'ended'")
        check('ended')
    finally:
        b.quit()
        server.stop()
    for f in failures:
        print('FAIL', f)
    print(f'accessibility: axe-core {"ran" if axe else "missing"}, {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
