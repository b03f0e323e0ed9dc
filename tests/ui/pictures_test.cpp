// The built-in pictures and the picture object: sizes, damaged data,
// shared bytes, decoding on first paint, swapping the task picture.

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QResource>
#include <QtTest>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "core/lesson.h"
#include "testkit/window_parts.h"
#include "tests/ui/capture_stderr.h"
#include "ui/feedback_dialog.h"
#include "ui/main_window.h"
#include "ui/picture/decode_ahead.h"
#include "ui/picture/jpeg_decoder.h"
#include "ui/picture/picture.h"

using namespace srednee;
using namespace srednee::ui;

namespace {

QByteArray builtIn(const QString& name) {
  return Picture::fromResource(":/pictures/" + name + ".jpg").bytes();
}

QByteArray encode(const QImage& image, const char* format, int quality = 90) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, quality);
  return bytes;
}

// A JPEG made with libjpeg itself, in any colour space and optionally
// progressive: Qt's writer makes neither CMYK nor progressive files.
QByteArray libjpegEncode(int width, int height, J_COLOR_SPACE space, int components,
                         bool progressive) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = components;
  cinfo.in_color_space = space;
  jpeg_set_defaults(&cinfo);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(size_t(width * components));
  for (int y = 0; y < height; ++y) {
    for (size_t i = 0; i < row.size(); ++i)
      row[i] = (unsigned char)((i * 7 + size_t(y) * 3) & 0xFF);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
  free(out);
  return bytes;
}

