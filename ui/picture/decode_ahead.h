#pragma once
// Built-in pictures decoded on a thread of their own while the main thread
// builds and shows the window, so that the first frame does not wait for
// them. A picture object still decodes "when it is first drawn": at its
// first draw it takes the image decoded ahead from the same bytes, once,
// and decodes the bytes itself when there is none (a copy of the picture,
// another screen's double-size picture, a start without a read-ahead).

#include <QByteArray>
#include <QImage>
#include <QStringList>

#include <optional>
#include <thread>

namespace srednee::ui {

class PictureDecodeAhead {
 public:
  // Starts decoding the pictures built in at these resource paths. Needs no
  // application object.
  explicit PictureDecodeAhead(const QStringList& resourcePaths);
  // Drops what no picture has taken and waits for the thread.
  ~PictureDecodeAhead();
  // Drops what no picture has taken, for when the pictures will not be
  // drawn: each image is freed as soon as the thread has decoded it.
  void drop();
  PictureDecodeAhead(const PictureDecodeAhead&) = delete;
  PictureDecodeAhead& operator=(const PictureDecodeAhead&) = delete;

 private:
  std::thread thread_;
};

// The image decoded ahead from exactly these bytes (the same built-in data,
// not an equal copy), waiting for it if it is still being decoded; nothing
// when these bytes are not being decoded ahead or their image was taken.
std::optional<QImage> takeDecodedAhead(const QByteArray& jpeg);

}  // namespace srednee::ui
