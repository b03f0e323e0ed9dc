// Where each picture is: an SVG file beside the page, sharp at any zoom
// and pixel ratio. The one file replaces this module with one that reads
// them from the text after its script, which is there only once the
// document is parsed.
export function pictureUrl(name) {
  return `pictures/${name}.svg`;
}

// They are all there from the start.
export function whenPicturesArrive() {}
