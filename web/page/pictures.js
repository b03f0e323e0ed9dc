// Where each picture is: files beside the page. The one file replaces this
// module with one that reads them from the text after its script, which
// are there only once the document is parsed.
export function pictureUrl(name, sharp) {
  return `pictures/${name}${sharp ? '@2x' : ''}.jpg`;
}

// They are all there from the start.
export function whenPicturesArrive() {}
