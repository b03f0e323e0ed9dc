// The page's side of the drill's view: what the core calls to show its
// state. The controls come in the order of the core's Control enumeration.
// The observer hears of each task shown and each check (an LMS is told of
// them, lms_session.js).

const byId = (id) => document.getElementById(id);

export function createPageView({ setAnswer, pictures, run, dialog, observer }) {
  const elements = [
    byId('attemptValue'), byId('percentValue'), byId('errorsValue'), byId('statementLabel'),
    byId('unitLabel'), byId('answerField'), byId('checkButton'),
  ];
  const answerField = 5;
  const stage = byId('stage');
  const taskButtons = [null];
  const holder = byId('taskButtons');
  for (let i = 1; i <= 10; i++) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'push';
    b.textContent = String(i);
    b.setAttribute('aria-label', `задание ${i}`);
    b.style.left = `${(i - 1) * 40 + 140}px`;
    b.addEventListener('click', () => run((d) => d.openTask(i)));
    holder.append(b);
    taskButtons.push(b);
  }

  // A disabled control loses the focus to the page, as the desktop's loses
  // it to its window.
  function setDisabled(element, disabled) {
    if (disabled && document.activeElement === element) element.blur();
    element.disabled = disabled;
  }

  const statementLabel = 3;
  // "… равно:" ends where the answer follows; a colon inside ("следующим
  // образом: 5; 7; …") is a pause before a list.
  const spokenTask = (text) => text.replace(/:\s*$/, '').replaceAll(':', ',');

  // A live region says what was added, so each spoken copy is emptied and
  // filled again a frame later: the same task reopened is said again, a
  // counter is said whole ("задание 2 из 10", not "2"), and Orca hears
  // it also right after the dialog, when it has just had the stage back.
  const say = (element, text) => {
    element.textContent = '';
    requestAnimationFrame(() => setTimeout(() => { element.textContent = text; }));
  };
  const phrases = [
    [byId('attemptSpoken'), (n) => `задание ${n} из 10`],
    [byId('percentSpoken'), (n) => `выполнено ${n} %`],
    [byId('errorsSpoken'), (n) => `ошибок ${n}`],
  ];
  const counters = 3;
  // A check's answer is the one in the field as the check begins: its
  // message comes before the field is emptied. A wrong one counts an error.
  let checkedAnswer = null;
  let errorsAtTask = '';
  const sayCounter = (control, text) => {
    const [element, phrase] = phrases[control];
    if (element.dataset.figure === text) return; // said when it changes only
    element.dataset.figure = text;
    say(element, phrase(text));
  };

  return {
    setText(control, text) {
      if (control === answerField) setAnswer(text);
      else elements[control].textContent = text;
      if (control === statementLabel) say(byId('statementSpoken'), spokenTask(text));
      else if (control < counters) sayCounter(control, text);
    },
    setEnabled(control, enabled) { setDisabled(elements[control], !enabled); },
    setTaskButtonEnabled(n, enabled) { setDisabled(taskButtons[n], !enabled); },
    clickTaskButton(n) { run((d) => d.openTask(n)); },
    showTaskPicture(n) {
      pictures.show(byId('taskPicture'), `task${n}`);
      errorsAtTask = elements[2].textContent;
      observer.taskShown(n);
    },
    setPanelOpen(open) { stage.dataset.panel = open ? 'open' : 'closed'; },
    setFeedbackMessage(message) {
      if (checkedAnswer === null) checkedAnswer = elements[answerField].value;
      byId('messageLabel').textContent = message;
    },
    showFeedback() {
      const [percent, errors] = [elements[1].textContent, elements[2].textContent];
      byId('feedbackCounts').textContent = `выполнено ${percent} %, ошибок ${errors}.`;
      dialog.show();
      observer.checked({ answer: checkedAnswer, right: errors === errorsAtTask,
        percent: Number(percent.replace(',', '.')) });
      checkedAnswer = null;
    },
  };
}
