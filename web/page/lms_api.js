// The LMS's API object, where an LMS hosts the page: looked for on the
// window and its parents, then on its opener and the opener's parents, as
// LMSs place it (a frame of theirs, or a window they opened). 2004's name first: an LMS that offers both records in it.
const names = [['API_1484_11', '2004'], ['API', '1.2']];
const levels = 10;

function onWindow(win) {
  try {
    for (const [name, version] of names) {
      const api = win[name];
      if (api && typeof api === 'object') return { api, version };
    }
  } catch (e) {
    // A window of another origin: it holds no API of ours.
  }
  return null;
}

function upFrom(win) {
  for (let level = 0; win && level < levels; level++) {
    const found = onWindow(win);
    if (found) return found;
    let parent;
    try { parent = win.parent; } catch (e) { return null; }
    if (!parent || parent === win) return null;
    win = parent;
  }
  return null;
}

// { api, version } or null: where there is none the page calls nothing.
export function findLmsApi() {
  const found = upFrom(window);
  if (found) return found;
  let opener;
  try { opener = window.opener; } catch (e) { opener = null; }
  return upFrom(opener);
}
