// The browser's zoom, as a factor over the page at 100 %, which no engine
// tells a page. A zoom step is the viewport shrinking or growing by one
// factor both ways in a window of unchanged size: Chromium and Firefox
// show it as devicePixelRatio changing by that factor, WebKit (whose ratio
// stays) as an unchanged outer size. A sidebar, a docked tool or a window
// moved to another screen changes one of these but not all. At load only
// an outer size in screen pixels, as Chromium's, tells a zoom set before,
// where the ratio explains it.

const near = (a, b) => Math.abs(a - b) <= 0.02 * Math.max(a, b);

function measure() {
  return {width: innerWidth, height: innerHeight, ratio: devicePixelRatio,
          outerWidth, outerHeight};
}

function zoomAtLoad() {
  const zoom = outerWidth / innerWidth;
  // What the window holds above and below the page, its toolbars: a side
  // panel or an emulated device narrows the page but leaves no such room.
  const toolbars = outerHeight - innerHeight * zoom;
  return zoom > 1.05 && zoom <= devicePixelRatio * 1.05 && toolbars > -1 - zoom &&
    toolbars < 200 ? zoom : 1;
}

// Returns a function that gives the zoom now; call it at each resize.
export function zoomTracker() {
  let zoom = zoomAtLoad();
  let last = measure();
  return function zoomNow() {
    const now = measure();
    const step = last.width / now.width;
    const byRatio = now.ratio !== last.ratio;
    const zoomed = !near(step, 1) && near(step, last.height / now.height) &&
      (byRatio ? near(now.ratio / last.ratio, step)
               : now.outerWidth > 0 && now.outerWidth === last.outerWidth &&
                 now.outerHeight === last.outerHeight);
    if (zoomed) zoom *= byRatio ? now.ratio / last.ratio : step;
    last = now;
    return zoom;
  };
}
