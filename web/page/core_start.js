// Loading the core so that the title screen never leaves a dead button. A
// load that fails, or hangs past a time limit, is tried once more by
// itself; one that takes long says that it is loading, one that failed
// twice says so and offers to try again.

// An attempt that has not brought the core in this time has hung. The
// glue and the wasm are 31 KB gzip'd: 5 s at GPRS's 6 KB/s.
export const attemptLimit = 30000;
// A wait shorter than this goes unsaid, unless the pupil pressed something.
const quietWait = 1500;

// The browser refuses every WebAssembly module under the page's security
// policy, or has no WebAssembly: Safari before 16 knows no
// 'wasm-unsafe-eval', so its policy allows no compiling. No attempt mends
// that, and the pupil is told that the browser is too old. An empty
// module is made and run: WebKit refuses only the running.
export function webAssemblyRefused() {
  try {
    new WebAssembly.Instance(new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0])));
    return false;
  } catch {
    return true;
  }
}

function within(promise, ms) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`no answer in ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// load(attempt) brings the core, attempt 0, 1 and on, a new number each
// time, so that no address whose failure a browser keeps is asked again;
// loading(on) and failed(on, tooOld) show and hide what the pupil sees;
// ready(core) sets the drill up.
export function startCore({ load, loading, failed, ready }) {
  let state = 'loading';
  let pending = null;
  let attempts = 0;

  async function attempt() {
    if (webAssemblyRefused()) {
      state = 'failed';
      pending = null;
      loading(false);
      failed(true, true);
      return;
    }
    state = 'loading';
    failed(false);
    const slow = setTimeout(() => loading(true), quietWait);
    let core = null;
    try {
      core = await within(load(attempts++), attemptLimit).catch((error) => {
        console.warn('Тренажер загружается ещё раз:', error);
        return within(load(attempts++), attemptLimit);
      });
    } catch (error) {
      console.error('Тренажер не загрузился:', error);
    }
    clearTimeout(slow);
    loading(false);
    if (!core) {
      state = 'failed';
      pending = null;
      failed(true);
      return;
    }
    state = 'ready';
    ready(core);
    const action = pending;
    pending = null;
    if (action) action();
  }
  attempt();

  return {
    // A press before the core is there is answered once it comes, and
    // shows meanwhile that it is loading; later presses add nothing, as
    // the desktop, whose core is there from the start, takes the first.
    // After a failure a press tries again.
    whenReady(action) {
      if (state === 'ready') {
        action();
        return;
      }
      if (state === 'failed') attempt();
      if (state === 'failed') return; // refused at once: nothing will come
      if (!pending) pending = action;
      loading(true);
    },
    retry() {
      if (state === 'failed') attempt();
    },
  };
}
