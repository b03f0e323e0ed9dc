#!/usr/bin/env python3
"""The SCORM packages in an LMS's player (scorm_lms.py): npm's scorm-again
as the runtime, each package from a deep path of a file store with a
query string and its wasm as application/octet-stream, played in
Chromium with real clicks. What the page wrote is read back from the
runtime and each value checked against its element's own format:

  a whole drill with one wrong answer, in 1.2 and in 2004;
  «повторить» and a second round in the same attempt (no lower score);
  «выход» mid-drill, Escape, and the frame taken away (the tab closed);
  the package in a window that the player opened;
  a runtime that refuses every call, and one that throws (the drill plays on,
  each commit tried twice);
  no runtime at all, and one on a player of another origin (the LMS
  session is not even loaded)."""
import re
import sys

from selenium.webdriver.common.keys import Keys

from browser import report
from scorm_lms import ANSWERS, STORE, Lms, Pupil, chromium

ALL_SOLVED = 'Все задания успешно решены.'
TIMESPAN_12 = r'\d{2,4}:[0-5]\d:[0-5]\d(\.\d{1,2})?'
DURATION_2004 = r'PT\d+H\d+M\d+(\.\d{1,2})?S'
PERCENT = r'(100|[1-9]?\d)'
TASK = r'(10|[1-9])'
DECIMAL = r'\d{1,10}(\.\d{1,7})?'

# What each version's page may write, element by element: the formats and
# vocabularies of the data model itself (scorm-again is lenient in places).
MODELS = {
    '1.2': {
        'calls': ('LMSInitialize', 'LMSSetValue', 'LMSCommit', 'LMSFinish'),
        'valid': {
            r'cmi\.core\.lesson_status': r'incomplete|passed',
            r'cmi\.core\.score\.(min|max|raw)': PERCENT,
            r'cmi\.core\.session_time': TIMESPAN_12,
            r'cmi\.interactions\.\d+\.id': TASK,
            r'cmi\.interactions\.\d+\.type': 'numeric',
            r'cmi\.interactions\.\d+\.student_response': DECIMAL,
            r'cmi\.interactions\.\d+\.result': 'correct|wrong',
            r'cmi\.interactions\.\d+\.time': r'([01]\d|2[0-3]):[0-5]\d:[0-5]\d',
            r'cmi\.interactions\.\d+\.latency': TIMESPAN_12,
        },
        'status': lambda cmi: cmi['core']['lesson_status'],
        'score': lambda cmi: cmi['core']['score'],
        'session': lambda cmi: cmi['core']['session_time'],
        'exit': lambda cmi: cmi['core']['exit'],
        'response': 'student_response', 'wrong': 'wrong',
        'passed': 'passed', 'unfinished': 'incomplete', 'exit_value': '',
    },
    '2004': {
        'calls': ('Initialize', 'SetValue', 'Commit', 'Terminate'),
        'valid': {
            r'cmi\.completion_status': 'incomplete|completed',
            r'cmi\.success_status': 'passed',
            r'cmi\.score\.(min|max|raw)': PERCENT,
            r'cmi\.score\.scaled': r'0(\.\d{1,7})?|1',
            r'cmi\.session_time': DURATION_2004,
            r'cmi\.exit': 'normal',
            r'cmi\.interactions\.\d+\.id': TASK,
            r'cmi\.interactions\.\d+\.type': 'numeric',
            r'cmi\.interactions\.\d+\.learner_response': DECIMAL,
            r'cmi\.interactions\.\d+\.result': 'correct|incorrect',
            r'cmi\.interactions\.\d+\.timestamp':
                r'\d{4}-\d\d-\d\dT([01]\d|2[0-3]):[0-5]\d:[0-5]\d\.\d{1,2}Z',
            r'cmi\.interactions\.\d+\.latency': DURATION_2004,
        },
        'status': lambda cmi: f"{cmi['completion_status']}/{cmi['success_status']}",
        'score': lambda cmi: cmi['score'],
        'session': lambda cmi: cmi['session_time'],
        'exit': lambda cmi: cmi['exit'],
        'response': 'learner_response', 'wrong': 'incorrect',
        'passed': 'completed/passed', 'unfinished': 'incomplete/unknown', 'exit_value': 'normal',
    },
}

failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f'{what}: got {got!r}, want {want!r}')


