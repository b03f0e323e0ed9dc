#pragma once
// JPEG decoding with libjpeg, from memory. Damaged data never ends the
// program (libjpeg's own error handler would call exit()): it gives a null
// image and one line on stderr naming the picture. Warnings about corrupt
// but decodable data do not stop the decode; data that ends early does.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace srednee::ui {

// The size from the JPEG header alone, without decoding the pixels; an
// invalid size when the header cannot be read.
QSize readJpegSize(const QByteArray& jpeg, const QString& name);

// The whole picture, 24-bit colour held in 32 bits a pixel
// (QImage::Format_RGB32, as the screen's backing store has it); a null image
// on failure.
QImage decodeJpeg(const QByteArray& jpeg, const QString& name);

}  // namespace srednee::ui
