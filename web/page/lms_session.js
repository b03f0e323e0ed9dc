// The drill's attempt as an LMS records it, in SCORM 1.2's or 2004's data
// model: started, each check an interaction, the score, passed after all
// ten, the session's time, then commit and finish. The drill never waits
// on the LMS: a call that fails or throws is dropped, a commit is tried
// twice.

const two = (n) => String(n).padStart(2, '0');
const hundredths = (ms) => Math.max(0, Math.round(ms / 10));

// A typed answer ("5,2", ",5", "5,") as the decimal both models take
// ("5.2", "0.5", "5"); null where it is none (a lone comma).
export function decimalAnswer(text) {
  const [whole, fraction] = text.split(',');
  const value = (whole || '0') + (fraction ? `.${fraction}` : '');
  return /\d/.test(text) && /^\d{1,10}(\.\d{1,7})?$/.test(value) ? value : null;
}

const versions = {
  '1.2': {
    calls: ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish'],
    status: 'cmi.core.lesson_status',
    score: 'cmi.core.score',
    done: ['passed', 'completed'],
    wrong: 'wrong',
    response: 'student_response',
    // HHHH:MM:SS.SS, at most 9999 hours.
    timespan(ms) {
      const cs = Math.min(hundredths(ms), 9999 * 360000 + 359999);
      const h = Math.floor(cs / 360000);
      return `${String(h).padStart(4, '0')}:${two(Math.floor(cs / 6000) % 60)}:` +
        `${two(Math.floor(cs / 100) % 60)}.${two(cs % 100)}`;
    },
    // When the answer was given, as clock time HH:MM:SS: 1.2 has no date
    // or zone.
    when: (shown, answered) => ['time',
      `${two(answered.getHours())}:${two(answered.getMinutes())}:${two(answered.getSeconds())}`],
    scaled: null,
    passed: [['cmi.core.lesson_status', 'passed']],
    // An empty exit: the next launch is a new attempt.
    ending: (time) => [['cmi.core.session_time', time]],
  },
  '2004': {
    calls: ['Initialize', 'GetValue', 'SetValue', 'Commit', 'Terminate'],
    status: 'cmi.completion_status',
    score: 'cmi.score',
    done: ['completed'],
    wrong: 'incorrect',
    response: 'learner_response',
    timespan(ms) {
      const cs = hundredths(ms);
      return `PT${Math.floor(cs / 360000)}H${Math.floor(cs / 6000) % 60}M${((cs % 6000) / 100).toFixed(2)}S`;
    },
    // When the task was shown, in UTC to the hundredth: 2004 takes a zone
    // only after the fraction.
    when: (shown) => ['timestamp', `${shown.toISOString().slice(0, 22)}Z`],
    scaled: (raw) => String(raw / 100),
    passed: [['cmi.completion_status', 'completed'], ['cmi.success_status', 'passed']],
    ending: (time) => [['cmi.session_time', time], ['cmi.exit', 'normal']],
  },
};

export function startLmsSession({ api, version }) {
  const model = versions[version];
  const [initialize, get, set, commitCall, finish] = model.calls;
  const call = (name, ...args) => {
    try {
      return String(api[name](...args)) === 'true';
    } catch (e) {
      return false;
    }
  };
  const read = (element) => {
    try {
      const value = api[get](element);
      return value == null ? '' : String(value);
    } catch (e) {
      return '';
    }
  };
  const write = (pairs) => pairs.forEach(([element, value]) => call(set, element, value));
  const commit = () => call(commitCall, '') || call(commitCall, '');

  const startedAt = Date.now();
  call(initialize, '');
  // Started here, unless this attempt was already done with.
  if (!model.done.includes(read(model.status))) write([[model.status, 'incomplete']]);
  // The same attempt may hold a score already: it never falls back.
  let best = Math.max(0, Math.min(100, Number(read(`${model.score}.raw`)) || 0));
  let interactions = Math.max(0, parseInt(read('cmi.interactions._count'), 10) || 0);
  let task = 0;
  let shownAt = startedAt;
  let passed = false;
  let finished = false;

  const writeScore = () => {
    write([[`${model.score}.min`, '0'], [`${model.score}.max`, '100'], [`${model.score}.raw`, String(best)]]);
    if (model.scaled) write([[`${model.score}.scaled`, model.scaled(best)]]);
  };
  writeScore();
  commit();

  const afterAFrame = (action) => requestAnimationFrame(() => setTimeout(action));

  function end() {
    if (finished) return;
    finished = true;
    write(model.ending(model.timespan(Date.now() - startedAt)));
    commit();
    call(finish, '');
  }
  window.addEventListener('pagehide', end);

  return {
    taskShown(n) {
      task = n;
      shownAt = Date.now();
    },
    // One check: the answer as typed, whether it was right, «выполнено».
    checked({ answer, right, percent }) {
      if (finished || !task) return;
      const now = new Date();
      const n = `cmi.interactions.${interactions++}`;
      const response = decimalAnswer(answer);
      const [whenElement, whenValue] = model.when(new Date(shownAt), now);
      write([[`${n}.id`, String(task)], [`${n}.type`, 'numeric']]);
      if (response !== null) write([[`${n}.${model.response}`, response]]);
      write([[`${n}.result`, right ? 'correct' : model.wrong], [`${n}.${whenElement}`, whenValue],
        [`${n}.latency`, model.timespan(now - shownAt)]]);
      if (percent > best) {
        best = Math.min(100, percent);
        writeScore();
      }
      if (best === 100 && !passed) {
        passed = true;
        write(model.passed);
      }
      // Once the feedback is on screen: an LMS's commit may be a request.
      afterAFrame(() => {
        if (!finished) commit();
      });
    },
    end,
  };
}
