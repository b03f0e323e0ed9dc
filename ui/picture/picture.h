#pragma once
// A picture as the windows hold it: the compressed JPEG bytes, decoded into
// a 24-bit colour image the first time it is drawn; optionally the same picture at
// twice the size for screens that scale; and what it shows, in a few words, for
// screen readers.
//
// Copying a picture gives a new picture object that shares the compressed
// bytes (QByteArray is implicitly shared and never written) and decodes them
// itself when it is first drawn.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace srednee::ui {

class Picture {
 public:
  Picture() = default;
  // Reads the JPEG header for the size; the pixels wait for the first draw.
  // `jpeg2x` is kept only when its header says it is exactly twice the size.
  Picture(QByteArray jpeg, QString name, QByteArray jpeg2x = {});
  // A picture built into the program, by its resource path; with it the
  // double-size one ("<stem>@2x.jpg") where there is one. The alt text is
  // the core's (core/words.h, core/catalogue.h).
  static Picture fromResource(const QString& path, QString description = {});

  Picture(const Picture& other)
      : jpeg_(other.jpeg_),
        jpeg2x_(other.jpeg2x_),
        name_(other.name_),
        description_(other.description_),
        size_(other.size_) {}
  Picture& operator=(const Picture& other);
  Picture(Picture&&) = default;
  Picture& operator=(Picture&&) = default;

  bool isEmpty() const { return jpeg_.isEmpty(); }
  const QString& name() const { return name_; }
  // The size in logical pixels: that of the ordinary picture.
  QSize size() const { return size_; }
  const QByteArray& bytes() const { return jpeg_; }
  const QByteArray& bytes2x() const { return jpeg2x_; }

  // What the picture shows; empty when nobody said.
  const QString& description() const { return description_; }

  bool isDecoded() const { return image_.has_value(); }
  bool isDecoded2x() const { return image2x_.has_value(); }
  // The decoded image; null when the bytes cannot be decoded (reported once).
  const QImage& image() const;
  // The image to draw on a device with this pixel ratio, one image pixel
  // per device pixel, marked with its ratio so that it covers the picture's
  // logical size. Above 1 it comes from the double-size picture: at 2 as it
  // is, at any other ratio resampled to the device's size (the double-size
  // picture made smaller is sharper than the ordinary one made larger). At 1
  // and below, or when there is no double-size picture or it cannot be
  // decoded, image().
  const QImage& imageFor(qreal devicePixelRatio) const;

 private:
  QByteArray jpeg_;
  QByteArray jpeg2x_;
  QString name_;
  QString description_;
  QSize size_;
  mutable std::optional<QImage> image_;
  mutable std::optional<QImage> image2x_;
  // The double-size image resampled for the last ratio other than 2.
  mutable QImage resampled_;
};

}  // namespace srednee::ui