def seconds(text):
    """A 1.2 timespan or a 2004 duration, in seconds."""
    m = re.fullmatch(r'(\d+):(\d+):([\d.]+)', text) or re.fullmatch(r'PT(\d+)H(\d+)M([\d.]+)S', text)
    return int(m[1]) * 3600 + int(m[2]) * 60 + float(m[3]) if m else -1


def read_back(b, version, case):
    """The calls and the data model as the runtime holds them, each write
    checked: accepted by the runtime and in its element's format."""
    model = MODELS[version]
    calls = b.js('return lms.calls')
    cmi = b.js('return lms.cmi()')
    initialize, set_value, commit, finish = model['calls']
    for c in calls:
        if c['name'] in (initialize, set_value, commit, finish) and \
                (c['result'] != 'true' or c['error'] != '0'):
            failures.append(f'{case}: {c["name"]}{tuple(c["args"])} answered {c["result"]} '
                            f'(error {c["error"]})')
        if c['name'] == set_value:
            element, value = c['args']
            fmt = next((v for k, v in model['valid'].items() if re.fullmatch(k, element)), None)
            if fmt is None or not re.fullmatch(fmt, value):
                failures.append(f'{case}: {element} = {value!r} is not what the page may write')
    names = [c['name'] for c in calls]
    expect(f'{case}: first call', names[:1], [initialize])
    expect(f'{case}: the last calls', names[-2:], [commit, finish])
    expect(f'{case}: finishes', names.count(finish), 1)
    session = seconds(model['session'](cmi))
    if session <= 0:
        failures.append(f'{case}: session time {model["session"](cmi)!r}')
    expect(f'{case}: exit', model['exit'](cmi), model['exit_value'])
    return cmi


def interactions(cmi, version):
    """(id, response, result) of each interaction, in order, each one's
    latency checked to be there."""
    model = MODELS[version]
    listed = [cmi['interactions'][k] for k in sorted(cmi['interactions'], key=int)]
    for i in listed:
        if seconds(i['latency']) <= 0:
            failures.append(f'{version}: interaction {i["id"]} latency {i["latency"]!r}')
    return [(i['id'], i[model['response']], i['result']) for i in listed]


def score(cmi, version):
    s = MODELS[version]['score'](cmi)
    return (s['min'], s['max'], s['raw']) + ((s['scaled'],) if version == '2004' else ())


def round_of(version, wrong_task=None):
    """The interactions of a whole round with task wrong_task wrong once."""
    wrong, rows = MODELS[version]['wrong'], []
    for n, text in ANSWERS.items():
        if n == wrong_task:
            rows.append((str(n), '1', wrong))
        rows.append((str(n), text.replace(',', '.'), 'correct'))
    return rows


def whole_drill(lms, b, version):
    case = f'{version}, a whole drill'
    b.driver.get(lms.player(version))
    pupil = Pupil(b)
    pupil.enter()
    pupil.begin()
    expect(f'{case}: the last message', pupil.all_ten(wrong_first=4), ALL_SOLVED)
    pupil.quit()
    pupil.leave()
    cmi = read_back(b, version, case)
    expect(f'{case}: interactions', interactions(cmi, version), round_of(version, 4))
    expect(f'{case}: score', score(cmi, version), ('0', '100', '100') + (('1',) if version == '2004' else ()))
    expect(f'{case}: status', MODELS[version]['status'](cmi), MODELS[version]['passed'])
    wasm = '/' + STORE.format(version=version.replace('.', '')) + '/drill_core.wasm'
    expect(f'{case}: the wasm served as', lms.served.get(wasm), 'application/octet-stream')


def second_round(lms, b, version):
    """«повторить» starts over on screen; the attempt keeps its score."""
    case = f'{version}, «повторить»'
    b.driver.get(lms.player(version))
    pupil = Pupil(b)
    pupil.enter()
    pupil.begin()
    pupil.all_ten()
    b.click('checkButton')  # «повторить»
    b.wait_for("document.getElementById('percentValue').textContent === '0'")
    pupil.answer(1, '3')
    pupil.answer(2, '1')
    b.type(Keys.ESCAPE)
    b.wait_for("document.getElementById('stage').dataset.state === 'ended'")
    pupil.leave()
    cmi = read_back(b, version, case)
    expect(f'{case}: interactions', interactions(cmi, version),
           round_of(version) + [('1', '3', 'correct'), ('2', '1', MODELS[version]['wrong'])])
    expect(f'{case}: score', score(cmi, version)[2], '100')
    expect(f'{case}: status', MODELS[version]['status'](cmi), MODELS[version]['passed'])


