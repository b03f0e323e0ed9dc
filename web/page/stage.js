// The 980 x 680 stage fills as much of the viewport as it can without
// changing shape, centred. The pictures switch to their @2x copies when
// one picture pixel would cover more than one device pixel, so that they
// stay sharp on a projector or a tablet as well as at a ratio above 1.

export const stageWidth = 980;
export const stageHeight = 680;

export function fitStage(stage, dialog, pictures) {
  function fit() {
    const width = document.documentElement.clientWidth;
    const height = document.documentElement.clientHeight;
    const scale = Math.min(width / stageWidth, height / stageHeight);
    const left = Math.max(0, (width - stageWidth * scale) / 2);
    const top = Math.max(0, (height - stageHeight * scale) / 2);
    stage.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    dialog.style.transform = `scale(${scale})`;
    pictures.setSharp(scale * (window.devicePixelRatio || 1) > 1);
  }
  window.addEventListener('resize', fit);
  fit();
}
