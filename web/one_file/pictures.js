// The one file's pictures, in place of web/page/pictures.js: data: URLs
// made from the freight's SVGs.
import { freight } from './one_file_data.js';
const pictures = new Map();
export function pictureUrl(name) {
  return pictures.get(name);
}
export function whenPicturesArrive(callback) {
  freight().then((files) => {
    const text = new TextDecoder();
    for (const [name, bytes] of files) {
      if (name.startsWith('picture:')) {
        pictures.set(name.slice(8), `data:image/svg+xml,${encodeURIComponent(text.decode(bytes))}`);
      }
    }
    callback();
  });
}