def unfinished(lms, b, version, how, display='frame'):
    """Three tasks, then the drill ends: by «выход», or the LMS takes the
    frame away, as when the tab is closed. In the player's frame, or in a
    window it opened (the API found on the opener)."""
    case = f'{version} in a {display}, {how} mid-drill'
    b.driver.get(lms.player(version, display=display))
    pupil = Pupil(b)
    pupil.enter()
    pupil.begin()
    for n in (1, 2, 3):
        pupil.answer(n, ANSWERS[n])
    if how == '«выход»':
        pupil.quit()
        pupil.leave()
    else:
        pupil.leave()
        b.js("document.getElementById('sco').remove()")
    finish = MODELS[version]['calls'][3]
    b.wait_for(f"lms.calls.some((c) => c.name === '{finish}')")
    cmi = read_back(b, version, case)
    expect(f'{case}: interactions', len(interactions(cmi, version)), 3)
    expect(f'{case}: score', score(cmi, version)[2], '30')
    expect(f'{case}: status', MODELS[version]['status'](cmi), MODELS[version]['unfinished'])


def refusing(lms, b, version, api):
    """A runtime that refuses every call, or throws at each: the drill plays
    a whole round and ends as anywhere; each commit is tried twice."""
    case = f'{version}, a runtime that {"refuses" if api == "refuse" else "throws"}'
    b.driver.get(lms.player(version, api=api))
    pupil = Pupil(b)
    pupil.enter()
    pupil.begin()
    expect(f'{case}: the last message', pupil.all_ten(wrong_first=2), ALL_SOLVED)
    pupil.quit()
    expect(f'{case}: the ended screen', b.js("return document.getElementById('endedScreen').hidden"), False)
    pupil.leave()
    _, _, commit, finish = MODELS[version]['calls']
    names = [c['name'] for c in b.js('return lms.calls')]
    runs = [len(m) // len(commit) for m in re.findall(f'(?:{commit},)+', ','.join(names) + ',')]
    expect(f'{case}: commits in a row', set(runs), {2})
    # The start's, each check's (eleven) and the end's.
    expect(f'{case}: commits', names.count(commit), 2 * 13)
    expect(f'{case}: finishes', names.count(finish), 1)


def no_runtime(lms, b, foreign=False):
    """No API, or one the page cannot reach: its player is of another
    origin. The drill plays as anywhere, without the LMS session."""
    case = 'a player of another origin' if foreign else 'no runtime'
    lms.served.clear()
    b.driver.get(lms.player('1.2', api='runtime' if foreign else 'none', foreign=foreign))
    pupil = Pupil(b)
    pupil.enter()
    pupil.begin()
    expect(f'{case}: the last message', pupil.all_ten(), ALL_SOLVED)
    pupil.quit()
    pupil.leave()
    session = [p for p in lms.served if p.endswith('/lms_session.js')]
    expect(f'{case}: the LMS session loaded', session, [])
    expect(f'{case}: calls', b.js('return lms.calls'), [])


def main():
    lms = Lms()
    b = chromium()
    cases = [
        lambda: no_runtime(lms, b),
        lambda: no_runtime(lms, b, foreign=True),
        lambda: whole_drill(lms, b, '1.2'),
        lambda: whole_drill(lms, b, '2004'),
        lambda: second_round(lms, b, '1.2'),
        lambda: second_round(lms, b, '2004'),
        lambda: unfinished(lms, b, '1.2', '«выход»'),
        lambda: unfinished(lms, b, '2004', 'the frame taken away'),
        lambda: unfinished(lms, b, '2004', '«выход»', display='window'),
        lambda: refusing(lms, b, '1.2', 'refuse'),
        lambda: refusing(lms, b, '2004', 'throw'),
    ]
    try:
        for case in cases:
            case()
    finally:
        b.quit()
        lms.stop()
    return report(failures, 'scorm', f'{len(cases)} cases')


if __name__ == '__main__':
    sys.exit(main())
