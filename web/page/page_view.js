// The page's side of the drill's view: what the core calls to show its
// state. The controls come in the order of the core's Control enumeration.

const byId = (id) => document.getElementById(id);

export function createPageView({ setAnswer, pictures, run, dialog }) {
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

  // The task is said each time it opens, also when it is the same again: a
  // live region says only what was added, a frame after it was emptied.
  const spoken = byId('statementSpoken');
  const sayTask = (text) => {
    spoken.textContent = '';
    requestAnimationFrame(() => setTimeout(() => { spoken.textContent = spokenTask(text); }));
  };

  return {
    setText(control, text) {
      if (control === answerField) setAnswer(text);
      else elements[control].textContent = text;
      if (control === statementLabel) sayTask(text);
    },
    text(control) {
      const e = elements[control];
      return control === answerField ? e.value : e.textContent;
    },
    setEnabled(control, enabled) { setDisabled(elements[control], !enabled); },
    setTaskButtonEnabled(n, enabled) { setDisabled(taskButtons[n], !enabled); },
    clickTaskButton(n) { run((d) => d.openTask(n)); },
    showTaskPicture(n) { pictures.show(byId('taskPicture'), `task${n}`); },
    setPanelOpen(open) { stage.dataset.panel = open ? 'open' : 'closed'; },
    setFeedbackMessage(message) { byId('messageLabel').textContent = message; },
    showFeedback() {
      const [percent, errors] = [elements[1].textContent, elements[2].textContent];
      byId('feedbackCounts').textContent = `выполнено ${percent} %, ошибок ${errors}.`;
      dialog.show();
    },
  };
}
