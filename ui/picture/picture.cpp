#include "ui/picture/picture.h"

#include <QResource>

#include <cstdio>

#include "ui/picture/decode_ahead.h"
#include "ui/picture/jpeg_decoder.h"

namespace srednee::ui {

namespace {

// "task1.jpg" -> "task1@2x.jpg"; works on resource paths too.
QString doubleSizeName(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name + "@2x" : name.left(dot) + "@2x" + name.mid(dot);
}

QByteArray resourceBytes(const QString& path) {
  const QResource resource(path);
  if (!resource.isValid()) return {};
  // Built in uncompressed: the bytes are used where they lie, never copied.
  return resource.compressionAlgorithm() == QResource::NoCompression
             ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()))
             : resource.uncompressedData();
}

}  // namespace

Picture::Picture(QByteArray jpeg, QString name, QByteArray jpeg2x)
    : jpeg_(std::move(jpeg)), name_(std::move(name)) {
  if (!jpeg_.isEmpty()) size_ = readJpegSize(jpeg_, name_);
  if (jpeg2x.isEmpty() || !size_.isValid()) return;
  const QString name2x = doubleSizeName(name_);
  const QSize size2x = readJpegSize(jpeg2x, name2x);
  if (size2x == size_ * 2) {
    jpeg2x_ = std::move(jpeg2x);
  } else if (size2x.isValid()) {
    // Drawn at half its size it would not fill the same box: the ordinary
    // picture is drawn on every screen instead.
    std::fprintf(stderr, "srednee: picture \"%s\" is not twice the size of \"%s\"; not used\n",
                 name2x.toLocal8Bit().constData(), name_.toLocal8Bit().constData());
  }
}

Picture Picture::fromResource(const QString& path, QString description) {
  Picture picture(resourceBytes(path), path.section(u'/', -1), resourceBytes(doubleSizeName(path)));
  picture.description_ = std::move(description);
  return picture;
}

Picture& Picture::operator=(const Picture& other) {
  if (this != &other) {
    jpeg_ = other.jpeg_;
    jpeg2x_ = other.jpeg2x_;
    name_ = other.name_;
    description_ = other.description_;
    size_ = other.size_;
    image_.reset();
    image2x_.reset();
    resampled_ = QImage();
  }
  return *this;
}

const QImage& Picture::image() const {
  if (!image_ && !jpeg_.isEmpty()) image_ = takeDecodedAhead(jpeg_);
  if (!image_) image_ = jpeg_.isEmpty() ? QImage() : decodeJpeg(jpeg_, name_);
  return *image_;
}

const QImage& Picture::imageFor(qreal devicePixelRatio) const {
  if (devicePixelRatio <= 1 || jpeg2x_.isEmpty()) return image();
  if (!image2x_) {
    // Its header was checked to be twice the size; a decoded image has the
    // size its header gave, or is null.
    QImage decoded = decodeJpeg(jpeg2x_, doubleSizeName(name_));
    decoded.setDevicePixelRatio(2);
    image2x_ = std::move(decoded);
  }
  if (image2x_->isNull()) return image();
  if (qFuzzyCompare(devicePixelRatio, qreal(2))) return *image2x_;
  if (resampled_.isNull() || !qFuzzyCompare(resampled_.devicePixelRatio(), devicePixelRatio)) {
    // Each device pixel the average of the picture's pixels it covers,
    // sized as Qt sizes the box on that device.
    resampled_ =
        image2x_->scaled(size_ * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    resampled_.setDevicePixelRatio(devicePixelRatio);
  }
  return resampled_;
}

}  // namespace srednee::ui
