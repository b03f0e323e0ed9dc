// The one file's core loader, in place of web/page/core_loader.js: the
// glue runs as an inline script of its own, which the CSP names by its
// hash, and leaves its module's exports where this takes them.
import { freight } from './one_file_data.js';
export async function loadCore() {
  const files = await freight();
  const glue = document.createElement('script');
  glue.textContent = new TextDecoder().decode(files.get('glue'));
  document.head.append(glue);
  const createCore = self.sredneeGlue;
  delete self.sredneeGlue;
  glue.remove();
  if (!createCore) throw new Error('the glue did not run');
  return createCore.default({ wasmBinary: files.get('wasm') });
}
