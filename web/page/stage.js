// The 980 x 680 stage fills as much of the viewport as it can without
// changing shape, centred; the dialog takes the same scale. The scale is
// one number, --fit on the root, which the style sheet's transforms use,
// set here from the viewport's size as the page starts and at each resize
// (zoom too). CSS alone could make that number only through
// tan(atan2()) of viewport units, which WebKit computes wrongly and Chrome
// 109 lacks. Reading the size lays the page out: the title screen calls
// this after it answers, still before its first frame.
// The pictures are SVG: sharp at any scale.

export const stageWidth = 980;
export const stageHeight = 680;

export function fitScale(width, height) {
  return Math.min(width / stageWidth, height / stageHeight);
}

export function fitStage() {
  const root = document.documentElement;
  function fit() {
    const scale = fitScale(root.clientWidth, root.clientHeight);
    root.style.setProperty('--fit', String(scale));
  }
  window.addEventListener('resize', fit);
  fit();
}
