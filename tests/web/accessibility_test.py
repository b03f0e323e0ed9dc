#!/usr/bin/env python3
"""axe-core finds no violations on the page in each of its states: the
title screen, a task open, the dialog up, the drill ended. Also what a
screen reader is given: live regions for the statement and the counters,
the dialog's name, message and counts, the buttons' names."""
import os
import sys
from pathlib import Path

from browser import SITE, Browser, Server, report

AXE = Path(os.environ.get('SREDNEE_AXE', Path(__file__).parent / 'node_modules/axe-core/axe.min.js'))

RUN_AXE = """
const done = arguments[arguments.length - 1];
axe.run(document, { resultTypes: ['violations'] })
  .then((r) => done(r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`)))
  .catch((e) => done([`axe failed: ${e}`]));
"""

# What a reader is told, read from the accessibility tree's inputs: each
# counter a live region said whole, the figures in sight not read.
NAMES = """
const $ = (id) => document.getElementById(id);
const spoken = (id) => $(id).getAttribute('aria-live') + ' ' + $(id).textContent;
return {
  counters: ['attemptSpoken', 'percentSpoken', 'errorsSpoken'].map(spoken),
  figures: ['attemptValue', 'percentValue', 'errorsValue'].map((id) => $(id).getAttribute('aria-hidden')),
  statement: [$('statementLabel').getAttribute('aria-hidden'),
    $('statementSpoken').getAttribute('aria-live'), $('statementSpoken').textContent],
  task3: document.querySelector('#taskButtons > :nth-child(3)').getAttribute('aria-label'),
};
"""

# The names Chromium computes, as a reader gets them.
NAMED = {'closePanelButton': 'выход из заданий', 'quitButton': 'выход из программы',
         'answerField': 'вводим ответ'}


def computed_name(b, element_id):
    root = b.driver.execute_cdp_cmd('DOM.getDocument', {})['root']['nodeId']
    node = b.driver.execute_cdp_cmd('DOM.querySelector', {'nodeId': root, 'selector': f'#{element_id}'})
    tree = b.driver.execute_cdp_cmd('Accessibility.getPartialAXTree',
                                    {'nodeId': node['nodeId'], 'fetchRelatives': False})
    return tree['nodes'][0].get('name', {}).get('value')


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
        b.wait_for("document.getElementById('statementSpoken').textContent !== '' && "
                   "document.getElementById('attemptSpoken').textContent !== ''")
        names = b.js(NAMES)
        want = {'counters': ['polite задание 1 из 10', 'polite выполнено 0 %', 'polite ошибок 0'],
                'figures': ['true', 'true', 'true'],
                'statement': ['true', 'polite', 'Среднее арифметическое чисел 2, 4, 6, и 0 равно'],
                'task3': 'задание 3'}
        if names != want:
            failures.append(f'names: {names}, want {want}')
        for element_id, name in NAMED.items():
            if computed_name(b, element_id) != name:
                failures.append(f'name of {element_id}: {computed_name(b, element_id)!r}, want {name!r}')
        b.click('answerField')
        b.type('7')
        b.click('checkButton')
        b.wait_for("document.activeElement.id === 'okButton'")
        check('dialog up')
        said = b.js("return document.getElementById('feedbackDialog').textContent")
        if ' '.join(said.split()) != 'Результат проверки Ошибка. выполнено 0 %, ошибок 1. Ok':
            failures.append(f'the dialog reads {said!r}')
        if computed_name(b, 'feedbackDialog') != 'Результат проверки':
            failures.append(f'name of the dialog: {computed_name(b, "feedbackDialog")!r}')
        b.js("document.getElementById('okButton').click()")
        b.wait_for("!document.getElementById('feedbackDialog').open")
        b.click('closePanelButton')
        b.click('quitButton')
        b.wait_for("document.getElementById('stage').dataset.state === 'ended'")
        check('ended')
    finally:
        b.quit()
        server.stop()
    return report(failures, 'accessibility', f'axe-core {"ran" if axe else "missing"}')


if __name__ == '__main__':
    sys.exit(main())
