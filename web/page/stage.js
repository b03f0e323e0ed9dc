// The 980 x 680 stage fills as much of the viewport as it can without
// changing shape, centred; the dialog takes the same scale. The scale is
// one number, --fit on the root, which the style sheet's transforms use,
// set here from the viewport's size as the page starts and at each resize
// (zoom too). CSS alone could make that number only through
// tan(atan2()) of viewport units, which WebKit computes wrongly and Chrome
// 109 lacks. Reading the size lays the page out: the title screen calls
// this after it answers, still before its first frame.
// The pictures switch to their @2x copies when one picture pixel would
// cover more than one device pixel, so that they stay sharp on a projector
// or a tablet as well as at a ratio above 1.

export const stageWidth = 980;
export const stageHeight = 680;

export function fitScale(width, height) {
  return Math.min(width / stageWidth, height / stageHeight);
}

export function fitStage(pictures) {
  const root = document.documentElement;
  function fit() {
    const scale = fitScale(root.clientWidth, root.clientHeight);
    root.style.setProperty('--fit', String(scale));
    pictures.setSharp(scale * (window.devicePixelRatio || 1) > 1);
  }
  window.addEventListener('resize', fit);
  fit();
}
