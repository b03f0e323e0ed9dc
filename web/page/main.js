// Start-up: the core, the view over the page, the key handling that the
// desktop window does itself, then the first counters, as the desktop
// window's creation ends.
import { loadCore } from './core_loader.js';
import { pictureUrl } from './pictures.js';
import { createPageView } from './page_view.js';
import { createFeedbackDialog } from './feedback_dialog.js';
import { filterAnswerField } from './answer_filter.js';
import { fitStage } from './stage.js';
import { keepForOffline } from './offline.js';

const byId = (id) => document.getElementById(id);

function createPictures() {
  let sharp = false;
  const shown = new Set(document.querySelectorAll('img[data-picture]'));
  // A 2x candidate is laid out at half its pixels, as the 1x copy is.
  const place = (img) => {
    img.srcset = `${pictureUrl(img.dataset.picture, sharp)} ${sharp ? 2 : 1}x`;
  };
  return {
    show(img, name) {
      img.dataset.picture = name;
      shown.add(img);
      place(img);
    },
    setSharp(value) {
      if (value === sharp && [...shown].every((img) => img.hasAttribute('srcset'))) return;
      sharp = value;
      shown.forEach(place);
    },
  };
}

// The desktop program ends here; a page cannot close its tab, so it says
// that the drill is over and offers to begin again.
function endDrill(stage) {
  stage.dataset.state = 'ended';
  for (const child of stage.children) {
    if (child.id !== 'endedScreen' && child.id !== 'banner') child.inert = true;
  }
  byId('endedScreen').hidden = false;
  byId('againButton').focus();
}

function decimalSeparator() {
  const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
    .find((p) => p.type === 'decimal');
  return part ? part.value : '.';
}

async function start() {
  const stage = byId('stage');
  const pictures = createPictures();
  const dialog = createFeedbackDialog({
    dialog: byId('feedbackDialog'),
    okButton: byId('okButton'),
    afterClose: () => byId('startButton').focus(),
  });
  fitStage(stage, byId('feedbackDialog'), pictures);

  const core = await loadCore();
  let drill = null;
  const setAnswer = filterAnswerField(byId('answerField'), core, (text) => drill.answerChanged(text));
  const view = createPageView({ setAnswer, pictures, drill: () => drill, dialog });
  drill = new core.Drill(view);

  byId('startButton').addEventListener('click', () => drill.start());
  byId('closePanelButton').addEventListener('click', () => drill.closePanel());
  byId('checkButton').addEventListener('click', () => drill.checkOrRestart());
  byId('quitButton').addEventListener('click', () => endDrill(stage));
  byId('againButton').addEventListener('click', () => location.reload());
  // The window sees every key first: Escape ends the drill, wherever the
  // focus is, unless the dialog is up (it swallows Escape there).
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !dialog.open && stage.dataset.state === 'running') {
      event.preventDefault();
      endDrill(stage);
    }
  });

  stage.dataset.panel = 'closed';
  drill.showFirstCounters();
  stage.dataset.state = 'running';
  byId('startButton').focus();
  performance.mark('interactive');
  // The regional separator, for the percentage. Asking Intl costs tens of
  // milliseconds at start-up, and the counters' first texts are whole
  // numbers, so it is read once the page is up, before any check can run.
  setTimeout(() => drill.setDecimalSeparator(decimalSeparator()), 0);
  keepForOffline();
}

start();
