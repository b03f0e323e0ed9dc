// The one file's own module: the freight (the glue, the wasm and the
// pictures, gzip'd as base64 in the text block after the script) opened
// once the document is parsed. web/assemble.py joins it into the one file.

// The text after the script is there once the document is parsed; what is
// made of it waits a frame more, so that the title screen is seen first.
function parsed() {
  return new Promise((resolve) => {
    const afterFrame = () => requestAnimationFrame(() => setTimeout(resolve));
    if (document.readyState !== 'loading') afterFrame();
    else document.addEventListener('DOMContentLoaded', afterFrame, { once: true });
  });
}
let opened = null;
// The freight's files by name: a JSON list of [name, length], a
// newline, then the files one after another.
export function freight() {
  opened = opened || parsed().then(() => {
    const packed = atob(document.getElementById('freight').textContent);
    const stream = new Blob([Uint8Array.from(packed, (c) => c.charCodeAt(0))]).stream()
      .pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer();
  }).then((buffer) => {
    const bytes = new Uint8Array(buffer);
    const end = bytes.indexOf(10);
    const files = new Map();
    let at = end + 1;
    for (const [name, length] of JSON.parse(new TextDecoder().decode(bytes.subarray(0, end)))) {
      files.set(name, bytes.subarray(at, at + length));
      at += length;
    }
    return files;
  });
  return opened;
}
