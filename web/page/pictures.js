// Where each picture is: files beside the page. The one file replaces this
// module with one that holds the pictures themselves.
export function pictureUrl(name, sharp) {
  return `pictures/${name}${sharp ? '@2x' : ''}.jpg`;
}