// The plain libjpeg decode, three bytes a pixel as libjpeg gives them, each
// pixel then made 0xffRRGGBB: what the decoder must give for the same bytes.
QImage plainDecode(const QByteArray& jpeg) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  QImage image(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
  std::vector<unsigned char> row(size_t(cinfo.output_width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = int(cinfo.output_scanline);
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&cinfo, &r, 1);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (size_t x = 0; x < cinfo.output_width; ++x) {
      line[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return image;
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  // The screens' three and each task's of the catalogue, by the name the
  // task gives.
  void everyBuiltInPictureDecodesToItsSize_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("banner") << QSize(564, 53);
    QTest::newRow("title") << QSize(376, 308);
    QTest::newRow("dialog") << QSize(123, 120);
    for (int n = 1; n <= kTaskCount; ++n) {
      QTest::newRow(qPrintable(QString::fromUtf8(kLesson.task(n).picture)))
          << QSize(n == 9 ? 276 : 250, 200);
    }
  }

  // What the build takes from assets/pictures/ is those pictures, no more:
  // none is left over from a task the catalogue no longer has.
  void theBuiltInPicturesAreTheScreensAndTheTasks() {
    QStringList want{"banner.jpg", "dialog.jpg", "title.jpg"};
    for (int n = 1; n <= kTaskCount; ++n)
      want << QString::fromUtf8(kLesson.task(n).picture) + ".jpg";
    want.sort();
    QStringList builtIn = QDir(":/pictures").entryList({"*.jpg"}, QDir::Files, QDir::Name);
    builtIn.removeIf([](const QString& name) { return name.endsWith("@2x.jpg"); });
    QCOMPARE(builtIn.join(' '), want.join(' '));
  }

  void everyBuiltInPictureDecodesToItsSize() {
    QFETCH(QSize, size);
    const Picture picture =
        Picture::fromResource(QString(":/pictures/%1.jpg").arg(QTest::currentDataTag()));
    QCOMPARE(picture.size(), size);
    QVERIFY(!picture.isDecoded());
    const QImage& image = picture.image();
    QCOMPARE(image.size(), size);
    // Decoded straight into the backing store's format, pixel for pixel what
    // libjpeg gives, the double-size picture too.
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QVERIFY(image == plainDecode(picture.bytes()));
    QVERIFY(picture.imageFor(2) == plainDecode(picture.bytes2x()));
    // Built-in data is baseline JFIF: SOI, APP0 "JFIF", and an SOF0 marker.
    const QByteArray bytes = picture.bytes();
    QVERIFY(bytes.startsWith("\xFF\xD8\xFF\xE0"));
    QCOMPARE(bytes.mid(6, 4), QByteArray("JFIF"));
    QVERIFY(bytes.contains("\xFF\xC0"));
    QVERIFY(!bytes.contains("\xFF\xC2"));
  }

  void damagedDataGivesAnEmptyPictureAndOneLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray title = builtIn("title");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << title.left(200);
    QTest::newRow("cut in the middle") << title.left(title.size() / 2);
    QTest::newRow("without its end") << title.left(title.size() - 2 - 4000);
    QByteArray random(4096, 0);
    QRandomGenerator gen(20261222);
    for (char& c : random) c = char(gen.bounded(256));
    QTest::newRow("random bytes") << random;
    QTest::newRow("random after a JPEG start") << QByteArray("\xFF\xD8\xFF\xDB") + random;
    QTest::newRow("cmyk") << libjpegEncode(16, 16, JCS_CMYK, 4, false);
  }

  void damagedDataGivesAnEmptyPictureAndOneLine() {
    QFETCH(QByteArray, bytes);
    QImage image{1, 1, QImage::Format_RGB888};
    const QString err = captureStderr([&] { image = decodeJpeg(bytes, "sample.jpg"); });
    QVERIFY(image.isNull());
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith("srednee: picture \"sample.jpg\" cannot be decoded: "),
             qPrintable(err));
  }

  void corruptButDecodableDataStillDecodes() {
    // Extraneous bytes before a marker draw a libjpeg warning, not an error.
    QByteArray bytes = builtIn("dialog");
    const int sos = bytes.indexOf("\xFF\xDA");
    bytes.insert(sos, QByteArray("\x00\x01\x02", 3));
    QImage image;
    const QString err = captureStderr([&] { image = decodeJpeg(bytes, "dialog"); });
    QCOMPARE(image.size(), QSize(123, 120));
    QCOMPARE(err, QString());
  }

  void progressiveAndGreyJpegsDecode() {
    QImage grey(20, 10, QImage::Format_Grayscale8);
    grey.fill(128);
    const QImage image = decodeJpeg(encode(grey, "JPEG"), "grey");
    QCOMPARE(image.size(), QSize(20, 10));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QVERIFY(qAbs(qRed(image.pixel(5, 5)) - 128) <= 2);
    const QImage progressive = decodeJpeg(libjpegEncode(33, 17, JCS_RGB, 3, true), "progressive");
    QCOMPARE(progressive.size(), QSize(33, 17));
  }

  // Decoded ahead, a picture is still undecoded until it is first drawn and
  // then has the image it would have decoded itself; the image goes to the
  // first picture of those very bytes only, an equal copy of the bytes is
  // not taken for them, and what is dropped is gone.
  void picturesDecodedAheadAreTakenOnceAtTheFirstDraw() {
    const QString title = ":/pictures/title.jpg", banner = ":/pictures/banner.jpg";
    const QImage titleItself = decodeJpeg(builtIn("title"), "title.jpg");
    PictureDecodeAhead ahead({title, banner});
    const Picture first = Picture::fromResource(title);
    QVERIFY(!first.isDecoded());
    QCOMPARE(first.image(), titleItself);
    QVERIFY(!takeDecodedAhead(first.bytes()));
    const QByteArray bannerCopy(builtIn("banner").constData(), builtIn("banner").size());
    QVERIFY(!takeDecodedAhead(bannerCopy));
    const std::optional<QImage> bannerAhead = takeDecodedAhead(builtIn("banner"));
    QVERIFY(bannerAhead);
    QCOMPARE(*bannerAhead, decodeJpeg(bannerCopy, "banner.jpg"));
    // Dropped (a screen that scales), nothing is left to take.
    PictureDecodeAhead unused({title});
    unused.drop();
    QVERIFY(!takeDecodedAhead(builtIn("title")));
  }

  void copiesShareTheBytesAndDecodeOnTheirOwn() {
    const Picture original = Picture::fromResource(":/pictures/task1.jpg");
    original.image();
    QVERIFY(original.isDecoded());
    const Picture copy = original;
    QCOMPARE(copy.bytes().constData(), original.bytes().constData());
    QVERIFY(!copy.isDecoded());
    // The built-in bytes themselves are used where they lie, not copied.
    QCOMPARE(static_cast<const void*>(copy.bytes().constData()),
             static_cast<const void*>(QResource(":/pictures/task1.jpg").data()));
  }

  void nothingIsDecodedBeforeTheFirstPaint() {
    MainWindow form;
    for (PictureBox* box : form.findChildren<PictureBox*>()) {
      QVERIFY2(!box->picture().isDecoded(), qPrintable(box->objectName()));
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(parts(form).bannerPicture->picture().isDecoded());
    QVERIFY(parts(form).titlePicture->picture().isDecoded());
    for (int n = 1; n <= kTaskCount; ++n)
      QVERIFY(!parts(form).taskPictureHolders[n]->picture().isDecoded());
    QVERIFY(!parts(*parts(form).feedbackDialog).picture->picture().isDecoded());
  }

  void theTaskPictureIsSwappedAndSizesItself() {
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(parts(form).taskPicture->picture().isEmpty());
    QCOMPARE(parts(form).taskPicture->size(), QSize(248, 194));
    parts(form).startButton->click();
    QCOMPARE(parts(form).taskPicture->picture().bytes().constData(),
             parts(form).taskPictureHolders[1]->picture().bytes().constData());
    QCOMPARE(parts(form).taskPicture->geometry(), QRect(672, 104, 250, 200));
    parts(form).taskButtons[9]->click();
    QCOMPARE(parts(form).taskPicture->geometry(), QRect(672, 104, 276, 200));
    // The panel cuts off its rightmost 23 pixels.
    QCOMPARE(parts(form).statementPanel->width() - parts(form).taskPicture->x(), 276 - 23);
    parts(form).taskButtons[1]->click();
    QCOMPARE(parts(form).taskPicture->size(), QSize(250, 200));
    QTRY_VERIFY(parts(form).taskPicture->picture().isDecoded());
  }

  void holdersAreInvisibleAndSmall() {
    MainWindow form;
    for (int n = 1; n <= kTaskCount; ++n) {
      QCOMPARE(parts(form).taskPictureHolders[n]->size(), QSize(17, 17));
      QVERIFY(!parts(form).taskPictureHolders[n]->isVisibleTo(&form));
      QCOMPARE(parts(form).taskPictureHolders[n]->picture().size(), QSize(n == 9 ? 276 : 250, 200));
    }
  }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
