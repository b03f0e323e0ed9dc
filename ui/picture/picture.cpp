#include "ui/picture/picture.h"

#include <QResource>

#include "ui/picture/jpeg_decoder.h"

namespace srednee::ui {

Picture::Picture(QByteArray jpeg, QString name) : jpeg_(std::move(jpeg)), name_(std::move(name)) {
  if (!jpeg_.isEmpty()) size_ = readJpegSize(jpeg_, name_);
}

Picture Picture::fromResource(const QString& path) {
  const QResource resource(path);
  // Built in uncompressed: the bytes are used where they lie, never copied.
  QByteArray bytes =
      resource.compressionAlgorithm() == QResource::NoCompression
          ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                    static_cast<qsizetype>(resource.size()))
          : resource.uncompressedData();
  return Picture(std::move(bytes), path.section(u'/', -1));
}

Picture& Picture::operator=(const Picture& other) {
  if (this != &other) {
    jpeg_ = other.jpeg_;
    name_ = other.name_;
    size_ = other.size_;
    image_.reset();
  }
  return *this;
}

const QImage& Picture::image() const {
  if (!image_) image_ = jpeg_.isEmpty() ? QImage() : decodeJpeg(jpeg_, name_);
  return *image_;
}

}  // namespace srednee::ui
