// The core, compiled to WebAssembly: its glue and its wasm from beside the
// page, fetched side by side. The wasm is fetched here and handed to the
// glue, so that a fetch that stops giving bytes is given up (the glue's
// own would wait for good). A second attempt asks for other addresses: a
// browser keeps a failed module import as failed. The one file replaces
// this module with one that hands the glue the bytes it carries.

// No byte for this long: the fetch has hung.
export const stallLimit = 10000;

async function fetchPatiently(url) {
  const controller = new AbortController();
  let timer;
  const waitMore = () => {
    clearTimeout(timer);
    timer = setTimeout(() => controller.abort(), stallLimit);
  };
  waitMore();
  try {
    const response = await fetch(url, { signal: controller.signal });
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      waitMore();
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  } finally {
    clearTimeout(timer);
  }
}

export async function loadCore(attempt) {
  const again = attempt ? `?attempt=${attempt}` : '';
  const [glue, wasm] = await Promise.all([
    import(`./drill_core.js${again}`), fetchPatiently(`drill_core.wasm${again}`)]);
  return glue.default({ wasmBinary: wasm });
}
