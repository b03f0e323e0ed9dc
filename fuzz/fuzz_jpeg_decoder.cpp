// Arbitrary bytes as a built-in picture: reading the size from the header,
// then decoding the pixels. Damaged data must give an invalid size or a null
// image, never a crash, an exit, a leak or undefined behaviour. Decoding
// needs QtGui's QImage only; no application object is created.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "ui/picture/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The bytes stay where libFuzzer put them, in a buffer of exactly this
  // size, the way the program reads its pictures from the resources: a
  // read past the end lands outside the allocation and ASan sees it.
  const QByteArray jpeg =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString name = QStringLiteral("fuzz.jpg");

  const QSize headerSize = srednee::ui::readJpegSize(jpeg, name);
  const QImage image = srednee::ui::decodeJpeg(jpeg, name);
  if (image.isNull()) return 0;

  // A decoded picture is drawn at the size its header promised.
  if (image.size() != headerSize || image.format() != QImage::Format_RGB32) {
    std::fprintf(stderr, "decoded %dx%d (format %d), header said %dx%d\n", image.width(),
                 image.height(), static_cast<int>(image.format()), headerSize.width(),
                 headerSize.height());
    std::abort();
  }
  return 0;
}
