// The 980 x 680 stage fills as much of the viewport as it can without
// changing shape, centred. The style sheet does the fitting itself (the
// stage's and the dialog's transforms from the viewport's size), so that
// the title screen's first style and layout wait for the browser's own
// frame instead of being forced here; a browser whose CSS cannot divide
// lengths is fitted from here. The pictures switch to their @2x copies
// when one picture pixel would cover more than one device pixel, so that
// they stay sharp on a projector or a tablet as well as at a ratio above 1.

export const stageWidth = 980;
export const stageHeight = 680;

// tan(atan2(a, b)) is a / b as a number; CSS has it from Chrome 111.
const fittedByStyle = CSS.supports('scale', 'tan(atan2(1px, 1px))');

export function fitStage(stage, dialog, pictures) {
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    if (fittedByStyle) {
      // The scale times the ratio is above 1 where both sides of the
      // viewport are. Asked of a media query: reading the viewport's size
      // (even the window's inner size) would lay the page out.
      pictures.setSharp(matchMedia(
        `(width > ${stageWidth / ratio}px) and (height > ${stageHeight / ratio}px)`).matches);
      return;
    }
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const scale = Math.min(width / stageWidth, height / stageHeight);
    const left = Math.max(0, (width - stageWidth * scale) / 2);
    const top = Math.max(0, (height - stageHeight * scale) / 2);
    stage.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    dialog.style.transform = `scale(${scale})`;
    pictures.setSharp(scale * ratio > 1);
  }
  window.addEventListener('resize', fit);
  fit();
}
