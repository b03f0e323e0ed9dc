// Start-up: the core, the view over the page, the key handling that the
// desktop window does itself, then the first counters, as the desktop
// window's creation ends.
import { pictureUrl, whenPicturesArrive } from './pictures.js';
import { createPageView } from './page_view.js';
import { createFeedbackDialog } from './feedback_dialog.js';
import { filterAnswerField } from './answer_filter.js';
import { fitStage } from './stage.js';
import { keepForOffline } from './offline.js';
import { findLmsApi } from './lms_api.js';
import { takeKeysAndClicksAsTheDesktop } from './keys.js';
import { loadCore } from './core_loader.js';
import { startCore } from './core_start.js';

const byId = (id) => document.getElementById(id);

// A picture not there yet (the one file's come after its script) is placed
// when it comes.
function createPictures() {
  const shown = new Set();
  const place = (img) => {
    const url = pictureUrl(img.dataset.picture);
    if (url) img.src = url;
  };
  whenPicturesArrive(() => shown.forEach(place));
  return {
    show(img, name) {
      img.dataset.picture = name;
      shown.add(img);
      place(img);
    },
  };
}

// The desktop program ends here; a page cannot close its tab, so it says
// that the drill is over and offers to begin again.
function endDrill(stage, lms) {
  if (lms) lms.end();
  stage.dataset.state = 'ended';
  for (const child of stage.children) {
    if (child.id !== 'endedScreen' && child.id !== 'banner') child.inert = true;
  }
  byId('endedScreen').hidden = false;
  byId('againButton').focus();
}

// A language Intl cannot parse ("C", from a C locale) throws; the desktop
// takes the C locale's point there, and so does the page.
function decimalSeparator() {
  try {
    const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5)
      .find((p) => p.type === 'decimal');
    return part ? part.value : '.';
  } catch {
    return '.';
  }
}

// The title screen is up and answers at once; the core loads meanwhile.
// The first thing the pupil does before it is there waits for it; the
// first counters are written when it comes, before the panel can be seen.
async function start() {
  const stage = byId('stage');
  const pictures = createPictures();
  let core = null;
  let drill = null;
  let coreStart = null;
  let begun = false;
  const run = (action) => {
    begun = true;
    return drill ? action(drill) : coreStart.whenReady(() => action(drill));
  };
  // In an LMS, its session starts as the core does and hears the drill
  // from the view; elsewhere there is none.
  const lmsApi = findLmsApi();
  const lmsSession = lmsApi && import('./lms_session.js').then((m) => m.startLmsSession(lmsApi), () => null);
  let lms = null;
  const observer = {
    taskShown: (n) => lms && lms.taskShown(n),
    checked: (check) => lms && lms.checked(check),
  };

  const dialog = createFeedbackDialog({
    dialog: byId('feedbackDialog'),
    okButton: byId('okButton'),
    behind: stage,
    afterClose: () => byId('startButton').focus(),
  });
  // The title screen's pictures now; the dialog's after the code.
  pictures.show(byId('titlePicture'), 'title');
  pictures.show(byId('bannerPicture'), 'banner');
  // Before the core is there the field takes nothing.
  const filterKeys = (text, current, room) => (core ? core.filterKeys(text, current, room) : '');
  const setAnswer = filterAnswerField(byId('answerField'), filterKeys,
    (text) => run((d) => d.answerChanged(text)));
  const view = createPageView({ setAnswer, pictures, run, dialog, observer });

  byId('startButton').addEventListener('click', () => run((d) => d.start()));
  byId('closePanelButton').addEventListener('click', () => run((d) => d.closePanel()));
  byId('checkButton').addEventListener('click', () => run((d) => d.checkOrRestart()));
  byId('quitButton').addEventListener('click', () => endDrill(stage, lms));
  byId('againButton').addEventListener('click', () => location.reload());
  takeKeysAndClicksAsTheDesktop();
  // The window sees every key first: Escape ends the drill, wherever the
  // focus is, unless the dialog is up (it swallows Escape there).
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !dialog.open && stage.dataset.state === 'running') {
      event.preventDefault();
      endDrill(stage, lms);
    }
  });
  stage.dataset.panel = 'closed';
  stage.dataset.state = 'running';
  // «начинаем» has the focus from its autofocus, before the first frame.
  performance.mark('interactive');
  fitStage();
  // Where autofocus is unknown (Safari before 16.4) or was not applied
  // (WebKit skips it in a window without the focus), «начинаем» takes the
  // focus after the first frame, so that Enter starts the drill.
  requestAnimationFrame(() => setTimeout(() => {
    if (!document.activeElement || document.activeElement === document.body) {
      byId(byId('loadFailure').hidden ? 'startButton' : 'retryButton').focus();
    }
  }));

  // The glue and the wasm are asked for now, as the title screen is up.
  const load = async (attempt) => {
    const loaded = await loadCore(attempt);
    if (lmsSession) {
      lms = await lmsSession;
      if (lms && stage.dataset.state === 'ended') lms.end();
    }
    return loaded;
  };
  const loadStatus = byId('loadStatus');
  const loadFailure = byId('loadFailure');
  coreStart = startCore({
    load,
    loading: (on) => { loadStatus.hidden = !on; },
    failed: (on, tooOld = false) => {
      const focused = document.activeElement;
      loadFailure.hidden = !on;
      byId('networkFailureLabel').hidden = tooOld;
      byId('tooOldLabel').hidden = !tooOld;
      byId('retryButton').hidden = tooOld;
      if (on) stage.dataset.core = 'failed';
      else delete stage.dataset.core;
      const toRetry = () => {
        const now = document.activeElement;
        if (!loadFailure.hidden && (!now || now === byId('startButton') || now === document.body)) {
          byId('retryButton').focus();
        }
      };
      if (on && !tooOld && (!focused || focused === byId('startButton') || focused === document.body)) {
        // WebKit gives «начинаем» its autofocus at the first frame, or at
        // the first after the window gets the focus, even where the page
        // has moved the focus before: once more after that frame.
        const afterFrame = () => requestAnimationFrame(() => setTimeout(toRetry));
        toRetry();
        afterFrame();
        if (!document.hasFocus()) window.addEventListener('focus', afterFrame, {once: true});
      }
    },
    ready: (loaded) => {
      core = loaded;
      drill = new core.Drill(view);
      view.createTaskButtons(drill.taskButtonNames());
      drill.setDecimalSeparator(decimalSeparator());
      drill.showFirstCounters();
      pictures.show(byId('dialogPicture'), 'dialog');
      stage.dataset.core = 'ready';
      performance.mark('core-ready');
      // An LMS serves the page from its own paths, with no worker there.
      if (!lmsApi) keepForOffline(() => !begun);
    },
  });
  byId('retryButton').addEventListener('click', () => coreStart.retry());
}

start();
