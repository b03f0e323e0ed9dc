// The 980 x 680 stage fills as much of the viewport as it can without
// changing shape, centred, but is never drawn below three quarters of the
// desktop's size: there its smallest targets, the task buttons (35 x 33),
// are still 24 x 24 CSS px and its text 20 px. Below that (a phone, or a
// browser zoomed far in) the page scrolls instead, so zoom enlarges the
// drill once the viewport holds less than that. The dialog takes the
// stage's scale, or less where the viewport would cut it.
// The scales are two numbers on the root, --fit and --dialog-fit, which
// the style sheet's transforms use, set here from the viewport's size as
// the page starts and at each resize (zoom too). CSS alone could make them
// only through tan(atan2()) of viewport units, which WebKit computes
// wrongly and Chrome 109 lacks. Reading the size lays the page out: the
// title screen calls this after it answers, still before its first frame.
// The pictures are SVG: sharp at any scale.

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
  function fit() {
    // Measured without scroll bars, as the stage that fits has none.
    root.style.overflow = 'hidden';
    const width = root.clientWidth;
    const height = root.clientHeight;
    const scale = fitScale(width, height);
    root.style.setProperty('--fit', String(scale));
    root.style.setProperty('--dialog-fit', String(Math.min(scale, width / dialogWidth, height / dialogHeight)));
    if (scale * stageWidth > width || scale * stageHeight > height) root.style.overflow = 'auto';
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
