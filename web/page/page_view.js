// The page's side of the drill's view: what the core calls to show its
// state, each control by its name. The words come from the core with what
// it shows: a counter's or the task's spoken text, a picture's description,
// the counts said with the dialog. The observer hears of each task shown
// and each check (an LMS is told of them, lms_session.js).

const byId = (id) => document.getElementById(id);

export function createPageView({ setAnswer, pictures, run, dialog, observer }) {
  const elements = {
    attemptLabel: byId('attemptValue'), percentLabel: byId('percentValue'),
    errorsLabel: byId('errorsValue'), statementLabel: byId('statementLabel'),
    unitLabel: byId('unitLabel'), answerField: byId('answerField'), checkButton: byId('checkButton'),
  };
  const stage = byId('stage');
  const taskButtons = [null];

  // A disabled control loses the focus to the page, as the desktop's loses
  // it to its window.
  function setDisabled(element, disabled) {
    if (disabled && document.activeElement === element) element.blur();
    element.disabled = disabled;
  }

  // A live region says what was added, so each spoken copy is emptied and
  // filled again a frame later: the same task reopened is said again, a
  // counter is said whole ("задание 2 из 10", not "2"), and Orca hears
  // it also right after the dialog, when it has just had the stage back.
  const say = (element, text) => {
    element.textContent = '';
    requestAnimationFrame(() => setTimeout(() => { element.textContent = text; }));
  };
  const spokenCopies = {
    attemptLabel: byId('attemptSpoken'), percentLabel: byId('percentSpoken'),
    errorsLabel: byId('errorsSpoken'),
  };
  // A check's answer is the one in the field as the check begins: its
  // message comes before the field is emptied. A wrong one counts an error.
  let checkedAnswer = null;
  let errorsAtTask = '';

  return {
    // The task buttons, one for each name, as the core comes: the panel
    // that holds them cannot open before. The style sheet places them.
    createTaskButtons(names) {
      const holder = byId('taskButtons');
      names.forEach((name, i) => {
        const n = i + 1;
        const b = document.createElement('button');
        b.type = 'button';
        b.className = 'push';
        b.textContent = String(n);
        b.setAttribute('aria-label', name);
        b.addEventListener('click', () => run((d) => d.openTask(n)));
        holder.append(b);
        taskButtons.push(b);
      });
    },
    setText(control, text, spoken) {
      if (control === 'answerField') setAnswer(text);
      else elements[control].textContent = text;
      if (control === 'statementLabel') {
        say(byId('statementSpoken'), spoken);
      } else if (control in spokenCopies) {
        const copy = spokenCopies[control];
        if (copy.dataset.figure === text) return; // said when it changes only
        copy.dataset.figure = text;
        say(copy, spoken);
      }
    },
    setEnabled(control, enabled) { setDisabled(elements[control], !enabled); },
    setTaskButtonEnabled(n, enabled) { setDisabled(taskButtons[n], !enabled); },
    clickTaskButton(n) { run((d) => d.openTask(n)); },
    showTaskPicture(n, picture, description) {
      const img = byId('taskPicture');
      img.alt = description;
      pictures.show(img, picture);
      errorsAtTask = elements.errorsLabel.textContent;
      observer.taskShown(n);
    },
    setPanelOpen(open) { stage.dataset.panel = open ? 'open' : 'closed'; },
    setFeedbackMessage(message) {
      if (checkedAnswer === null) checkedAnswer = elements.answerField.value;
      byId('messageLabel').textContent = message;
    },
    showFeedback(spokenCounts) {
      const [percent, errors] = [elements.percentLabel.textContent, elements.errorsLabel.textContent];
      byId('feedbackCounts').textContent = spokenCounts;
      dialog.show();
      observer.checked({ answer: checkedAnswer, right: errors === errorsAtTask,
        percent: Number(percent.replace(',', '.')) });
      checkedAnswer = null;
    },
  };
}
