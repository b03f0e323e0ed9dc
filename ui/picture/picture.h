#pragma once
// A picture as the windows hold it: the compressed JPEG bytes, decoded into
// a 24-bit image the first time it is drawn.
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
  Picture(QByteArray jpeg, QString name);
  // A picture built into the program, by its resource path.
  static Picture fromResource(const QString& path);

  Picture(const Picture& other) : jpeg_(other.jpeg_), name_(other.name_), size_(other.size_) {}
  Picture& operator=(const Picture& other);
  Picture(Picture&&) = default;
  Picture& operator=(Picture&&) = default;

  bool isEmpty() const { return jpeg_.isEmpty(); }
  const QString& name() const { return name_; }
  QSize size() const { return size_; }
  const QByteArray& bytes() const { return jpeg_; }

  bool isDecoded() const { return image_.has_value(); }
  // The decoded image; null when the bytes cannot be decoded (reported once).
  const QImage& image() const;

 private:
  QByteArray jpeg_;
  QString name_;
  QSize size_;
  mutable std::optional<QImage> image_;
};

}  // namespace srednee::ui
