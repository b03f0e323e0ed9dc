// The core, compiled to WebAssembly: the glue fetches drill_core.wasm from
// beside the page. The one file replaces this module with one that hands
// the glue the bytes it carries.
import createCore from './drill_core.js';

export function loadCore() {
  return createCore();
}
