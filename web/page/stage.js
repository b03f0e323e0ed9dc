// The 980 x 680 stage fills as much of the viewport as it can without
// changing shape, centred, and never less than it filled at 100 % zoom, so
// browser zoom enlarges it by its factor (the page then scrolls). It is
// never drawn below three quarters of the desktop's size: there its
// smallest targets, the task buttons (35 x 33), are still 24 x 24 CSS px
// and its text 20 px; below that (a phone) the page scrolls too. The
// dialog takes the stage's scale, or less where the viewport would cut it.
// The scales are two numbers on the root, --fit and --dialog-fit, which
// the style sheet's transforms use, set here from the viewport's size as
// the page starts and at each resize. CSS alone could make them only
// through tan(atan2()) of viewport units, which WebKit computes wrongly
// and Chrome 109 lacks, and it cannot know the zoom. Reading the size lays
// the page out: the title screen calls this after it answers, still before
// its first frame. The pictures are SVG: sharp at any scale.

import { zoomTracker } from './browser_zoom.js';

export const stageWidth = 980;
export const stageHeight = 680;
export const smallestScale = 0.75;
const dialogWidth = 419;
const dialogHeight = 133;

export function fitScale(width, height) {
  return Math.max(smallestScale, Math.min(width / stageWidth, height / stageHeight));
}

export function fitStage() {
  const root = document.documentElement;
  const zoomNow = zoomTracker();
  function fit() {
    // Measured without scroll bars, as the stage that fits has none.
    root.style.overflow = 'hidden';
    const width = root.clientWidth;
    const height = root.clientHeight;
    const zoom = zoomNow();
    const scale = Math.max(fitScale(width, height), fitScale(width * zoom, height * zoom));
    root.style.setProperty('--fit', String(scale));
    let room = [width, height];
    if (scale * stageWidth > width || scale * stageHeight > height) {
      root.style.overflow = 'auto';
      room = [root.clientWidth, root.clientHeight];  // what the scroll bars leave
    }
    root.style.setProperty('--dialog-fit', String(Math.min(scale, room[0] / dialogWidth,
                                                           room[1] / dialogHeight)));
  }
  window.addEventListener('resize', fit);
  fit();
  // Where the page scrolls, a control that Tab reaches is brought whole
  // into sight, with a margin that WebKit's zoomed scrolling may fall 2 px
  // short of: each engine leaves one partly out of it, WebKit zoomed in
  // even wholly. The root alone is scrolled, never the panel under it.
  let tabbing = false;
  document.addEventListener('keydown', (event) => { tabbing = event.key === 'Tab'; }, true);
  document.addEventListener('pointerdown', () => { tabbing = false; }, true);
  document.addEventListener('focusin', (event) => {
    if (!tabbing || root.style.overflow !== 'auto') return;
    const box = event.target.getBoundingClientRect();
    const margin = 4;
    const x = box.left < 0 ? box.left - margin : Math.max(0, box.right + margin - root.clientWidth);
    const y = box.top < 0 ? box.top - margin : Math.max(0, box.bottom + margin - root.clientHeight);
    if (x || y) window.scrollBy(x, y);
  });
}
